#include "placement.h"
#include "probe_report.h"
#include "test_main.h"

#include <optional>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

using namespace nolira;

namespace {

// The frame openbox draws: a pixel each side, a title bar of 18 above.
const QSize kFrame(2, 20);
// The menu bar's height with the tests' font (DejaVu Sans at 17 px): the
// rows that open a real window are worked out for it, and check that the
// window has it.
constexpr int kMenuBar = 25;
const QSize kWindow(1040, 567 + kMenuBar);
const QPoint kPreferred(314, 86);

// The game's window as it opens on one screen of the headless platform.
test::ProbeReport runProbe(const QString& platform, double scale) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (scale > 0)
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    else
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    return test::runProbe(QStringLiteral(NOLIRA_WINDOW_PROBE), env);
}

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roomsOf_data();
    void roomsOf();
    void fitWindow_data();
    void fitWindow();
    void fitWindowLiesWholeAtEveryScale();
    void needsTheCompositorsRoom_data();
    void needsTheCompositorsRoom();
    void opensWithinTheScreen_data();
    void opensWithinTheScreen();
};

// The monitors of two layouts players have, a 1024 x 600 primary (A) left of
// a 1920 x 1080 monitor (B) and the other way round, and what the window
// managers here publish beside them, as read from their X servers.
void PlacementTest::roomsOf_data() {
    QTest::addColumn<std::vector<QRect>>("monitors");
    QTest::addColumn<std::optional<QRect>>("workArea");
    QTest::addColumn<std::vector<Panel>>("panels");
    QTest::addColumn<std::vector<QRect>>("rooms");

    const QRect small(0, 0, 1024, 600);
    const QRect large(1024, 0, 1920, 1080);
    const std::vector smallLeft{small, large};
    const QRect largeLeft(0, 0, 1920, 1080);
    const QRect smallRight(1920, 0, 1024, 600);
    const std::vector largeFirst{largeLeft, smallRight};
    const std::optional<QRect> none;
    const std::vector<Panel> noPanels;
    auto declared = [](const QRect& rect) { return std::vector<Panel>{{rect, true}}; };
    auto bar = [](const QRect& rect) { return std::vector<Panel>{{rect, false}}; };

    QTest::newRow("one monitor, no work area, no panel: all of it")
        << std::vector{small} << none << noPanels << std::vector{small};
    QTest::newRow("one monitor, its work area above a task bar: the work area")
        << std::vector{small} << std::optional(QRect(0, 0, 1024, 574)) << noPanels
        << std::vector{QRect(0, 0, 1024, 574)};
    QTest::newRow("one monitor, its work area and the panel it leaves out: the work area")
        << std::vector{small} << std::optional(QRect(0, 0, 1024, 574))
        << declared(QRect(0, 574, 1024, 26)) << std::vector{QRect(0, 0, 1024, 574)};
    QTest::newRow("one monitor, a work area of panels all round")
        << std::vector{largeLeft} << std::optional(QRect(48, 30, 1822, 1020)) << noPanels
        << std::vector{QRect(48, 30, 1822, 1020)};
    // jwm 2.4: the work area is B, its tray (a dock) along A's bottom.
    QTest::newRow("jwm: the other monitor's work area says nothing of the primary; its tray does")
        << smallLeft << std::optional(large) << declared(QRect(0, 575, 1024, 25))
        << std::vector{QRect(0, 0, 1024, 575), large};
    // xfwm4 4.18 on two monitors: one rectangle, at the smaller's height.
    QTest::newRow("xfwm4: cut to the smaller monitor's height, which it ends at")
        << smallLeft << std::optional(QRect(0, 0, 2944, 600)) << noPanels << smallLeft;
    QTest::newRow("openbox: both monitors whole")
        << smallLeft << std::optional(QRect(0, 0, 2944, 1080)) << noPanels << smallLeft;
    // icewm 3.3: one rectangle, cut to above its task bar on A, which keeps
    // room by a strut of its own.
    QTest::newRow("icewm: the task bar's edge is the primary's alone")
        << smallLeft << std::optional(QRect(0, 0, 2944, 574)) << declared(QRect(0, 574, 1024, 26))
        << std::vector{QRect(0, 0, 1024, 574), large};
    QTest::newRow("icewm, the primary unplugged: its work area for both says nothing")
        << std::vector{large} << std::optional(QRect(0, 0, 2944, 574))
        << declared(QRect(0, 574, 1024, 26)) << std::vector{large};
    QTest::newRow("a panel on the primary told only by the work area")
        << smallLeft << std::optional(QRect(0, 0, 2944, 560)) << noPanels
        << std::vector{QRect(0, 0, 1024, 560), large};
    // fluxbox 1.3: its toolbar on A, told by nothing, and the work area 20 px
    // short of the desktop's bottom, which is B's.
    QTest::newRow("fluxbox: its toolbar along the primary's bottom, the work area's edge B's")
        << smallLeft << std::optional(QRect(0, 0, 2944, 1060)) << bar(QRect(0, 580, 1024, 20))
        << std::vector{QRect(0, 0, 1024, 580), QRect(1024, 0, 1920, 1060)};
    QTest::newRow("a window of the manager's own along less than half an edge: none")
        << std::vector{largeLeft} << none << bar(QRect(0, 0, 900, 400)) << std::vector{largeLeft};
    QTest::newRow("a window of the manager's own across the middle: none")
        << std::vector{largeLeft} << none << bar(QRect(0, 300, 1920, 40)) << std::vector{largeLeft};
    QTest::newRow("a window of the manager's own along the left edge: its width")
        << std::vector{largeLeft} << none << bar(QRect(0, 0, 48, 1080))
        << std::vector{QRect(48, 0, 1872, 1080)};
    // awesome 4.3: no work area, a bar with a strut on top of B.
    QTest::newRow("awesome: no work area, its bar on top of the other monitor")
        << smallLeft << none << declared(QRect(1024, 0, 1920, 21))
        << std::vector{small, QRect(1024, 21, 1920, 1059)};
    QTest::newRow("the other layout: a bar across the top of both, each loses its part")
        << largeFirst << std::optional(QRect(0, 30, 2944, 1050)) << declared(QRect(0, 0, 2944, 30))
        << std::vector{QRect(0, 30, 1920, 1050), QRect(1920, 30, 1024, 570)};
    QTest::newRow("the other layout: a task bar along the large primary's bottom alone")
        << largeFirst << std::optional(QRect(0, 0, 2944, 1050))
        << declared(QRect(0, 1050, 1920, 30)) << std::vector{QRect(0, 0, 1920, 1050), smallRight};
    QTest::newRow("the other layout: jwm's work area of the small monitor alone")
        << largeFirst << std::optional(smallRight) << noPanels << largeFirst;
    QTest::newRow("one above the other: a task bar along the lower one's bottom")
        << std::vector{largeLeft, QRect(0, 1080, 1920, 1080)}
        << std::optional(QRect(0, 0, 1920, 2130)) << noPanels
        << std::vector{largeLeft, QRect(0, 1080, 1920, 1050)};
    QTest::newRow("a panel along the left edge: its width")
        << std::vector{largeLeft} << none << declared(QRect(0, 0, 64, 1080))
        << std::vector{QRect(64, 0, 1856, 1080)};
    QTest::newRow("a dock standing off the bottom edge: the band up to its top")
        << std::vector{largeLeft} << none << declared(QRect(700, 980, 500, 80))
        << std::vector{QRect(0, 0, 1920, 980)};
    QTest::newRow("a panel on the right of the right monitor, and one on top of both")
        << largeFirst << none
        << std::vector<Panel>{{QRect(2900, 30, 44, 570)}, {QRect(0, 0, 2944, 30)}}
        << std::vector{QRect(0, 30, 1920, 1050), QRect(1920, 30, 980, 570)};
}

