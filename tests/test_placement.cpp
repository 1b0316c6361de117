#include "placement.h"
#include "probe_report.h"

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

QTEST_GUILESS_MAIN(PlacementTest)
#include "test_placement.moc"
