#pragma once

#include <QWidget>

namespace nolira {

class Announcement;

// Tells a screen reader of each move as it is made, whatever has the focus,
// and takes the focus from nothing. Qt 6.4 has no announcement event, and a
// screen reader speaks only what has the focus, alerts, and notifications as
// they show: Orca 43 speaks a notification once each time it is told the
// notification shows, and within a status bar without the word
// "notification". So the news is the name of a notification that shows anew
// to a screen reader for each move, within a status bar of no size: nothing
// of either is seen, or takes a click or the focus. The status bar bears the
// last news as its name, for a screen reader's command that reads the status
// bar again; to a screen reader it is not showing (accessibility.h).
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
    Announcement* notice_;
};

// The notification within the announcer, whose name is the news.
class Announcement final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

} // namespace nolira
