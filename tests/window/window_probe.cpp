// Opens the game's window on whatever screens the platform gives, then reports
// where it lies and whether Done and Show can be reached and pressed, one
// "key value ..." line each. test_placement and test_monitors run it once per
// screen layout.
#include "application.h"
#include "window_fixture.h"
#include "x_server.h"

#include <memory>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextStream>

using namespace nolira;

namespace {

QString numbers(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Until the window has stayed put for a while, on the X server too: what
// the first expose or a change of the screens set going, and the answers to
// it, are in by then.
void waitUntilStill(const QWidget& window) {
    const bool x11 = QGuiApplication::platformName() == QStringLiteral("xcb");
    const QString id = QString::number(window.winId());
    QString last;
    int still = 0;
    for (QDeadlineTimer deadline(5000); still < 5 && !deadline.hasExpired();) {
        QTest::qWait(50);
        const QString now =
            numbers(window.frameGeometry()) +
            (x11 ? numbers(test::clientOnTheServer(id).value_or(QRect())) : QString());
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

// A panel of the desktop's: a window of its own at "X Y WIDTH HEIGHT" that
// keeps room at the bottom edge by a strut, as icewm's task bar does (the
// strut as icewm sets it, counted from its monitor's edge).
std::unique_ptr<QWidget> panelOf(const QString& place) {
    const QStringList n = place.split(QLatin1Char(' '));
    auto panel = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint |
                                                        Qt::X11BypassWindowManagerHint);
    panel->setGeometry(n.value(0).toInt(), n.value(1).toInt(), n.value(2).toInt(),
                       n.value(3).toInt());
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel.get()) ||
        !test::outputOf(
            QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::number(panel->winId()), QStringLiteral("-f"),
             QStringLiteral("_NET_WM_STRUT"), QStringLiteral("32c"), QStringLiteral("-set"),
             QStringLiteral("_NET_WM_STRUT"), QStringLiteral("0, 0, 0, %1").arg(n.value(3))}))
        return nullptr;
    return panel;
}

} // namespace

// NOLIRA_PROBE_PANEL: a panel (panelOf()) before the window opens.
// NOLIRA_PROBE_STEPS: commands run once the window is reported, '|' between
// them, WINDOW standing for the window's id: after each, the window is
// reported again as "after-N x y width height" of its frame.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpApplication();
    std::unique_ptr<QWidget> panel;
    if (const QString place = qEnvironmentVariable("NOLIRA_PROBE_PANEL"); !place.isEmpty()) {
        panel = panelOf(place);
        if (!panel)
            return 3;
    }
    auto recorder = std::make_unique<test::RecordingDesktop>();
    const test::RecordingDesktop& desktop = *recorder;
    MainWindow window(std::make_unique<test::SeededRandom>(1), std::move(recorder));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    waitUntilStill(window);

    QTextStream out(stdout);
    auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("clientScroll"));
    out << "frame " << numbers(window.frameGeometry()) << '\n'
        << "geometry " << numbers(window.geometry()) << '\n'
        << "available " << numbers(window.screen()->availableGeometry()) << '\n'
        << "screen " << window.screen()->name() << '\n'
        << "primary " << QGuiApplication::primaryScreen()->name() << '\n'
        << "ratio " << window.devicePixelRatio() << '\n'
        << "menubar " << window.menuBar()->height() << '\n'
        << "scrollbars " << scroll->horizontalScrollBar()->isVisible() << ' '
        << scroll->verticalScrollBar()->isVisible() << '\n';
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        if (const auto server = test::clientOnTheServer(QString::number(window.winId())))
            out << "server " << numbers(*server) << '\n';

    // As far as the bars go, as a player drags them; then a click on each.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    for (const char* name : {"btDone", "btShow"}) {
        auto* button = window.findChild<QPushButton*>(QLatin1String(name));
        const QRect inView(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
        out << "inview-" << name << ' ' << scroll->viewport()->rect().contains(inView) << '\n';
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&window, button->rect().center()));
    }
    // Done checked the empty board, which fails and enables Show; Show then
    // wrote the solution and, as the player sees, went off again.
    const Board& board = window.board();
    bool filled = !window.findChild<QPushButton*>(QStringLiteral("btShow"))->isEnabled();
    for (int r = 0; r < board.size; ++r)
        for (int c = 0; c <= board.size; ++c)
            filled = filled && !board.fields[r][c].text.empty();
    out << "checked " << desktop.messages.size() << '\n' << "shown " << filled << '\n';

    const QString steps = qEnvironmentVariable("NOLIRA_PROBE_STEPS");
    int n = 0;
    for (const QString& step : steps.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        words.replaceInStrings(QStringLiteral("WINDOW"), QString::number(window.winId()));
        if (!test::outputOf(words.takeFirst(), words))
            return 4;
        waitUntilStill(window);
        out << "after-" << ++n << ' ' << numbers(window.frameGeometry()) << '\n';
    }
    return 0;
}
