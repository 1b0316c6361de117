#include "announcer.h"

#include <QAccessible>

namespace nolira {

namespace {

void tellScreenReader(QWidget* widget, QAccessible::Event what) {
    QAccessibleEvent event(widget, what);
    QAccessible::updateAccessibility(&event);
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent), notice_(new Announcement(this)) {
    setObjectName(QStringLiteral("announcer"));
    notice_->setObjectName(QStringLiteral("announcement"));
    setGeometry(0, 0, 0, 0);
    notice_->setGeometry(0, 0, 0, 0);
    // Shown only with news: an empty notification has nothing to say.
    notice_->hide();
}

void Announcer::announce(const QString& news) {
    // Before the window first shows there is no one to tell yet, and a
    // notice shown then would be spoken as the window opens, ahead of it.
    if (!isVisible())
        return;
    // Named before it shows, so that it has its news as it shows.
    if (notice_->isHidden()) {
        notice_->setAccessibleName(news);
        notice_->show();
    } else {
        // Once shown, it stays shown: a screen reader is told that it hides
        // and shows anew, in the very events a real hide() and show() send,
        // but the widget is left alone. Qt 6.4 asks the X server where the
        // pointer is, and waits for the answer, each time a widget shows
        // while the pointer is over its window: that wait made a click on a
        // field a fifth slower to paint.
        tellScreenReader(notice_, QAccessible::ObjectHide);
        notice_->setAccessibleName(news);
        tellScreenReader(notice_, QAccessible::ObjectShow);
    }
    // After the notice, so that the screen reader comes to the news first.
    setAccessibleName(news);
}

QString Announcer::news() const {
    return notice_->accessibleName();
}

} // namespace nolira
