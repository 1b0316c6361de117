// Run by harness/under-x --wm, as the one client of a real window manager on
// an X server of its own: the game's window as the manager frames it, read from
// the server by the tools a player has (xwininfo, xprop, xrandr) and by a
// connection of the test's own that sees every map and move of the frame and
// takes the screenshots of the root window, in the server's pixels: titled and
// classed as the game, painted when it first shows, moved at most once after
// that, its whole frame in the room the screen leaves for windows, never
// larger than its layout, maximised or not, and every button whole on the
// screenshot once scrolled to. Where the row asks for it, the screens then
// change under the window, or the player drags it, and all of it must hold
// again.
//
// The row, in the environment (the monitors are the runner's, --monitors):
//   NOLIRA_WM               the window manager (under-x --wm)
//   NOLIRA_EXPECT_WINDOW    natural   its own size, no scrolling, its frame's
//                                     corner at 314, 86 from the primary's
//                                     corner or as near as the frame fits
//                           own-size  its own size, no scrolling, wherever it
//                                     lies whole
//                           fitted    smaller than its own size, scrolling
//                           tiled     as large as the manager makes it (i3)
//   NOLIRA_WM_CHANGE        what happens once the window is up, '|' between
//                           two steps:
//                             "xrandr ARGUMENTS";
//                             "dpi DPI", the desktop's new scale, told by its
//                             settings daemon (under-x --xsettings);
//                             "drag X Y", the player dragging the window by
//                             its title bar until its frame's corner is at
//                             X, Y (a pager's move, xdotool windowmove, is
//                             clamped at a monitor's edge by xfwm4);
//                             "expect WHAT", the window as
//                             NOLIRA_EXPECT_WINDOW says, at that step
//   NOLIRA_EXPECT_AFTER     stays   the window stays where the player left it
//                                   (or where it was), whole
//                           natural, own-size, fitted, tiled
#include "application.h"
#include "main_window.h"
#include "marked_buttons.h"
#include "test_main.h"
#include "x_frames.h"
#include "x_server.h"

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace nolira;
using test::FrameWatch;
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

// How soon after its frame is mapped a window shows painted: a player sees
// an empty or black window for no longer than this.
constexpr int kFirstPaintMs = 1500;

