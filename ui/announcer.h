// Tells a screen reader of each move, whatever has the focus.
#pragma once

#include <QWidget>

namespace nolira {

class Announcement;

// It takes the focus from nothing. Qt 6.4 has no announcement event, and a
// screen reader speaks only the focus, alerts, and notifications as they
// show: Orca 43 speaks a notification each time it is told the notification
// shows, and inside a status bar without the word "notification". So each
// move's news is the name of a notification shown anew, inside a status bar
// of no size that is not showing to a screen reader (accessibility.cpp);
// neither is seen, nor takes a click or the focus. The status bar bears the
// last news as its name, for a screen reader's command that reads the
// status bar.
class Announcer final : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // Shows `news` anew to a screen reader, which says it once, even the
    // same news twice in a row.
    void announce(const QString& news);

    // What was said last; empty before the first news.
    QString news() const;

private:
    Announcement* notification_;
};

// The notification within the announcer, whose name is the news.
class Announcement final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

} // namespace nolira