void PlacementTest::roomsOf() {
    QFETCH(std::vector<QRect>, monitors);
    QFETCH(std::optional<QRect>, workArea);
    QFETCH(std::vector<Panel>, panels);
    QFETCH(std::vector<QRect>, rooms);
    const std::vector<QRect> found = nolira::roomsOf(monitors, workArea, panels);
    QCOMPARE(QList<QRect>(found.begin(), found.end()), QList<QRect>(rooms.begin(), rooms.end()));
}

// In the window system's own pixels (X11 at a scale): the window's frame,
// scaled as Qt 6.4 scales a window, lies whole in the room for windows. Each
// row worked out by hand from Qt's rounding: a position x of the program's
// lies at origin + round((x - origin) * scale), a length w is round(w * scale).
void PlacementTest::fitWindow_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("origin"); // the screen's corner
    QTest::addColumn<QPoint>("corner"); // where the frame's corner is wanted, device pixels
    QTest::addColumn<QRect>("room");    // device pixels
    QTest::addColumn<QSize>("frame");   // device pixels beyond the window
    QTest::addColumn<QRect>("placed");  // the frame's corner and the window's size

    QTest::newRow("100 %: at 314, 86")
        << 1.0 << QPoint(0, 0) << kPreferred << QRect(0, 0, 1600, 1000) << kFrame
        << QRect(314, 86, 1040, 592);
    QTest::newRow("100 %, fits to the pixel: at 314, 86")
        << 1.0 << QPoint(0, 0) << kPreferred << QRect(0, 0, 314 + 1042, 86 + 612) << kFrame
        << QRect(314, 86, 1040, 592);
    QTest::newRow("1280 wide: left by the least, frame and all")
        << 1.0 << QPoint(0, 0) << kPreferred << QRect(0, 0, 1280, 720) << kFrame
        << QRect(238, 86, 1040, 592);
    QTest::newRow("panels above and below: up by 26")
        << 1.0 << QPoint(0, 0) << kPreferred << QRect(0, 32, 1366, 640) << kFrame
        << QRect(314, 60, 1040, 592);
    QTest::newRow("a screen smaller both ways: as large as the room, at its corner")
        << 1.0 << QPoint(0, 0) << kPreferred << QRect(0, 0, 1024, 600) << kFrame
        << QRect(0, 0, 1022, 580);
    QTest::newRow("a corner the player chose: kept where the frame fits")
        << 1.0 << QPoint(0, 0) << QPoint(500, 300) << QRect(0, 0, 1600, 1000) << kFrame
        << QRect(500, 300, 1040, 592);
    QTest::newRow("a corner past the right and bottom edges: back as little as it fits")
        << 1.0 << QPoint(0, 0) << QPoint(900, 700) << QRect(0, 0, 1600, 1000) << kFrame
        << QRect(558, 388, 1040, 592);
    QTest::newRow("a corner left of and above the room: at its corner")
        << 1.0 << QPoint(0, 0) << QPoint(-300, -5) << QRect(0, 21, 1600, 979) << kFrame
        << QRect(0, 21, 1040, 592);
    // 1560 x 888 and the frame 2 x 31 fit 1600 x 1000 from 38, 81, which are
    // 25, 54 of the program's pixels: the frame ends at 1600, 1000 exactly,
    // where the rounding of Qt's pixels alone would end it past them.
    QTest::newRow("150 %, 1600 x 1000: against the edges, to the pixel, not past them")
        << 1.5 << QPoint(0, 0) << QPoint(471, 129) << QRect(0, 0, 1600, 1000) << QSize(2, 31)
        << QRect(25, 54, 1040, 592);
    // 740 + 27 is 767 of 768: its own size, the frame from 64, 1.
    QTest::newRow("125 %, 1366 x 768: its own size where it fits by a pixel")
        << 1.25 << QPoint(0, 0) << QPoint(393, 108) << QRect(0, 0, 1366, 768) << QSize(2, 27)
        << QRect(51, 1, 1040, 592);
    // 911 of the program's pixels would be 1367 of the screen's.
    QTest::newRow("150 %, 1366 x 768, no frame: 910 wide, not 911")
        << 1.5 << QPoint(0, 0) << QPoint(471, 129) << QRect(0, 0, 1366, 768) << QSize(0, 0)
        << QRect(0, 0, 910, 512);
    // At 200 % positions and lengths go in steps of two: 1918 + 2 fills the
    // width, 1060 + 20 the height.
    QTest::newRow("200 %: the longest that fits in steps of two")
        << 2.0 << QPoint(0, 0) << QPoint(628, 172) << QRect(0, 0, 1920, 1080) << kFrame
        << QRect(0, 0, 959, 530);
    QTest::newRow("200 %, an odd room: a step shorter")
        << 2.0 << QPoint(0, 0) << QPoint(628, 172) << QRect(0, 0, 1921, 1081) << QSize(3, 21)
        << QRect(0, 0, 959, 530);
    QTest::newRow("125 %, a screen right of another: scaled from its own corner")
        << 1.25 << QPoint(1920, 0) << QPoint(2313, 108) << QRect(1920, 0, 1600, 1000) << QSize(0, 0)
        << QRect(2160, 86, 1040, 592);
    QTest::newRow("150 %, a frame larger than the room: its corner in view")
        << 1.5 << QPoint(0, 0) << QPoint(471, 129) << QRect(0, 0, 10, 10) << QSize(10, 10)
        << QRect(0, 0, 1, 1);
}

