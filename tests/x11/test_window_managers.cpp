// Run by harness/under-x --wm, as the one client of a real window manager on
// an X server of its own: the game's window as the manager frames it, read from
// the server by the tools a player has (xwininfo, xprop, xrandr, a
// screenshot of the root window), in the server's pixels: titled and
// classed as the game, its whole frame in the room the screen leaves for
// windows, and every button whole on the screenshot once scrolled to. Where
// the row asks for it, the screens then change under the window, and all of
// it must hold again.
//
// The row, in the environment:
//   NOLIRA_WM               the window manager (under-x --wm)
//   NOLIRA_EXPECT_WINDOW    natural  its own size, no scrolling, its frame's
//                                    corner at 314, 86 from the primary's
//                                    corner or as near as the frame fits
//                           fitted   smaller than its own size, scrolling
//                           tiled    as large as the manager makes it (i3)
//   NOLIRA_WM_MONITORS      monitors set before the game starts:
//                           "NAME WxH+X+Y[,...]", a leading '*' for the
//                           primary; the first takes the screen's output
//   NOLIRA_WM_CHANGE        what changes once the window is up, '|'
//                           between two steps: "xrandr ARGUMENTS";
//                           "dpi DPI" for the desktop's new scale, told by
//                           its settings daemon (under-x --xsettings); or
//                           "move X Y", the player moving the window there
//                           (xdotool, as a pager or a drag moves it)
//   NOLIRA_EXPECT_AFTER     stays   the window is where it was, or where
//                                   the player moved it
//                           fitted  as NOLIRA_EXPECT_WINDOW says
//                           natural
#include "application.h"
#include "main_window.h"
#include "marked_buttons.h"
#include "test_main.h"
#include "x_server.h"

#include <csignal>
#include <memory>
#include <optional>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace nolira;
using test::kMarkedButtons;
using test::MarkedButton;
using test::text;

namespace {

// The preferred place of the frame's corner and the window's own size, in
// the program's pixels: the game's layout, with the menu bar as the tests'
// font makes it (25 px).
constexpr int kLeft = 314;
constexpr int kTop = 86;
const QSize kNatural(1040, 567 + 25);

bool runXrandr(const QString& arguments) {
    return test::outputOf(QStringLiteral("xrandr"),
                          arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        .has_value();
}

// Sets the monitors of NOLIRA_WM_MONITORS, as test_monitors does.
bool setMonitors(const QString& layout) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\*?)(\w+) (\d+)x(\d+)\+(\d+)\+(\d+)$)"));
    bool first = true;
    for (const QString& part : layout.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = pattern.match(part.trimmed());
        if (!m.hasMatch())
            return false;
        auto mm = [](const QString& pixels) { return qRound(pixels.toInt() * 25.4 / 96); };
        const QString geometry = QStringLiteral("%1/%2x%3/%4+%5+%6")
                                     .arg(m.captured(3))
                                     .arg(mm(m.captured(3)))
                                     .arg(m.captured(4))
                                     .arg(mm(m.captured(4)))
                                     .arg(m.captured(5), m.captured(6));
        if (!runXrandr(QStringLiteral("--setmonitor %1%2 %3 %4")
                           .arg(m.captured(1), m.captured(2), geometry,
                                first ? QStringLiteral("screen") : QStringLiteral("none"))))
            return false;
        first = false;
    }
    return true;
}

// Equal but for rounding: `slack` pixels either way.
bool near(int a, int b, int slack) {
    return std::abs(a - b) <= slack;
}

} // namespace

class WindowManagerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensWholeAsTheGame();
    void everyButtonCanBeReached_data();
    void everyButtonCanBeReached();
    void wholeAfterTheScreensChange();
    void everyButtonCanBeReachedAfterwards_data();
    void everyButtonCanBeReachedAfterwards();