const QList<QByteArray> kMaximised{"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};

// How soon the window lies whole on a monitor once the screens are still.
constexpr int kWholeWithinMs = 5000;

// A colour no marked button has, over the whole of a window of the test's
// own.
constexpr QRgb kBareColour = 0x20c0a0;

bool runXrandr(const QString& arguments) {
    return test::outputOf(QStringLiteral("xrandr"),
                          arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        .has_value();
}

// Equal but for rounding: `slack` pixels either way.
bool near(int a, int b, int slack) {
    return std::abs(a - b) <= slack;
}

// Whether `colour` fills a box of `size`, but for `slack`, and whole.
bool fills(const test::Found& found, QSize size, int slack) {
    return found.solid && near(found.box.width(), size.width(), slack) &&
           near(found.box.height(), size.height(), slack);
}

QString whatFills(const test::Found& found) {
    return (found.box.isValid() ? text(found.box) : QStringLiteral("nothing")) +
           (found.box.isValid() && !found.solid ? QStringLiteral(", with gaps") : QString());
}

} // namespace

class WindowManagerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensWholeAsTheGame();
    void paintedWhenFirstShown();
    void movesAtMostOnceOnceShown();
    void maximisedKeepsItsLayout();
    void everyButtonCanBeReached_data();
    void everyButtonCanBeReached();
    void wholeAfterTheScreensChange();
    void everyButtonCanBeReachedAfterwards_data();
    void everyButtonCanBeReachedAfterwards();

private:
    QString windowId() const { return QStringLiteral("0x%1").arg(window_->winId(), 0, 16); }
    xcb_window_t client() const { return xcb_window_t(window_->winId()); }
    void readScale(double dpi);
    // The window's frame on the server, once it has stayed the same for a
    // while: the manager has answered every request by then.
    std::optional<QRect> settledFrame() { return settledFrame(windowId()); }
    std::optional<QRect> settledFrame(const QString& id);
    // Maximised, or restored, as a task bar asks the manager on the player's
    // behalf: the frame once settled (restored: once the manager says so).
    std::optional<QRect> maximised(xcb_window_t window);
    std::optional<QRect> restored(xcb_window_t window);
    // The room for windows on each monitor, as a player finds it.
    QList<std::pair<test::XMonitor, QRect>> rooms();
    // The monitor the frame lies on whole, if any, and its room.
    std::optional<std::pair<test::XMonitor, QRect>> monitorHolding(const QRect& frame);
    // The frame whole in the room for windows, and as the row expects.
    void checkWhole(const QString& expected);
    // The size hints: no larger than the layout, in the server's pixels.
    void checkMaximum();
    // The player's drag of the frame's corner to `corner`, by the title bar.
    void drag(QPoint corner);
    void checkButton(const QString& name, QRgb colour);
    // The marked buttons as the view shows them now: each one's colour and
    // the size on the screen of what of it lies in the view.
    QList<std::pair<QRgb, QSize>> buttonsInView() const;
    // Waits until a screenshot shows each of `patches()` (colour, and its
    // size on the screen) whole, for `milliseconds` at most; returns what
    // the last screenshot showed of the ones it missed.
    QStringList awaitPainted(const std::function<QList<std::pair<QRgb, QSize>>()>& patches,
                             qint64 milliseconds);

    QString wm_;
    double scale_ = 1; // the server's pixels per pixel of the program
    int slack_ = 0;    // what rounding to the server's pixels may take
    QRect frame_;      // the last settled frame
    std::unique_ptr<FrameWatch> watch_;
    std::unique_ptr<MainWindow> window_;
    xcb_window_t topLevel_ = 0; // the frame, as first mapped
    qint64 mappedAt_ = -1;      // then, by the watch's clock
    qint64 settledAt_ = -1;     // once it had settled there
    QStringList unpainted_;     // what the first screenshots missed
    qint64 paintedAfter_ = -1;  // ms after the map, where it was painted
};

void WindowManagerTest::readScale(double dpi) {
    scale_ = dpi / 96 * qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    slack_ = qCeil(scale_);
}

void WindowManagerTest::initTestCase() {
    wm_ = qEnvironmentVariable("NOLIRA_WM");
    QVERIFY2(!wm_.isEmpty() && !qEnvironmentVariable("DISPLAY").isEmpty(),
             "run under a window manager (harness/under-x --wm)");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // From before the game makes its window.
    watch_ = std::make_unique<FrameWatch>();
    QVERIFY2(watch_->valid(), "no connection of the test's own to the X server");
    // The monitors the runner set, as Qt tells them.
    const QList<test::XMonitor> monitors = test::monitors();
    QVERIFY(!monitors.isEmpty());
    const auto primary = std::find_if(monitors.cbegin(), monitors.cend(),
                                      [](const test::XMonitor& m) { return m.primary; });
    QTRY_VERIFY_WITH_TIMEOUT(
        QGuiApplication::screens().size() == monitors.size() &&
            (monitors.size() == 1 || QGuiApplication::primaryScreen()->name() == primary->name),
        10000);
    // The scale as the desktop sets it: Xft.dpi, and the program's own
    // factor on top.
    const QString resources =
        test::outputOf(QStringLiteral("xrdb"), {QStringLiteral("-query")}).value_or(QString());
    const QRegularExpressionMatch dpi =
        QRegularExpression(QStringLiteral(R"(Xft\.dpi:\s*(\d+))")).match(resources);
    readScale(dpi.hasMatch() ? dpi.captured(1).toDouble() : 96.0);
    setUpApplication();
}