void PlacementTest::fitWindow() {
    QFETCH(double, scale);
    QFETCH(QPoint, origin);
    QFETCH(QPoint, corner);
    QFETCH(QRect, room);
    QFETCH(QSize, frame);
    QFETCH(QRect, placed);
    QCOMPARE(nolira::fitWindow(corner, kWindow, frame, room, {origin, scale}), placed);
}

// Every scale a desktop offers, on screens players have, under the frames of
// the window managers here: the frame, scaled as Qt scales it, lies whole in
// the room, and a window a pixel larger where it is smaller than its own
// size would not.
void PlacementTest::fitWindowLiesWholeAtEveryScale() {
    const QSize frames[] = {QSize(0, 0), QSize(2, 25), QSize(10, 34), QSize(0, 37), QSize(2, 37)};
    const QSize screens[] = {QSize(1024, 600), QSize(1280, 720),  QSize(1366, 768),
                             QSize(1600, 900), QSize(1920, 1080), QSize(2560, 1440)};
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5}) {
        for (const QSize& screen : screens) {
            for (const QSize& frame : frames) {
                for (const int originX : {0, 1366}) {
                    const QPoint origin(originX, 0);
                    const QRect area(origin + QPoint(0, 27), screen - QSize(0, 27));
                    auto device = [&](int x, int o) { return o + qRound((x - o) * scale); };
                    const QPoint corner(device(origin.x() + kPreferred.x(), origin.x()),
                                        device(origin.y() + kPreferred.y(), origin.y()));
                    const QRect c =
                        nolira::fitWindow(corner, kWindow, frame, area, {origin, scale});
                    const QRect onScreen(device(c.x(), origin.x()), device(c.y(), origin.y()),
                                         qRound(c.width() * scale) + frame.width(),
                                         qRound(c.height() * scale) + frame.height());
                    const QString row = QStringLiteral("%1 x %2 at %3, frame %4 x %5, from %6")
                                            .arg(screen.width())
                                            .arg(screen.height())
                                            .arg(scale)
                                            .arg(frame.width())
                                            .arg(frame.height())
                                            .arg(originX);
                    QVERIFY2(area.contains(onScreen), qPrintable(row));
                    QCOMPARE(nolira::deviceFrame(c, frame, {origin, scale}), onScreen);
                    QVERIFY2(c.width() <= kWindow.width() && c.height() <= kWindow.height(),
                             qPrintable(row));
                    // One more of the program's pixels fits nowhere, tried at
                    // every position.
                    auto fitsSomewhere = [&](int length, int extra, int low, int high, int o) {
                        for (int x = o + int((low - o) / scale) - 3; device(x, o) <= high; ++x) {
                            if (device(x, o) >= low &&
                                device(x, o) + qRound(length * scale) + extra <= high)
                                return true;
                        }
                        return false;
                    };
                    if (c.width() < kWindow.width())
                        QVERIFY2(!fitsSomewhere(c.width() + 1, frame.width(), area.left(),
                                                area.right() + 1, origin.x()),
                                 qPrintable(row));
                    if (c.height() < kWindow.height())
                        QVERIFY2(!fitsSomewhere(c.height() + 1, frame.height(), area.top(),
                                                area.bottom() + 1, origin.y()),
                                 qPrintable(row));
                }
            }
        }
    }
}

