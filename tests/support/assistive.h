#pragma once

// What an assistive tool does to the game over the accessibility bus, done
// in-process: through the accessible interfaces the bus bridge itself uses.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QStringList>
#include <QTest>

namespace nolira::test {

// The actions `object` offers; none where it has no action interface.
inline QStringList actionsOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (iface == nullptr || iface->actionInterface() == nullptr)
        return {};
    return iface->actionInterface()->actionNames();
}

// The interface of the item `caption` of `menu`, or nullptr.
inline QAccessibleInterface* menuItem(QMenu* menu, const QString& caption) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; iface != nullptr && i < iface->childCount(); ++i)
        if (QAccessibleInterface* item = iface->child(i); item->text(QAccessible::Name) == caption)
            return item;
    return nullptr;
}

// Does the press action of `iface`, as a screen reader or a switch does,
// and returns as the action returns. A test that asks for a press where none
// is offered has gone wrong: it ends.
inline void press(QAccessibleInterface* iface) {
    if (iface == nullptr || iface->actionInterface() == nullptr ||
        !iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()))
        qFatal("%s offers no press action",
               iface != nullptr ? qPrintable(iface->text(QAccessible::Name)) : "nothing");
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

inline void press(QObject* object) {
    press(QAccessible::queryAccessibleInterface(object));
}

} // namespace nolira::test
