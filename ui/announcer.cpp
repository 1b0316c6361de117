// The announcer: each move's news told to a screen reader, as an announcement
// where Qt has one, else as a notification shown anew.
#include "announcer.h"

#include <QAccessible>

namespace nolira {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 0, 0);
}

void Announcer::announce(const QString& news) {
    // Before the window first shows, the news would be spoken as the window
    // opens, ahead of it.
    if (!isVisible())
        return;
    // The window's, not the status bar's, whose second within 100 ms Orca
    // 48 would drop.
    QAccessibleAnnouncementEvent event(window(), news);
    QAccessible::updateAccessibility(&event);
    setAccessibleName(news);
}

QString Announcer::news() const {
    return accessibleName();
}

#else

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

#endif

} // namespace nolira
