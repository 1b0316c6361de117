// The announcer: each move's news shown anew to a screen reader as a notification.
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
    // Before the window first shows, a notice would be spoken as the window
    // opens, ahead of it.
    if (!isVisible())
        return;
    // Named before it shows, so that it has its news as it shows.
    if (notice_->isHidden()) {
        notice_->setAccessibleName(news);
        notice_->show();
    } else {
        // Once shown, the notice stays shown; the screen reader gets the
        // events that hide() and show() would send. A real show() makes Qt
        // 6.4 ask the X server where the pointer is, and wait for the answer,
        // whenever the pointer is over the window: a click on a field took a
        // fifth longer to paint.
        tellScreenReader(notice_, QAccessible::ObjectHide);
        notice_->setAccessibleName(news);
        tellScreenReader(notice_, QAccessible::ObjectShow);
    }
    // The status bar's name after the notice's, so that a screen reader
    // meets the news in the notice first.
    setAccessibleName(news);
}

QString Announcer::news() const {
    return notice_->accessibleName();
}

} // namespace nolira
