#include "placement.h"
#include "probe_report.h"
#include "test_main.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace nolira;

namespace {

// The frame openbox draws: a pixel each side, a title bar of 18 above.
const QMargins kFrame(1, 19, 1, 1);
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
    void placeWindow_data();
    void placeWindow();
    void fitWindow_data();
    void fitWindow();
    void fitWindowLiesWholeAtEveryScale();
    void needsTheCompositorsRoom_data();
    void needsTheCompositorsRoom();
    void opensWithinTheScreen_data();
    void opensWithinTheScreen();
};

void PlacementTest::placeWindow_data() {
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("position"); // the frame's top left corner
    QTest::addColumn<QSize>("size");      // the window without its frame

    QTest::newRow("fits: at 314, 86") << kFrame << QRect(0, 0, 1600, 1000) << kPreferred << kWindow;
    QTest::newRow("fits to the pixel: at 314, 86")
        << kFrame << QRect(0, 0, 314 + 1042, 86 + 612) << kPreferred << kWindow;
    QTest::newRow("1280 wide: left by the least, frame and all")
        << kFrame << QRect(0, 0, 1280, 720) << QPoint(238, 86) << kWindow;
    QTest::newRow("no frame: left by 74")
        << QMargins() << QRect(0, 0, 1280, 720) << QPoint(240, 86) << kWindow;
    QTest::newRow("the title bar counts: up by 8")
        << kFrame << QRect(0, 0, 1600, 690) << QPoint(314, 78) << kWindow;
    QTest::newRow("panels above and below: up by 26")
        << kFrame << QRect(0, 32, 1366, 640) << QPoint(314, 60) << kWindow;
    QTest::newRow("narrower than the window: as wide as the area")
        << kFrame << QRect(0, 0, 1024, 768) << QPoint(0, 86) << QSize(1022, 592);
    QTest::newRow("smaller both ways: the whole area")
        << kFrame << QRect(0, 0, 1024, 600) << QPoint(0, 0) << QSize(1022, 580);
    QTest::newRow("1366 x 768 at 150 %: 911 x 512 logical")
        << kFrame << QRect(0, 0, 911, 512) << QPoint(0, 0) << QSize(909, 492);
    QTest::newRow("a screen right of the first: inside it")
        << kFrame << QRect(1600, 0, 1280, 720) << QPoint(1600, 86) << kWindow;
    QTest::newRow("a left panel wider than 314: at its edge")
        << kFrame << QRect(400, 0, 1200, 1000) << QPoint(400, 86) << kWindow;
}

void PlacementTest::placeWindow() {
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    const WindowPlacement placed = nolira::placeWindow(kPreferred, kWindow, frame, available);
    QCOMPARE(placed.framePosition, position);
    QCOMPARE(placed.size, size);
}

// In the window system's own pixels (X11 at a scale): the window's frame,
// scaled as Qt 6.4 scales a window, lies whole in the room for windows. Each
// row worked out by hand from Qt's rounding: a position x of the program's
// lies at origin + round((x - origin) * scale), a length w is round(w * scale).
void PlacementTest::fitWindow_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("origin");   // the screen's corner
    QTest::addColumn<QRect>("available"); // device pixels
    QTest::addColumn<QMargins>("frame");  // device pixels
    QTest::addColumn<QRect>("client");    // the program's pixels

    QTest::newRow("100 %: the frame's corner at 314, 86")
        << 1.0 << QPoint(0, 0) << QRect(0, 0, 1600, 1000) << kFrame << QRect(315, 105, 1040, 592);
    // 1560 x 888 and the frame 1, 26, 1, 5 fit 1600 x 1000, but not at
    // 471, 129: the frame ends at 1600, 1000 exactly (39 + 1560 + 1, 107 + 888
    // + 5), where the rounding of Qt's pixels alone would end it at 1601, 1001.
    QTest::newRow("150 %, 1600 x 1000: against the edges, to the pixel, not past them")
        << 1.5 << QPoint(0, 0) << QRect(0, 0, 1600, 1000) << QMargins(1, 26, 1, 5)
        << QRect(26, 71, 1040, 592);
    // 740 + 22 + 5 is 767 of 768: its own size, the frame from 64, 1.
    QTest::newRow("125 %, 1366 x 768: its own size where it fits by a pixel")
        << 1.25 << QPoint(0, 0) << QRect(0, 0, 1366, 768) << QMargins(1, 22, 1, 5)
        << QRect(52, 18, 1040, 592);
    // 911 of the program's pixels would be 1367 of the screen's.
    QTest::newRow("150 %, 1366 x 768, no frame: 910 wide, not 911")
        << 1.5 << QPoint(0, 0) << QRect(0, 0, 1366, 768) << QMargins() << QRect(0, 0, 910, 512);
    // At 200 % positions go in steps of two: 959 (1918) would need the
    // window at device pixel 1, which no position of the program's has; and
    // 530 (1060) high at 19 the same.
    QTest::newRow("200 %, an odd frame: a pixel narrower where no position fits the widest")
        << 2.0 << QPoint(0, 0) << QRect(0, 0, 1920, 1080) << kFrame << QRect(1, 10, 958, 529);
    QTest::newRow("125 %, a screen right of another: scaled from its own corner")
        << 1.25 << QPoint(1920, 0) << QRect(1920, 0, 1600, 1000) << QMargins()
        << QRect(2160, 86, 1040, 592);
    QTest::newRow("150 %, a frame larger than the room: the window's corner in view")
        << 1.5 << QPoint(0, 0) << QRect(0, 0, 10, 10) << QMargins(5, 5, 5, 5) << QRect(3, 3, 1, 1);
}

