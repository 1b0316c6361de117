// Opens the game's window on whatever screens the platform gives, then reports
// where it lies and whether Done and Show can be reached and pressed, one
// "key value ..." line each. test_placement and test_monitors run it once per
// screen layout.
#include "application.h"
#include "window_fixture.h"
#include "x_server.h"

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

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpApplication();
    auto recorder = std::make_unique<test::RecordingDesktop>();
    const test::RecordingDesktop& desktop = *recorder;
    MainWindow window(std::make_unique<test::SeededRandom>(1), std::move(recorder));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    // Until the window has stayed put for a while: what the first expose
    // set going, and the answers to it, are in by then.
    QRect last;
    int still = 0;
    for (QDeadlineTimer deadline(5000); still < 5 && !deadline.hasExpired();) {
        QTest::qWait(50);
        still = window.frameGeometry() == last ? still + 1 : 0;
        last = window.frameGeometry();
    }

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
    return 0;
}