std::optional<QRect> WindowManagerTest::settledFrame(const QString& id) {
    std::optional<QRect> last;
    int same = 0;
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        QTest::qWait(100);
        const std::optional<QRect> client = test::clientOnTheServer(id);
        if (!client)
            continue;
        // Where the manager sets no extents (i3), the client is all there is.
        const QRect frame = client->marginsAdded(test::frameExtents(id).value_or(QMargins()));
        same = frame == last ? same + 1 : 0;
        last = frame;
        if (same == 4)
            return frame;
    }
    return std::nullopt;
}

QList<std::pair<test::XMonitor, QRect>> WindowManagerTest::rooms() {
    QList<std::pair<test::XMonitor, QRect>> found;
    for (const test::XMonitor& monitor : test::monitors())
        found.append({monitor, watch_->roomOn(monitor.rect, client())});
    return found;
}

std::optional<std::pair<test::XMonitor, QRect>>
WindowManagerTest::monitorHolding(const QRect& frame) {
    for (const auto& room : rooms()) {
        if (room.second.contains(frame))
            return room;
    }
    return std::nullopt;
}

void WindowManagerTest::checkWhole(const QString& expected) {
    // A manager may tell the room it leaves a while after the screens
    // changed (jwm 2.4: a second later), and the window takes it then: the
    // first frame that stays still and whole, within a deadline.
    QDeadlineTimer deadline(kWholeWithinMs);
    std::optional<QRect> frame;
    do
        frame = settledFrame();
    while (frame && !monitorHolding(*frame) && !deadline.hasExpired());
    if (!frame)
        QFAIL("the window never settled on the server");
    frame_ = *frame;
    QStringList told;
    for (const auto& room : rooms())
        told << room.first.name + QLatin1Char(' ') + text(room.first.rect) +
                    QStringLiteral(", room ") + text(room.second);
    auto* scroll = window_->findChild<QScrollArea*>(QStringLiteral("clientScroll"));
    const std::optional<QRect> workArea = test::workArea();
    qInfo("%s: frame %s (extents %s), scale %g, %s; monitors: %s; work area %s", qPrintable(wm_),
          qPrintable(text(frame_)),
          test::frameExtents(windowId())
              ? qPrintable(test::windowProperty(windowId(), "_NET_FRAME_EXTENTS"))
              : "none",
          scale_, window_->isMaximized() ? "maximised" : "not maximised",
          qPrintable(told.join(QStringLiteral("; "))),
          workArea ? qPrintable(text(*workArea)) : "none");
    const auto holding = monitorHolding(frame_);
    if (!holding)
        QFAIL(qPrintable(QStringLiteral("the frame %1 lies whole in no room for windows: %2")
                             .arg(text(frame_), told.join(QStringLiteral("; ")))));
    const test::XMonitor monitor = holding->first;
    const QRect room = holding->second;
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
    const QRect client = test::clientOnTheServer(windowId()).value_or(QRect());
    if (expected == QStringLiteral("natural") || expected == QStringLiteral("own-size")) {
        QVERIFY2(!scrolls, "the window scrolls where it has room for its own size");
        QCOMPARE(scroll->viewport()->size(), QSize(1040, 567));
        QVERIFY2(near(client.width(), qRound(kNatural.width() * scale_), 1) &&
                     near(client.height(), qRound(kNatural.height() * scale_), 1),
                 qPrintable(text(client)));
    }
    if (expected == QStringLiteral("natural")) {
        // 314, 86 from the primary's corner, or as near as the frame fits.
        QVERIFY2(monitor.primary,
                 qPrintable(QStringLiteral("on %1, not on the primary monitor").arg(monitor.name)));
        const QPoint corner =
            monitor.rect.topLeft() + QPoint(qRound(kLeft * scale_), qRound(kTop * scale_));
        const QPoint nearest(std::min(corner.x(), room.right() + 1 - frame_.width()),
                             std::min(corner.y(), room.bottom() + 1 - frame_.height()));
        QVERIFY2(near(frame_.x(), nearest.x(), slack_) && near(frame_.y(), nearest.y(), slack_),
                 qPrintable(QStringLiteral("the frame's corner is at %1, %2, not at %3, %4")
                                .arg(frame_.x())
                                .arg(frame_.y())
                                .arg(nearest.x())
                                .arg(nearest.y())));
    } else if (expected == QStringLiteral("fitted")) {
        QVERIFY2(scrolls, "the window is smaller than its own size, but does not scroll");
    } else if (expected != QStringLiteral("own-size")) {
        QVERIFY2(expected == QStringLiteral("tiled"),
                 "expected: natural, own-size, fitted or tiled");
    }
}