// Where the compositor places the window (Wayland), it asks for the room the
// compositor has only where it may not fit whole once a desktop's panels are
// there: the title bar it takes where none is reported (kUnreportedFrame,
// Qt's own: 3, 30, 3, 3, which the rows count with) and 64 pixels each way.
void PlacementTest::needsTheCompositorsRoom_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("maximised");

    QTest::newRow("1600 x 1000: its own size") << QRect(0, 0, 1600, 1000) << false;
    QTest::newRow("1280 x 720: its own size, 31 high to spare") << QRect(0, 0, 1280, 720) << false;
    QTest::newRow("1110 x 689: its own size, to the pixel") << QRect(0, 0, 1110, 689) << false;
    QTest::newRow("1109 wide: a pixel short, maximised") << QRect(0, 0, 1109, 689) << true;
    QTest::newRow("688 high: a pixel short, maximised") << QRect(0, 0, 1110, 688) << true;
    QTest::newRow("1024 x 600: maximised") << QRect(0, 0, 1024, 600) << true;
    QTest::newRow("1024 x 768: too narrow by its frame, maximised")
        << QRect(0, 0, 1024, 768) << true;
    QTest::newRow("1920 x 1080 at 200 %: 960 x 540, maximised") << QRect(0, 0, 960, 540) << true;
    QTest::newRow("1366 x 768 at 125 %: 1093 x 614, maximised") << QRect(0, 0, 1093, 614) << true;
    QTest::newRow("a second output: only its size counts") << QRect(1920, 200, 1280, 720) << false;
}

