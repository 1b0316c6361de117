#include "announcer.h"

namespace nolira {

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
    // Hidden first, so that showing it is a change a screen reader hears,
    // and named while hidden, so that it has its news as it shows.
    notice_->hide();
    notice_->setAccessibleName(news);
    notice_->show();
}

QString Announcer::news() const {
    return notice_->accessibleName();
}

} // namespace nolira
