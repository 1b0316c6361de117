// The announcer: each move's news shown anew to a screen reader as a notification.
#include "announcer.h"

#include <QAccessible>

namespace nolira {

namespace {

void sendAccessibilityEvent(QWidget* widget, QAccessible::Event what) {
    QAccessibleEvent event(widget, what);
    QAccessible::updateAccessibility(&event);
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent), notification_(new Announcement(this)) {
    setObjectName(QStringLiteral("announcer"));
    notification_->setObjectName(QStringLiteral("announcement"));
    setGeometry(0, 0, 0, 0);
    notification_->setGeometry(0, 0, 0, 0);
    // Shown only with news: an empty notification has nothing to say.
    notification_->hide();
}

void Announcer::announce(const QString& news) {
    // Before the window first shows, a notice would be spoken as the window
    // opens, ahead of it.
    if (!isVisible())
        return;
    // Named before it shows, so that it has its news as it shows.
    if (notification_->isHidden()) {
        notification_->setAccessibleName(news);
        notification_->show();
    } else {
        // Once shown, the notice stays shown; the screen reader gets the
        // events that hide() and show() would send. A real show() makes Qt
        // 6.4 ask the X server where the pointer is, and wait for the answer,
        // whenever the pointer is over the window: a click on a field took a
        // fifth longer to paint.
        sendAccessibilityEvent(notification_, QAccessible::ObjectHide);
        notification_->setAccessibleName(news);
        sendAccessibilityEvent(notification_, QAccessible::ObjectShow);
    }
    // The status bar's name after the notice's, so that a screen reader
    // meets the news in the notice first.
    setAccessibleName(news);
}

QString Announcer::news() const {
    return notification_->accessibleName();
}

} // namespace nolira