QList<std::pair<QRgb, QSize>> WindowManagerTest::buttonsInView() const {
    auto* scroll = window_->findChild<QScrollArea*>(QStringLiteral("clientScroll"));
    QList<std::pair<QRgb, QSize>> shown;
    for (const MarkedButton& marked : kMarkedButtons) {
        auto* button = window_->findChild<QPushButton*>(QLatin1String(marked.name));
        const QRect inView = scroll->viewport()->rect() &
                             QRect(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
        if (!inView.isEmpty())
            shown.append({marked.colour, QSize(qRound(inView.width() * scale_),
                                               qRound(inView.height() * scale_))});
    }
    return shown;
}

QStringList
WindowManagerTest::awaitPainted(const std::function<QList<std::pair<QRgb, QSize>>()>& patches,
                                qint64 milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    QStringList missed;
    do {
        // The event loop runs between two: this process's windows go on
        // painting and answering their manager.
        QTest::qWait(20);
        const QImage shot = watch_->screenshot();
        missed.clear();
        for (const auto& [colour, size] : patches()) {
            const test::Found found = test::findColour(shot, colour);
            if (!fills(found, size, slack_))
                missed << QStringLiteral("#%1 fills %2, not %3 x %4")
                              .arg(colour, 6, 16, QLatin1Char('0'))
                              .arg(whatFills(found))
                              .arg(size.width())
                              .arg(size.height());
        }
    } while (!missed.isEmpty() && !deadline.hasExpired());
    return missed;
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

    // The first screenshots from the moment the manager maps the frame:
    // each button the view shows must be there, painted, soon.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const xcb_window_t top = watch_->topLevelOf(client());
                     if (const auto at = top != 0 ? watch_->mappedAt(top) : std::nullopt) {
                         topLevel_ = top;
                         mappedAt_ = *at;
                     }
                     return mappedAt_ >= 0;
                 },
                 15000),
             "the manager never mapped the window");
    const auto shown = [this] { return buttonsInView(); };
    unpainted_ =
        awaitPainted(shown, std::max<qint64>(0, mappedAt_ + kFirstPaintMs - watch_->now()));
    // Where it was not, when it was, for the verdict to tell.
    if (unpainted_.isEmpty() || awaitPainted(shown, 10000).isEmpty())
        paintedAfter_ = watch_->now() - mappedAt_;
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
    settledAt_ = watch_->now();
}