private:
    QString windowId() const { return QStringLiteral("0x%1").arg(window_->winId(), 0, 16); }
    // The window's frame on the server, once it has stayed the same for a
    // while: the manager has answered every request by then.
    std::optional<QRect> settledFrame();
    // The monitor the frame lies on whole, if any.
    std::optional<test::XMonitor> monitorHolding(const QRect& frame);
    // The frame whole in the room for windows, and as the row expects.
    void checkWhole(const QString& expected);
    void checkButton(const QString& name, QRgb colour);

    QString wm_;
    double scale_ = 1; // the server's pixels per pixel of the program
    int slack_ = 0;    // what rounding to the server's pixels may take
    QRect frame_;      // the last settled frame
    QRect room_;       // the room for windows where it lies
    std::unique_ptr<MainWindow> window_;
    QTemporaryDir shots_;
};

void WindowManagerTest::initTestCase() {
    wm_ = qEnvironmentVariable("NOLIRA_WM");
    QVERIFY2(!wm_.isEmpty() && !qEnvironmentVariable("DISPLAY").isEmpty(),
             "run under a window manager (harness/under-x --wm)");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(shots_.isValid());
    const QString layout = qEnvironmentVariable("NOLIRA_WM_MONITORS");
    if (!layout.isEmpty()) {
        QVERIFY2(setMonitors(layout), "xrandr could not set the monitors");
        // The monitors are there before the game starts, as Qt tells them.
        const QString primary =
            QRegularExpression(QStringLiteral(R"(\*(\w+))")).match(layout).captured(1);
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::screens().size() ==
                                         layout.count(QLatin1Char(',')) + 1 &&
                                     QGuiApplication::primaryScreen()->name() == primary,
                                 10000);
    }
    // The scale as the desktop sets it: Xft.dpi, and the program's own
    // factor on top.
    const QString resources =
        test::outputOf(QStringLiteral("xrdb"), {QStringLiteral("-query")}).value_or(QString());
    const QRegularExpressionMatch dpi =
        QRegularExpression(QStringLiteral(R"(Xft\.dpi:\s*(\d+))")).match(resources);
    scale_ = (dpi.hasMatch() ? dpi.captured(1).toDouble() / 96 : 1.0) *
             qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    slack_ = qCeil(scale_);
    setUpApplication();
}

std::optional<QRect> WindowManagerTest::settledFrame() {
    std::optional<QRect> last;
    int same = 0;
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        QTest::qWait(100);
        const std::optional<QRect> client = test::clientOnTheServer(windowId());
        if (!client)
            continue;
        // Where the manager sets no extents (i3), the client is all there is.
        const QRect frame =
            client->marginsAdded(test::frameExtents(windowId()).value_or(QMargins()));
        same = frame == last ? same + 1 : 0;
        last = frame;
        if (same == 4)
            return frame;
    }
    return std::nullopt;
}

std::optional<test::XMonitor> WindowManagerTest::monitorHolding(const QRect& frame) {
    for (const test::XMonitor& monitor : test::monitors()) {
        if (test::roomOn(monitor).contains(frame))
            return monitor;
    }
    return std::nullopt;
}

