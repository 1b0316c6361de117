// Tells a screen reader of each move, whatever has the focus.
#pragma once

#include <QtGlobal>
#include <QWidget>

namespace nolira {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
class Announcement;
#endif

// It takes the focus from nothing: a status bar of no size that is not
// showing to a screen reader (accessibility.cpp), not seen, taking no click
// and no focus. It bears the last news as its name, for a screen reader's
// command that reads the status bar.
//
// From Qt 6.8 on, the news is an announcement of the window, which a screen
// reader speaks as it comes, word for word (Orca 48 says a notification's
// role first). Orca 48 drops a second event of one kind from one program
// within a tenth of a second, as two quick moves would send, unless it comes
// from the window, the focus or a notification.
//
// Qt 6.4 has no announcement event, and a screen reader speaks only the
// focus, alerts, and notifications as they show: Orca 43 speaks a
// notification each time it is told the notification shows, and inside a
// status bar without the word "notification". So there each move's news is
// the name of a notification shown anew inside the status bar.
class Announcer final : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // Tells `news` anew to a screen reader, which says it once, even the
    // same news twice in a row.
    void announce(const QString& news);

    // What was said last; empty before the first news.
    QString news() const;

private:
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    Announcement* notification_ = nullptr;
#endif
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The notification within the announcer, whose name is the news.
class Announcement final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
#endif

} // namespace nolira