// What the first screenshots showed: every button in view painted within
// kFirstPaintMs of the map. Where they did not, a window of the test's own,
// as bare as Qt makes one, is shown the same way: where the manager leaves
// that one unpainted too, the fault is not the game's.
void WindowManagerTest::paintedWhenFirstShown() {
    QVERIFY(mappedAt_ >= 0);
    if (unpainted_.isEmpty()) {
        qInfo("%s: painted %lld ms after the map", qPrintable(wm_), paintedAfter_);
        return;
    }
    // What the screen shows beyond the monitors says nothing.
    const QList<test::XMonitor> monitors = test::monitors();
    if (std::none_of(monitors.cbegin(), monitors.cend(),
                     [this](const test::XMonitor& m) { return m.rect.contains(frame_); }))
        QSKIP("the frame lies whole on no monitor, so what shows of it says nothing of its paint");
    QWidget bare(nullptr, window_->windowFlags());
    bare.resize(kNatural);
    bare.setAutoFillBackground(true);
    QPalette palette = bare.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kBareColour));
    bare.setPalette(palette);
    bare.show();
    const auto bareId = xcb_window_t(bare.winId());
    xcb_window_t top = 0;
    std::optional<qint64> at;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     top = watch_->topLevelOf(bareId);
                     at = top != 0 ? watch_->mappedAt(top) : std::nullopt;
                     return at.has_value();
                 },
                 15000),
             "the manager never mapped a bare window");
    // What of it lies on the screen, as the manager places it.
    const QString id = QStringLiteral("0x%1").arg(bareId, 0, 16);
    std::optional<QRect> onScreen;
    if (!QTest::qWaitFor([&] { return (onScreen = test::clientOnTheServer(id)).has_value(); },
                         5000) ||
        !onScreen)
        QFAIL("the manager never placed a bare window");
    // Where the manager puts it whole on no monitor, what lies on the one
    // that shows its corner.
    QRect shown = *onScreen;
    for (const test::XMonitor& monitor : monitors)
        if (monitor.rect.contains(onScreen->topLeft()))
            shown &= monitor.rect;
    const QStringList bareMissed = awaitPainted(
        [&] {
            return QList<std::pair<QRgb, QSize>>{{kBareColour, shown.size()}};
        },
        std::max<qint64>(0, at.value_or(0) + kFirstPaintMs - watch_->now()));
    bare.close();
    if (!bareMissed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("%1 leaves a bare Qt window unpainted as well (%2) as "
                                        "the game's (%3), %4 ms after the map")
                             .arg(wm_, bareMissed.join(QStringLiteral("; ")),
                                  unpainted_.join(QStringLiteral("; ")))
                             .arg(kFirstPaintMs)));
    QFAIL(qPrintable(QStringLiteral("%1 ms after the map the window is not painted (%2), where a "
                                    "bare Qt window is; %3")
                         .arg(kFirstPaintMs)
                         .arg(unpainted_.join(QStringLiteral("; ")),
                              paintedAfter_ >= 0
                                  ? QStringLiteral("painted %1 ms after the map").arg(paintedAfter_)
                                  : QStringLiteral("not painted 10 s later"))));
}

// The frame as the server moved it from its map until it settled: the
// manager's placement and at most one correction, never a window that
// wanders or jumps back and forth before the player's eyes.
void WindowManagerTest::movesAtMostOnceOnceShown() {
    QVERIFY(mappedAt_ >= 0 && settledAt_ >= 0);
    const FrameWatch::Changes changes = watch_->changesOf(topLevel_, mappedAt_, settledAt_);
    qInfo("%s: after the map the frame moved %d times and took another size %d times",
          qPrintable(wm_), changes.moves, changes.resizes);
    QVERIFY2(
        changes.moves <= 1,
        qPrintable(
            QStringLiteral("the frame moved %1 times after it was mapped").arg(changes.moves)));
}

void WindowManagerTest::checkMaximum() {
    // xprop: "program specified maximum size: 1040 by 592"
    const QString hints =
        test::outputOf(QStringLiteral("xprop"),
                       {QStringLiteral("-id"), windowId(), QStringLiteral("WM_NORMAL_HINTS")})
            .value_or(QString());
    const QRegularExpressionMatch maximum =
        QRegularExpression(QStringLiteral(R"(maximum size: (\d+) by (\d+))")).match(hints);
    const QSize layout(qRound(kNatural.width() * scale_), qRound(kNatural.height() * scale_));
    QVERIFY2(maximum.hasMatch(),
             qPrintable(QStringLiteral("the window tells no maximum size, so a manager may "
                                       "maximise or stretch it: %1")
                            .arg(hints.simplified())));
    QVERIFY2(near(maximum.captured(1).toInt(), layout.width(), 1) &&
                 near(maximum.captured(2).toInt(), layout.height(), 1),
             qPrintable(QStringLiteral("its maximum is %1 x %2, not its layout's %3 x %4")
                            .arg(maximum.captured(1), maximum.captured(2))
                            .arg(layout.width())
                            .arg(layout.height())));
}