void WindowManagerTest::checkWhole(const QString& expected) {
    const std::optional<QRect> frame = settledFrame();
    QVERIFY2(frame, "the window never settled on the server");
    frame_ = *frame;
    QStringList rooms;
    for (const test::XMonitor& monitor : test::monitors())
        rooms << monitor.name + QLatin1Char(' ') + text(test::roomOn(monitor));
    auto* scroll = window_->findChild<QScrollArea*>(QStringLiteral("clientScroll"));
    qInfo("%s: frame %s (extents %s), scale %g, %s; rooms: %s", qPrintable(wm_),
          qPrintable(text(frame_)),
          test::frameExtents(windowId())
              ? qPrintable(test::windowProperty(windowId(), "_NET_FRAME_EXTENTS"))
              : "none",
          scale_, window_->isMaximized() ? "maximised" : "not maximised",
          qPrintable(rooms.join(QStringLiteral("; "))));
    const std::optional<test::XMonitor> monitor = monitorHolding(frame_);
    QVERIFY2(monitor,
             qPrintable(QStringLiteral("the frame %1 lies whole in no room for windows: %2")
                            .arg(text(frame_), rooms.join(QStringLiteral("; ")))));
    room_ = test::roomOn(*monitor);
    QCOMPARE(window_->devicePixelRatio(), scale_);
    // The game's window may not be maximised, by the player or by the
    // manager on its own: once maximised, no button of it would restore it.
    // A tiling manager sizes every window itself, and may say so: i3 4.24
    // (Debian 13) marks a window that fills its workspace maximised.
    const QString state = test::windowProperty(windowId(), "_NET_WM_STATE");
    QVERIFY2(expected == QStringLiteral("tiled") || !state.contains(QLatin1String("MAXIMIZED")),
             qPrintable(state));

    const bool scrolls =
        scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible();
    const QRect client = *test::clientOnTheServer(windowId());
    if (expected == QStringLiteral("natural")) {
        QVERIFY2(!scrolls, "the window scrolls where it has room for its own size");
        QCOMPARE(scroll->viewport()->size(), QSize(1040, 567));
        QVERIFY2(near(client.width(), qRound(kNatural.width() * scale_), 1) &&
                     near(client.height(), qRound(kNatural.height() * scale_), 1),
                 qPrintable(text(client)));
        // 314, 86 from the primary's corner, or as near as the frame fits.
        QVERIFY(monitor->primary);
        const QPoint corner =
            monitor->rect.topLeft() + QPoint(qRound(kLeft * scale_), qRound(kTop * scale_));
        const QPoint nearest(std::min(corner.x(), room_.right() + 1 - frame_.width()),
                             std::min(corner.y(), room_.bottom() + 1 - frame_.height()));
        QVERIFY2(near(frame_.x(), nearest.x(), slack_) && near(frame_.y(), nearest.y(), slack_),
                 qPrintable(QStringLiteral("the frame's corner is at %1, %2, not at %3, %4")
                                .arg(frame_.x())
                                .arg(frame_.y())
                                .arg(nearest.x())
                                .arg(nearest.y())));
    } else if (expected == QStringLiteral("fitted")) {
        QVERIFY2(scrolls, "the window is smaller than its own size, but does not scroll");
    } else {
        QVERIFY2(expected == QStringLiteral("tiled"), "expected: natural, fitted or tiled");
    }
}

