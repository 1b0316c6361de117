// The accessible interfaces of fields, push buttons, menus, memos and the announcer.
#include "accessibility.h"

#include "announcer.h"
#include "field_widgets.h"
#include "information_box.h"
#include "memo.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace nolira {

namespace {

// Whether a modal box is open that `widget` is no part of. A tool is offered
// only what the mouse could reach, and so nothing then. The window refuses its
// commands itself while its box is open (MainWindow::unlessBoxOpen); opening
// a menu is no command, and only this keeps a tool from opening one.
bool behindAModalBox(const QWidget* widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != widget->window() && !modal->isAncestorOf(widget);
}

// A field text as a screen reader sees it: a static text whose press action
// is a click, offered while the field shows and a click on it changes
// something.
class FieldLabelAccessible final : public QAccessibleWidget {
public:
    explicit FieldLabelAccessible(FieldLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    // Never invisible, hidden or not. Qt's bridge signals showing and hiding
    // by the state "showing" alone, while the states it reports set "showing"
    // and "visible" together; the bus's client library keeps the states it
    // fetched first and updates only the one an event names. So a field first
    // read while hidden stayed invisible to Orca 43 once shown: a board that
    // grew lost its last column and its sums until Orca restarted. A hidden
    // field is instead a text with no name, no size and no action, which a
    // screen reader passes over.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = false;
        return state;
    }

    // A hidden field has no name and no description. The label keeps those
    // it had; the board's view sets them anew only where they change
    // (board_view.cpp).
    QString text(QAccessible::Text which) const override {
        if ((which == QAccessible::Name || which == QAccessible::Description) &&
            label()->isHidden())
            return {};
        return QAccessibleWidget::text(which);
    }

    QStringList actionNames() const override {
        return pressable() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && pressable())
            label()->press();
    }

private:
    FieldLabel* label() const { return static_cast<FieldLabel*>(widget()); }
    bool pressable() const {
        return label()->isVisible() && label()->answersClick() && !behindAModalBox(label());
    }
};

// The button's caption as a screen reader says it: without the ampersand that
// marks a mnemonic, and "&&" as one ampersand.
QString withoutMnemonic(const QString& caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

// A push button as Qt presents it, but pressed at once: Qt's own interface
// calls animateClick(), whose click lands about 100 ms after the action has
// returned, behind any action given in the meantime.
class PushButtonAccessible final : public QAccessibleWidget {
public:
    explicit PushButtonAccessible(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text which) const override {
        QString text;
        if (which == QAccessible::Name) {
            text = button()->accessibleName();
            if (text.isEmpty())
                text = withoutMnemonic(button()->text());
        } else if (which == QAccessible::Accelerator) {
            text =
                button()->isDefault()
                    ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                    : QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(which) : text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& actionName) override {
        if (actionName != pressAction())
            QAccessibleWidget::doAction(actionName);
        else if (pressable())
            button()->click();
    }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
    bool pressable() const { return button()->isEnabled() && !behindAModalBox(button()); }
};

// The menu or the menu bar that shows `action`; nullptr for none.
QWidget* menuShowing(const QAction* action) {
    for (QObject* shownIn : action->associatedObjects())
        if (qobject_cast<QMenu*>(shownIn) != nullptr || qobject_cast<QMenuBar*>(shownIn) != nullptr)
            return static_cast<QWidget*>(shownIn);
    return nullptr;
}

// A menu item as Qt 6.4 presents one, with two differences. An item that can
// carry a mark is a check box to a screen reader, which then says "checked"
// or "not checked" of it: Qt 6.4 hands over neither the role of a check menu
// item nor the state "checkable", so only a marked item said anything of its
// mark. And no item offers an action behind a modal box. Its owner is the
// menu or the menu bar that shows it.
class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ != nullptr && owner() != nullptr; }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        const QWidget* shownIn = owner();
        return shownIn != nullptr ? shownIn->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner());
    }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && action_->menu() != nullptr
                   ? QAccessible::queryAccessibleInterface(action_->menu())
                   : nullptr;
    }
    int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && action_->menu() != nullptr && child->object() == action_->menu()
                   ? 0
                   : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* submenu = child(0);
        return submenu != nullptr && submenu->rect().contains(x, y) ? submenu : nullptr;
    }

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Name)
            return withoutMnemonic(action_->text());
        if (which == QAccessible::Accelerator)
            return action_->shortcut().isEmpty()
                       ? QKeySequence::mnemonic(action_->text()).toString(QKeySequence::NativeText)
                       : action_->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        QWidget* shownIn = owner();
        QRect place;
        if (auto* bar = qobject_cast<QMenuBar*>(shownIn))
            place = bar->actionGeometry(action_);
        else if (auto* menu = qobject_cast<QMenu*>(shownIn))
            place = menu->actionGeometry(action_);
        return shownIn != nullptr ? place.translated(shownIn->mapToGlobal(QPoint(0, 0))) : place;
    }
    QAccessible::Role role() const override {
        if (action_->isSeparator())
            return QAccessible::Separator;
        return action_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        QWidget* shownIn = owner();
        state.invisible = shownIn == nullptr || !shownIn->isVisible() || !action_->isVisible();
        if (auto* menu = qobject_cast<QMenu*>(shownIn))
            state.focused = menu->activeAction() == action_;
        else if (auto* bar = qobject_cast<QMenuBar*>(shownIn))
            state.focused = bar->activeAction() == action_;
        state.hotTracked =
            shownIn != nullptr && shownIn->style()->styleHint(QStyle::SH_Menu_MouseTracking);
        state.disabled = action_->isSeparator() || !action_->isEnabled();
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        const QWidget* shownIn = owner();
        if (action_->isSeparator() || (shownIn != nullptr && behindAModalBox(shownIn)))
            return {};
        return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& actionName) override {
        if (!action_->isEnabled() || !actionNames().contains(actionName))
            return;
        if (actionName == pressAction()) {
            action_->trigger();
            return;
        }
        // Opens its menu, or closes it when it is open.
        QWidget* shownIn = owner();
        if (action_->menu()->isVisible())
            action_->menu()->hide();
        else if (auto* bar = qobject_cast<QMenuBar*>(shownIn))
            bar->setActiveAction(action_);
        else if (auto* menu = qobject_cast<QMenu*>(shownIn))
            menu->setActiveAction(action_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QWidget* owner() const { return action_ != nullptr ? menuShowing(action_) : nullptr; }

    QPointer<QAction> action_;
};

// A menu as Qt 6.4 presents one, but whose items may be check boxes: Qt's
// own counts only menu items and separators among its children, and a
// screen reader passes over a child that is not among them.
class MenuAccessible final : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> actions = menu()->actions();
        return 0 <= index && index < actions.size()
                   ? QAccessible::queryAccessibleInterface(actions.at(index))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr
                   ? int(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())))
                   : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action != nullptr && !action->isSeparator()
                   ? QAccessible::queryAccessibleInterface(action)
                   : nullptr;
    }
    // The item that opens it, as for Qt's own.
    QAccessibleInterface* parent() const override {
        QAction* opener = menu()->menuAction();
        return menuShowing(opener) != nullptr ? QAccessible::queryAccessibleInterface(opener)
                                              : QAccessibleWidget::parent();
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(widget()); }
};