// Nothing stretches the game's window past its layout: it tells the manager
// its maximum, the layout's size. A manager may still offer a maximise
// (openbox 3.6 and kwin 5.27 offer one to every window whose border resizes,
// whatever its maximum): where it does, the window is maximised as a task
// bar asks for it on the player's behalf. It stays no larger than its layout,
// whole in the room for windows, every button whole; restored, it is where it
// was, as large as it was. (awesome 4.3 tells no allowed actions, and keeps a
// window maximised until its own title bar button restores it.)
void WindowManagerTest::maximisedKeepsItsLayout() {
    QVERIFY(window_ != nullptr);
    checkMaximum();
    if (QTest::currentTestFailed())
        return;
    if (qEnvironmentVariable("NOLIRA_EXPECT_WINDOW") == QStringLiteral("tiled"))
        QSKIP("the tiling manager sizes the window itself");
    const QString actions = test::windowProperty(windowId(), "_NET_WM_ALLOWED_ACTIONS");
    if (!actions.contains(QLatin1String("MAXIMIZE"))) {
        qInfo("%s %s", qPrintable(wm_),
              actions.isEmpty() ? "tells no allowed actions" : "offers no maximise");
        return;
    }
    const QRect before = frame_;
    // With the pointer on its title bar, as a player's is (wmaker 0.95
    // maximises a window on the monitor under the pointer), and off the
    // middle, where a drag takes it (xdotool's mousemove --sync waits for a
    // pointer that moves).
    const int titleBar = test::frameExtents(windowId()).value_or(QMargins()).top();
    QVERIFY(test::outputOf(QStringLiteral("xdotool"),
                           {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                            QString::number(before.left() + before.width() / 3),
                            QString::number(before.top() + titleBar / 2)}));
    const std::optional<QRect> frame = maximised(client());
    // Restored whatever the verdict, so that the rows after it start from
    // the window as it was.
    auto restore = qScopeGuard([this] { restored(client()); });
    if (!frame)
        QFAIL("the window never settled on the server");
    const QRect client = test::clientOnTheServer(windowId()).value_or(QRect());
    const QSize layout(qRound(kNatural.width() * scale_), qRound(kNatural.height() * scale_));
    std::optional<QRect> bareFrame; // where the manager maximises a bare window, if asked
    if (client.width() > layout.width() + 1 || client.height() > layout.height() + 1) {
        // Some managers maximise past the maximum whatever the window
        // (kwin 6.3, Debian 13's): a bare window whose maximum is the
        // layout's shows it, and the game's then fills the room as a tile
        // would, every button still whole.
        QWidget bare(nullptr, window_->windowFlags());
        bare.setMinimumSize(window_->minimumSize());
        bare.setMaximumSize(kNatural);
        bare.resize(window_->size());
        bare.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bare));
        const auto bareId = xcb_window_t(bare.winId());
        bareFrame = maximised(bareId);
        const QString id = QStringLiteral("0x%1").arg(bareId, 0, 16);
        const std::optional<QRect> bareClient = test::clientOnTheServer(id);
        restored(bareId);
        bare.close();
        if (!bareFrame || !bareClient ||
            (bareClient->width() <= layout.width() + 1 &&
             bareClient->height() <= layout.height() + 1))
            QFAIL(qPrintable(QStringLiteral("maximised, the window is %1, larger than its "
                                            "layout's %2 x %3, where a bare window with the "
                                            "layout's maximum is %4")
                                 .arg(text(client))
                                 .arg(layout.width())
                                 .arg(layout.height())
                                 .arg(bareClient ? text(*bareClient) : QStringLiteral("nowhere"))));
        qInfo("%s maximises past the maximum, a bare window's too (%s)", qPrintable(wm_),
              qPrintable(text(*bareClient)));
    }
    // Whole in the room for windows; or, where the manager maximises past
    // the maximum, where it puts a bare window: wmaker 0.96 (Debian 13's)
    // crops such a window to the monitor's width but not its borders, which
    // then overhang the monitor's edge, a bare window's as the game's.
    const bool asTheManagersOwn = bareFrame && near(frame->x(), bareFrame->x(), slack_) &&
                                  near(frame->y(), bareFrame->y(), slack_) &&
                                  near(frame->width(), bareFrame->width(), slack_) &&
                                  near(frame->height(), bareFrame->height(), slack_);
    QVERIFY2(
        monitorHolding(*frame) || asTheManagersOwn,
        qPrintable(
            QStringLiteral("maximised, the frame %1 lies whole in no room for windows%2")
                .arg(text(*frame),
                     bareFrame ? QStringLiteral(", and a bare window's is %1").arg(text(*bareFrame))
                               : QString())));
    frame_ = *frame;
    for (const MarkedButton& marked : kMarkedButtons) {
        checkButton(QLatin1String(marked.name), marked.colour);
        if (QTest::currentTestFailed())
            return;
    }
    restore.dismiss();
    const std::optional<QRect> back = restored(this->client());
    if (!back || !near(back->x(), before.x(), slack_) || !near(back->y(), before.y(), slack_) ||
        !near(back->width(), before.width(), slack_) ||
        !near(back->height(), before.height(), slack_))
        QFAIL(qPrintable(
            QStringLiteral("restored, the frame is %1, not %2 as before")
                .arg(back ? text(*back) : QStringLiteral("never settled"), text(before))));
    frame_ = *back;
}