// The start-up of main(), on this desktop.
void WindowManagerTest::opensWholeAsTheGame() {
    window_ = std::make_unique<MainWindow>();
    for (const MarkedButton& marked : kMarkedButtons) {
        auto* button = window_->findChild<QPushButton*>(QLatin1String(marked.name));
        QVERIFY2(button != nullptr, marked.name);
        test::paintedPatch(button, button->rect(), marked.colour)
            ->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(window_->menuBar()->height(), kNatural.height() - 567);

    // The title, in the old and the UTF-8 property, and the class that ties
    // the window to its desktop entry (StartupWMClass), as test_x11_window
    // reads them.
    QCOMPARE(test::windowProperty(windowId(), "WM_NAME"), QStringLiteral("\"Nolira\""));
    QCOMPARE(test::windowProperty(windowId(), "_NET_WM_NAME"), QStringLiteral("\"Nolira\""));
    QFile entry(QStringLiteral(NOLIRA_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString wmClass = QRegularExpression(QStringLiteral("^StartupWMClass=(.+)$"),
                                               QRegularExpression::MultilineOption)
                                .match(QString::fromUtf8(entry.readAll()))
                                .captured(1);
    QVERIFY(!wmClass.isEmpty());
    QCOMPARE(test::windowProperty(windowId(), "WM_CLASS").split(QStringLiteral(", ")).value(1),
             QLatin1Char('"') + wmClass + QLatin1Char('"'));

    checkWhole(qEnvironmentVariable("NOLIRA_EXPECT_WINDOW"));
}

void WindowManagerTest::checkButton(const QString& name, QRgb colour) {
    QVERIFY(window_ != nullptr);
    auto* button = window_->findChild<QPushButton*>(name);
    auto* scroll = window_->findChild<QScrollArea*>(QStringLiteral("clientScroll"));
    scroll->ensureWidgetVisible(button, 0, 0);
    const QRect inView(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
    QVERIFY2(scroll->viewport()->rect().contains(inView), "no scrolling shows the button whole");

    // Until the scrolled view has reached the screen.
    const QSize size(qRound(button->width() * scale_), qRound(button->height() * scale_));
    const QString file = shots_.filePath(QStringLiteral("%1.png").arg(name));
    test::Found found;
    QDeadlineTimer deadline(10000);
    do {
        QTest::qWait(50);
        found = test::findColour(test::rootScreenshot(file), colour);
    } while (!(found.solid && near(found.box.width(), size.width(), slack_) &&
               near(found.box.height(), size.height(), slack_)) &&
             !deadline.hasExpired());
    QVERIFY2(found.solid && near(found.box.width(), size.width(), slack_) &&
                 near(found.box.height(), size.height(), slack_),
             qPrintable(QStringLiteral("%1 should show whole, %2 x %3, on the screenshot; its "
                                       "colour fills %4%5")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(found.box.isValid() ? text(found.box) : QStringLiteral("nothing"))
                            .arg(found.solid ? QString() : QStringLiteral(", with gaps"))));
    QVERIFY2(room_.contains(found.box),
             qPrintable(QStringLiteral("%1 lies at %2, outside the room for windows, %3")
                            .arg(name, text(found.box), text(room_))));
}

void WindowManagerTest::everyButtonCanBeReached_data() {
    test::addMarkedButtonRows();
}

// Scrolled into view as a player would, each button lies whole on the
// screenshot of the screen, in the room for windows.
void WindowManagerTest::everyButtonCanBeReached() {
    QFETCH(QString, name);
    QFETCH(QRgb, colour);
    checkButton(name, colour);
}

// The screens change while the game runs: the window is whole again, on a
// screen that is left.
void WindowManagerTest::wholeAfterTheScreensChange() {
    const QString change = qEnvironmentVariable("NOLIRA_WM_CHANGE");
    if (change.isEmpty())
        QSKIP("the screens stay as they are in this row");
    QVERIFY(window_ != nullptr);
    QRect before = frame_;
    for (const QString& step : change.split(QLatin1Char('|'))) {
        const QString what = step.section(QLatin1Char(' '), 0, 0);
        const QString arguments = step.section(QLatin1Char(' '), 1);
        if (what == QStringLiteral("move")) {
            QVERIFY2(test::outputOf(QStringLiteral("xdotool"),
                                    QStringList{QStringLiteral("windowmove"), windowId()} +
                                        arguments.split(QLatin1Char(' '))),
                     "xdotool could not move the window");
            const std::optional<QRect> moved = settledFrame();
            QVERIFY2(moved && *moved != frame_, "the window did not move");
            before = *moved;
        } else if (what == QStringLiteral("xrandr")) {
            QVERIFY2(runXrandr(arguments),
                     qPrintable(QStringLiteral("xrandr %1 failed").arg(arguments)));
        } else {
            QVERIFY2(what == QStringLiteral("dpi"), qPrintable(step));
            QFile settings(qEnvironmentVariable("NOLIRA_XSETTINGS"));
            QVERIFY2(settings.open(QIODevice::WriteOnly | QIODevice::Truncate),
                     "no settings daemon here (under-x --xsettings)");
            settings.write(QStringLiteral("Xft/DPI %1\n").arg(arguments.toInt() * 1024).toLatin1());
            settings.close();
            QVERIFY(::kill(qEnvironmentVariableIntValue("NOLIRA_XSETTINGS_PID"), SIGHUP) == 0);
            scale_ = arguments.toDouble() / 96 *
                     qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
            slack_ = qCeil(scale_);
        }
    }
    const QString expected = qEnvironmentVariable("NOLIRA_EXPECT_AFTER");
    if (expected == QStringLiteral("stays")) {
        checkWhole(QStringLiteral("tiled"));
        QCOMPARE(frame_, before);
    } else {
        checkWhole(expected);
    }
}

void WindowManagerTest::everyButtonCanBeReachedAfterwards_data() {
    if (qEnvironmentVariable("NOLIRA_WM_CHANGE").isEmpty())
        QSKIP("the screens stay as they are in this row");
    everyButtonCanBeReached_data();
}

void WindowManagerTest::everyButtonCanBeReachedAfterwards() {
    QFETCH(QString, name);
    QFETCH(QRgb, colour);
    checkButton(name, colour);
}

NOLIRA_TEST_MAIN(WindowManagerTest)
#include "test_window_managers.moc"