// A memo as a screen reader reads it: a read-only text whose lines are one,
// the whole text. Flat review makes a line of the window of all the text
// that lies at one height, and the help stands beside the board's rows: read
// by its own lines, it was read in pieces among theirs. One line that begins
// above the board's first row is read whole, before the board. Its
// characters lie where they are drawn: Qt 6.4's own interface placed every
// paragraph's characters as if the paragraph stood at the top of the text.
class MemoAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MemoAccessible(Memo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override {
        return whole().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(whole().size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset,
                                                          endOffset);
        *startOffset = 0;
        *endOffset = characterCount();
        return whole();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                              endOffset);
        *startOffset = *endOffset = -1;
        return {};
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                             endOffset);
        *startOffset = *endOffset = -1;
        return {};
    }

    QRect characterRect(int offset) const override {
        const QRect inViewport = memo()->characterRect(offset);
        if (inViewport.isNull())
            return {};
        return inViewport.translated(memo()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inViewport = memo()->viewport()->mapFromGlobal(point);
        if (!memo()->viewport()->rect().contains(inViewport))
            return -1;
        return memo()->cursorForPosition(inViewport).position();
    }

    // Nothing is selected, and the text takes no caret: it takes no focus.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    Memo* memo() const { return static_cast<Memo*>(widget()); }
    QString whole() const { return memo()->toPlainText(); }
};

// The announcer as a screen reader sees it: a status bar named with the last
// news, which a screen reader's status-bar command reads. It is not showing,
// so a review of the screen passes it over (a showing status bar of no size
// was a line of its own in Orca's flat review, read as "status bar").
class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::StatusBar) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

// Qt asks a widget for its interface once and keeps it. A field text made
// without a text is asked only once it is a whole FieldLabel. Buttons that
// toggle or open a menu keep Qt's own interface, which knows those actions.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (auto* label = qobject_cast<FieldLabel*>(object))
        return new FieldLabelAccessible(label);
    if (auto* action = qobject_cast<QAction*>(object))
        return new MenuItemAccessible(action);
    if (auto* menu = qobject_cast<QMenu*>(object))
        return new MenuAccessible(menu);
    // The game's boxes are information messages, as Qt's message boxes are.
    if (auto* box = qobject_cast<InformationBox*>(object))
        return new QAccessibleWidget(box, QAccessible::AlertMessage);
    if (auto* announcer = qobject_cast<Announcer*>(object))
        return new AnnouncerAccessible(announcer);
    // A memo has no class of its own to Qt: it is found by its type alone,
    // once whole (nothing asks for its interface while it is being made).
    if (auto* memo = dynamic_cast<Memo*>(object))
        return new MemoAccessible(memo);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (auto* announcement = qobject_cast<Announcement*>(object))
        return new QAccessibleWidget(announcement, QAccessible::Notification);
#endif
    if (className == QLatin1String("QPushButton")) {
        auto* button = qobject_cast<QPushButton*>(object);
        if (button != nullptr && !button->isCheckable() && button->menu() == nullptr)
            return new PushButtonAccessible(button);
    }
    return nullptr;
}

} // namespace

void installAccessibility() {
    QAccessible::installFactory(factory);
}

} // namespace nolira