std::optional<QRect> WindowManagerTest::maximised(xcb_window_t window) {
    const QString id = QStringLiteral("0x%1").arg(window, 0, 16);
    watch_->askState(window, true, kMaximised);
    const bool took = QTest::qWaitFor(
        [&] {
            return test::windowProperty(id, "_NET_WM_STATE").contains(QLatin1String("MAXIMIZED"));
        },
        5000);
    const std::optional<QRect> frame = settledFrame(id);
    qInfo("%s: %s, frame %s", qPrintable(wm_), took ? "maximised" : "not maximised when asked",
          frame ? qPrintable(text(*frame)) : "unsettled");
    return frame;
}

std::optional<QRect> WindowManagerTest::restored(xcb_window_t window) {
    const QString id = QStringLiteral("0x%1").arg(window, 0, 16);
    watch_->askState(window, false, kMaximised);
    if (!QTest::qWaitFor(
            [&] {
                return !test::windowProperty(id, "_NET_WM_STATE")
                            .contains(QLatin1String("MAXIMIZED"));
            },
            5000))
        return std::nullopt;
    return settledFrame(id);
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
    test::Found found;
    QDeadlineTimer deadline(10000);
    do {
        QTest::qWait(20);
        found = test::findColour(watch_->screenshot(), colour);
    } while (!fills(found, size, slack_) && !deadline.hasExpired());
    QVERIFY2(fills(found, size, slack_),
             qPrintable(QStringLiteral("%1 should show whole, %2 x %3, on the screenshot; its "
                                       "colour fills %4")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(whatFills(found))));
    QStringList told;
    for (const auto& room : rooms()) {
        if (room.second.contains(found.box))
            return;
        told << text(room.second);
    }
    QFAIL(qPrintable(QStringLiteral("%1 lies at %2, outside the room for windows, %3")
                         .arg(name, text(found.box), told.join(QStringLiteral("; ")))));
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

void WindowManagerTest::drag(QPoint corner) {
    const QMargins extents = test::frameExtents(windowId()).value_or(QMargins());
    QVERIFY2(extents.top() > 2, "the frame has no title bar to hold");
    // By the middle of the title bar, clear of the buttons at either end.
    const QPoint grip(frame_.center().x(), frame_.top() + extents.top() / 2);
    const QPoint drop = grip + (corner - frame_.topLeft());
    // A hand's pace: the manager follows the pointer as it goes.
    QStringList steps{QStringLiteral("mousemove"), QStringLiteral("--sync"),
                      QString::number(grip.x()),   QString::number(grip.y()),
                      QStringLiteral("mousedown"), QStringLiteral("1")};
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        const QPoint at = grip + (drop - grip) * i / kSteps;
        steps << QStringLiteral("sleep") << QStringLiteral("0.03") << QStringLiteral("mousemove")
              << QString::number(at.x()) << QString::number(at.y());
    }
    steps << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mouseup")
          << QStringLiteral("1");
    QVERIFY2(test::outputOf(QStringLiteral("xdotool"), steps), "xdotool could not drag");
}

