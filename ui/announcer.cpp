// The announcer: each move's news told to a screen reader, as an announcement
// where Qt has one, else as a notification shown anew.
#include "announcer.h"

#include <QAccessible>

namespace nolira {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

void sendAccessibilityEvent(QWidget* widget, QAccessible::Event what) {
    QAccessibleEvent event(widget, what);
    QAccessible::updateAccessibility(&event);
}

} // namespace
#endif

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 0, 0);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    notification_ = new Announcement(this);
    notification_->setObjectName(QStringLiteral("announcement"));
    notification_->setGeometry(0, 0, 0, 0);
    // Shown only with news: an empty notification has nothing to say.
    notification_->hide();
#endif
}

void Announcer::announce(const QString& news) {
    // Before the window first shows, the news would be spoken as the window
    // opens, ahead of it.
    if (!isVisible())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The window's, not the status bar's, whose second within 100 ms Orca
    // 48 would drop.
    QAccessibleAnnouncementEvent event(window(), news);
    QAccessible::updateAccessibility(&event);
#else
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
#endif
    // The status bar's name last, so that a screen reader meets the news
    // first as it is told.
    setAccessibleName(news);
}

QString Announcer::news() const {
    return accessibleName();
}

} // namespace nolira