void PlacementTest::needsTheCompositorsRoom() {
    QFETCH(QRect, available);
    QFETCH(bool, maximised);
    QCOMPARE(nolira::needsTheCompositorsRoom(kWindow, nolira::kUnreportedFrame, available),
             maximised);
}

void PlacementTest::opensWithinTheScreen_data() {
    QTest::addColumn<QSize>("screen"); // in device pixels
    QTest::addColumn<double>("scale"); // QT_SCALE_FACTOR, 0 for none
    QTest::addColumn<QRect>("frame");  // in logical pixels; this platform's frame is 2 px a side
    QTest::addColumn<QSize>("size");   // the window without its frame
    QTest::addColumn<bool>("scrolls");

    const int full = kWindow.height();
    QTest::newRow("1600 x 1000: at 314, 86")
        << QSize(1600, 1000) << 0.0 << QRect(314, 86, 1044, full + 4) << kWindow << false;
    QTest::newRow("1280 x 720: left by 78, frame and all")
        << QSize(1280, 720) << 0.0 << QRect(236, 86, 1044, full + 4) << kWindow << false;
    QTest::newRow("1920 x 1080 at 150 %: 1280 x 720 logical")
        << QSize(1920, 1080) << 1.5 << QRect(238, 86, 1042, full + 2) << kWindow << false;
    QTest::newRow("1024 x 600: as wide as the screen, on its bottom edge, scrolling")
        << QSize(1024, 600) << 0.0 << QRect(0, 600 - (full + 4), 1024, full + 4)
        << QSize(1020, full) << true;
    QTest::newRow("1366 x 768 at 150 %: the whole screen, scrolling")
        << QSize(1366, 768) << 1.5 << QRect(0, 0, 911, 512) << QSize(909, 510) << true;
}

// Each screen in a process of its own, on the headless platform: the game's
// window as it opens there, and Done and Show pressed after scrolling.
void PlacementTest::opensWithinTheScreen() {
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    QFETCH(QRect, frame);
    QFETCH(QSize, size);
    QFETCH(bool, scrolls);
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"screens":[{"name":"S","x":0,"y":0,"width":%1,"height":%2,)"
                              R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();

    const auto report = runProbe(QStringLiteral("offscreen:configfile=") + config, scale);
    QVERIFY2(!report.isEmpty(), "the probe reported nothing");
    QVERIFY2(report.value(QStringLiteral("menubar")) == QStringList{QString::number(kMenuBar)},
             qPrintable(QStringLiteral("the rows are worked out for a menu bar of %1 px, the "
                                       "window's is %2")
                            .arg(kMenuBar)
                            .arg(report.value(QStringLiteral("menubar")).join(QLatin1Char(' ')))));
    const QRect opened = test::rectOf(report.value(QStringLiteral("frame")));
    const QRect available = test::rectOf(report.value(QStringLiteral("available")));
    QCOMPARE(opened, frame);
    QCOMPARE(test::rectOf(report.value(QStringLiteral("geometry"))).size(), size);
    QVERIFY(available.contains(opened));
    QCOMPARE(report.value(QStringLiteral("ratio")).value(0).toDouble(), scale > 0 ? scale : 1.0);
    const QString bars = scrolls ? QStringLiteral("1") : QStringLiteral("0");
    QCOMPARE(report.value(QStringLiteral("scrollbars")), (QStringList{bars, bars}));
    QCOMPARE(report.value(QStringLiteral("inview-btDone")), QStringList{QStringLiteral("1")});
    QCOMPARE(report.value(QStringLiteral("inview-btShow")), QStringList{QStringLiteral("1")});
    QCOMPARE(report.value(QStringLiteral("checked")), QStringList{QStringLiteral("1")});
    QCOMPARE(report.value(QStringLiteral("shown")), QStringList{QStringLiteral("1")});
}

NOLIRA_TEST_GUILESS_MAIN(PlacementTest)
#include "test_placement.moc"