// The screens change while the game runs, or the player moves the window:
// the window is whole again, on a screen that is left, or where the player
// put it.
void WindowManagerTest::wholeAfterTheScreensChange() {
    const QString change = qEnvironmentVariable("NOLIRA_WM_CHANGE");
    if (change.isEmpty())
        QSKIP("the screens stay as they are in this row");
    QVERIFY(window_ != nullptr);
    QRect before = frame_;
    for (const QString& step : change.split(QLatin1Char('|'))) {
        const QString what = step.section(QLatin1Char(' '), 0, 0);
        const QString arguments = step.section(QLatin1Char(' '), 1);
        if (what == QStringLiteral("drag")) {
            const QPoint corner(arguments.section(QLatin1Char(' '), 0, 0).toInt(),
                                arguments.section(QLatin1Char(' '), 1, 1).toInt());
            const QRect from = frame_;
            const qint64 since = watch_->now();
            drag(corner);
            if (QTest::currentTestFailed())
                return;
            const std::optional<QRect> moved = settledFrame();
            QStringList places;
            for (const QRect& place : watch_->placesOf(watch_->topLevelOf(client()), since))
                places << QStringLiteral("%1, %2").arg(place.x()).arg(place.y());
            if (!moved || moved->topLeft() == from.topLeft())
                QFAIL(
                    qPrintable(places.isEmpty()
                                   ? QStringLiteral("the window did not move")
                                   : QStringLiteral("the window went through %1 and back to %2, %3")
                                         .arg(places.join(QStringLiteral("; ")))
                                         .arg(from.x())
                                         .arg(from.y())));
            const auto holding = monitorHolding(*moved);
            if (!holding || !holding->first.rect.contains(corner))
                QFAIL(qPrintable(QStringLiteral("dragged to %1, %2, the frame is %3")
                                     .arg(corner.x())
                                     .arg(corner.y())
                                     .arg(text(*moved))));
            frame_ = before = *moved;
        } else if (what == QStringLiteral("xrandr")) {
            QVERIFY2(runXrandr(arguments),
                     qPrintable(QStringLiteral("xrandr %1 failed").arg(arguments)));
        } else if (what == QStringLiteral("expect")) {
            checkWhole(arguments);
            if (QTest::currentTestFailed())
                return;
            before = frame_;
        } else {
            QVERIFY2(what == QStringLiteral("dpi"), qPrintable(step));
            QFile settings(qEnvironmentVariable("NOLIRA_XSETTINGS"));
            QVERIFY2(settings.open(QIODevice::WriteOnly | QIODevice::Truncate),
                     "no settings daemon here (under-x --xsettings)");
            settings.write(QStringLiteral("Xft/DPI %1\n").arg(arguments.toInt() * 1024).toLatin1());
            settings.close();
            QVERIFY(::kill(qEnvironmentVariableIntValue("NOLIRA_XSETTINGS_PID"), SIGHUP) == 0);
            readScale(arguments.toDouble());
        }
    }
    const QString expected = qEnvironmentVariable("NOLIRA_EXPECT_AFTER");
    if (expected == QStringLiteral("stays")) {
        checkWhole(QStringLiteral("tiled"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(frame_.topLeft(), before.topLeft());
        // And it keeps to it: the frame is not thrown back a while later.
        const qint64 since = watch_->now();
        const xcb_window_t top = watch_->topLevelOf(client());
        if (QTest::qWaitFor([&] { return watch_->changesOf(top, since).moves > 0; }, 1500)) {
            const std::optional<QRect> now = settledFrame();
            QFAIL(qPrintable(
                QStringLiteral("the frame left %1, %2, for %3")
                    .arg(before.x())
                    .arg(before.y())
                    .arg(now ? text(*now) : QStringLiteral("a place it never settles at"))));
        }
    } else {
        checkWhole(expected);
        if (QTest::currentTestFailed())
            return;
    }
    checkMaximum();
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