void PlacementTest::fitWindow() {
    QFETCH(double, scale);
    QFETCH(QPoint, origin);
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, client);
    QCOMPARE(nolira::fitWindow(origin + kPreferred, kWindow, frame, available, {origin, scale}),
             client);
}

// Every scale a desktop offers, on screens players have, under the frames of
// the window managers here: the frame, scaled as Qt scales it, lies whole in
// the room, and a window a pixel larger where it is smaller than its own
// size would not.
void PlacementTest::fitWindowLiesWholeAtEveryScale() {
    const QMargins frames[] = {QMargins(), QMargins(1, 20, 1, 5), QMargins(5, 29, 5, 5),
                               QMargins(0, 37, 0, 0), QMargins(1, 32, 1, 5)};
    const QSize screens[] = {QSize(1024, 600), QSize(1280, 720),  QSize(1366, 768),
                             QSize(1600, 900), QSize(1920, 1080), QSize(2560, 1440)};
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5}) {
        for (const QSize& screen : screens) {
            for (const QMargins& frame : frames) {
                for (const int originX : {0, 1366}) {
                    const QPoint origin(originX, 0);
                    const QRect area(origin + QPoint(0, 27), screen - QSize(0, 27));
                    const QRect c = nolira::fitWindow(origin + kPreferred, kWindow, frame, area,
                                                      {origin, scale});
                    auto device = [&](int x, int o) { return o + qRound((x - o) * scale); };
                    const QRect onScreen =
                        QRect(device(c.x(), origin.x()), device(c.y(), origin.y()),
                              qRound(c.width() * scale), qRound(c.height() * scale))
                            .marginsAdded(frame);
                    const QString row = QStringLiteral("%1 x %2 at %3, frame %4 %5 %6 %7, from %8")
                                            .arg(screen.width())
                                            .arg(screen.height())
                                            .arg(scale)
                                            .arg(frame.left())
                                            .arg(frame.top())
                                            .arg(frame.right())
                                            .arg(frame.bottom())
                                            .arg(originX);
                    QVERIFY2(area.contains(onScreen), qPrintable(row));
                    QVERIFY2(c.width() <= kWindow.width() && c.height() <= kWindow.height(),
                             qPrintable(row));
                    // One more of the program's pixels fits nowhere, tried at
                    // every position.
                    auto fitsSomewhere = [&](int length, int before, int after, int low, int high,
                                             int o) {
                        for (int x = o + int((low - o) / scale) - 3; device(x, o) <= high; ++x) {
                            if (device(x, o) - before >= low &&
                                device(x, o) + qRound(length * scale) + after <= high)
                                return true;
                        }
                        return false;
                    };
                    if (c.width() < kWindow.width())
                        QVERIFY2(!fitsSomewhere(c.width() + 1, frame.left(), frame.right(),
                                                area.left(), area.right() + 1, origin.x()),
                                 qPrintable(row));
                    if (c.height() < kWindow.height())
                        QVERIFY2(!fitsSomewhere(c.height() + 1, frame.top(), frame.bottom(),
                                                area.top(), area.bottom() + 1, origin.y()),
                                 qPrintable(row));
                }
            }
        }
    }
}

// Where the compositor places the window (Wayland), it asks for the room the
// compositor has only where it may not fit whole once a desktop's panels are
// there: its own title bar (Qt's 3, 30, 3, 3) and 64 pixels each way.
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
    QCOMPARE(nolira::needsTheCompositorsRoom(kWindow, QMargins(3, 30, 3, 3), available), maximised);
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
