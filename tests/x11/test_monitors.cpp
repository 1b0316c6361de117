// The window on two monitors of different sizes and scales, with the primary
// on either side: on an X server with two monitors (xrandr --setmonitor, run
// by harness/under-x on a screen large enough for every layout), and on the
// headless platform with two screens (its configfile=). Each layout in a
// process of its own, window_probe. On the X server, also beside a panel: a
// work area (_NET_WORKAREA) smaller than the screen, set as a window
// manager would.
#include "probe_report.h"
#include "test_main.h"

#include <algorithm>
#include <optional>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace nolira;

namespace {

// One monitor of a layout: "NAME WxH+X+Y", then "@SCALE" where it has one, in
// device pixels; a leading '*' makes it the primary.
struct Monitor {
    QString name;
    QRect rect;
    double scale = 1;
    bool primary = false;
};

QList<Monitor> monitorsOf(const QString& layout) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\*?)(\w+) (\d+)x(\d+)\+(\d+)\+(\d+)(?:@([\d.]+))?$)"));
    QList<Monitor> monitors;
    for (const QString& part : layout.split(QLatin1Char(';'))) {
        const QRegularExpressionMatch m = pattern.match(part.trimmed());
        if (!m.hasMatch())
            qFatal("not a monitor: %s", qPrintable(part));
        monitors.append({m.captured(2),
                         QRect(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(3).toInt(),
                               m.captured(4).toInt()),
                         m.captured(7).isEmpty() ? 1.0 : m.captured(7).toDouble(),
                         !m.captured(1).isEmpty()});
    }
    return monitors;
}

QString scaleFactors(const QList<Monitor>& monitors) {
    QStringList factors;
    for (const Monitor& monitor : monitors)
        factors << QStringLiteral("%1=%2").arg(monitor.name).arg(monitor.scale);
    return factors.join(QLatin1Char(';'));
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// xrandr's arguments that set `monitor`, on the screen's one output or on none.
QStringList monitorArguments(const Monitor& monitor, bool output) {
    const QRect& r = monitor.rect;
    auto mm = [](int pixels) { return qRound(pixels * 25.4 / 96); };
    return {QStringLiteral("--setmonitor"),
            (monitor.primary ? QStringLiteral("*") : QString()) + monitor.name,
            QStringLiteral("%1/%2x%3/%4+%5+%6")
                .arg(r.width())
                .arg(mm(r.width()))
                .arg(r.height())
                .arg(mm(r.height()))
                .arg(r.x())
                .arg(r.y()),
            output ? QStringLiteral("screen") : QStringLiteral("none")};
}

// The X server's monitors, as `monitors` says. The first takes the screen's
// one output, which would otherwise stand as a monitor of its own.
bool setXMonitors(const QList<Monitor>& monitors) {
    for (const char* name : {"A", "B"})
        run(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), QLatin1String(name)});
    bool first = true;
    for (const Monitor& monitor : monitors) {
        if (!run(QStringLiteral("xrandr"), monitorArguments(monitor, first)))
            return false;
        first = false;
    }
    return true;
}

// The root window's _NET_WORKAREA: `area`, or none where it is null.
bool setWorkArea(const QRect& area) {
    if (area.isNull())
        return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-remove"),
                                             QStringLiteral("_NET_WORKAREA")});
    return run(QStringLiteral("xprop"),
               {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_NET_WORKAREA"),
                QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WORKAREA"),
                QStringLiteral("%1, %2, %3, %4")
                    .arg(area.x())
                    .arg(area.y())
                    .arg(area.width())
                    .arg(area.height())});
}

// The headless platform's screens, as `monitors` says, and without the
// frame it would otherwise draw, as the X server here has no window manager.
// Its first screen by name is its primary, whatever the order in the file.
QString writeScreens(const QList<Monitor>& monitors, const QString& file) {
    QStringList screens;
    for (const Monitor& monitor : monitors) {
        if (monitor.primary != (monitor.name == QStringLiteral("A")))
            qFatal("the headless platform's primary is the screen whose name sorts first: A");
        const QRect& r = monitor.rect;
        screens << QStringLiteral(R"({"name":"%1","x":%2,"y":%3,"width":%4,"height":%5,)"
                                  R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1})")
                       .arg(monitor.name)
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QStringLiteral(R"({"windowFrameMargins":false,"screens":[%1]})")
                  .arg(screens.join(QLatin1Char(',')))
                  .toUtf8());
    return file;
}

} // namespace

class MonitorsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensOnThePrimary_data();
    void opensOnThePrimary();
    void keepsWholeAsTheMonitorsChange_data();
    void keepsWholeAsTheMonitorsChange();

private:
    QTemporaryDir dir_;
};

void MonitorsTest::initTestCase() {
    QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run under an X server (harness/under-x)");
    QVERIFY(dir_.isValid());
}

void MonitorsTest::opensOnThePrimary_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("layout");    // monitorsOf()
    QTest::addColumn<QRect>("frame");       // in logical pixels; no window manager, no frame
    QTest::addColumn<QRect>("onTheServer"); // the same in the X server's pixels
    QTest::addColumn<bool>("scrolls");
    // On the X server only: the work area (setWorkArea()), a panel's place
    // (window_probe's NOLIRA_PROBE_PANEL), and the room they leave on the
    // primary, as each row says.
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QRect>("room");

    struct Row {
        const char* name;
        const char* layout;
        QRect frame;
        QRect onTheServer;
        bool scrolls;
        // Where the X server's pixels make the window another size than the
        // headless platform's, which has none of its own.
        std::optional<QRect> frameOnX11 = std::nullopt;
        // Initialised, as GCC asks of the members a row leaves out
        // (-Wmissing-field-initializers); clang-tidy 19 calls it redundant.
        QRect workArea = QRect(); // NOLINT(readability-redundant-member-init)
        const char* panel = "";
        QRect room = QRect(); // NOLINT(readability-redundant-member-init)
    };
    const Row rows[] = {
        {"a small monitor left, the primary right: on the primary at 314, 86 from its corner",
         "B 1024x600+0+0; *A 1920x1080+1024+0", QRect(1338, 86, 1040, 592),
         QRect(1338, 86, 1040, 592), false},
        {"the small one the primary, on the left: as wide as it, on its bottom edge, scrolling",
         "*A 1024x600+0+0; B 1920x1080+1024+0", QRect(0, 8, 1024, 592), QRect(0, 8, 1024, 592),
         true},
        {"the primary right at 200 %: as large as its 960 x 540, scrolling",
         "B 1920x1080+0+0; *A 1920x1080+1920+0@2", QRect(1920, 0, 960, 540),
         QRect(1920, 0, 1920, 1080), true},
        // 1366 / 1.5 is 910.67, which Qt rounds up to 911 logical pixels:
        // 1367 of the server's, one more than the monitor has. On the X
        // server the window is 910 (1365 of its pixels) wide, and lies whole.
        {"the primary left at 150 %, 1366 x 768: as large as it, scrolling",
         "*A 1366x768+0+0@1.5; B 1920x1080+1366+0", QRect(0, 0, 911, 512), QRect(0, 0, 1365, 768),
         true, QRect(0, 0, 910, 512)},
        {"the primary below, 1280 wide: on it, left by 74", "B 1920x1080+0+0; *A 1280x720+0+1080",
         QRect(240, 1166, 1040, 592), QRect(240, 1166, 1040, 592), false},
        {"the primary right at 125 %, the other at 200 %: whole on the primary, left by 74",
         "B 1920x1080+0+0@2; *A 1600x1000+1920+0@1.25", QRect(2160, 86, 1040, 592),
         QRect(2220, 108, 1300, 740), false},
        // What window managers publish beside two monitors: one work area
        // for the whole desktop, which says nothing of some monitors.
        {"a panel of 40 along the bottom of the small primary: above it, scrolling",
         "*A 1024x600+0+0; B 1920x1080+1024+0", QRect(0, 0, 1024, 560), QRect(0, 0, 1024, 560),
         true, std::nullopt, QRect(0, 0, 2944, 560), "", QRect(0, 0, 1024, 560)},
        {"a work area of the other monitor alone (jwm): the small primary whole, scrolling",
         "*A 1024x600+0+0; B 1920x1080+1024+0", QRect(0, 8, 1024, 592), QRect(0, 8, 1024, 592),
         true, std::nullopt, QRect(1024, 0, 1920, 1080), "", QRect(0, 0, 1024, 600)},
        {"a work area at the small monitor's height (xfwm4): the large primary keeps its height",
         "B 1024x600+0+0; *A 1920x1080+1024+0", QRect(1338, 86, 1040, 592),
         QRect(1338, 86, 1040, 592), false, std::nullopt, QRect(0, 0, 2944, 600), "",
         QRect(1024, 0, 1920, 1080)},
        {"a task bar with a strut on the small primary, below the work area (icewm): above it",
         "*A 1024x600+0+0; B 1920x1080+1024+0", QRect(0, 0, 1024, 574), QRect(0, 0, 1024, 574),
         true, std::nullopt, QRect(0, 0, 2944, 574), "0 574 1024 26", QRect(0, 0, 1024, 574)},
        {"a task bar with a strut on the small primary and no work area: above it",
         "*A 1024x600+0+0; B 1920x1080+1024+0", QRect(0, 0, 1024, 574), QRect(0, 0, 1024, 574),
         true, std::nullopt, QRect(), "0 574 1024 26", QRect(0, 0, 1024, 574)},
    };
    for (const char* platform : {"xcb", "offscreen"}) {
        for (const Row& row : rows) {
            const bool x11 = QLatin1String(platform) == QLatin1String("xcb");
            // The headless platform has neither a work area nor panels.
            if (!x11 && !row.room.isNull())
                continue;
            QTest::newRow((QByteArray(platform) + ": " + row.name).constData())
                << QString::fromLatin1(platform) << QString::fromLatin1(row.layout)
                << (x11 ? row.frameOnX11.value_or(row.frame) : row.frame) << row.onTheServer
                << row.scrolls << row.workArea << QString::fromLatin1(row.panel) << row.room;
        }
    }
}

void MonitorsTest::opensOnThePrimary() {
    QFETCH(QString, platform);
    QFETCH(QString, layout);
    QFETCH(QRect, frame);
    QFETCH(QRect, onTheServer);
    QFETCH(bool, scrolls);
    QFETCH(QRect, workArea);
    QFETCH(QString, panel);
    QFETCH(QRect, room);
    const QList<Monitor> monitors = monitorsOf(layout);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    env.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), scaleFactors(monitors));
    const bool x11 = platform == QStringLiteral("xcb");
    if (x11) {
        QVERIFY2(setXMonitors(monitors), "xrandr could not set the monitors");
        QVERIFY2(setWorkArea(workArea), "xprop could not set the work area");
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("NOLIRA_PROBE_PANEL"), panel);
    } else {
        const QString config =
            writeScreens(monitors, dir_.filePath(QStringLiteral("screens.json")));
        QVERIFY(!config.isEmpty());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + config);
    }

    const test::ProbeReport report = test::runProbe(QStringLiteral(NOLIRA_WINDOW_PROBE), env);
    QVERIFY2(!report.isEmpty(), "the probe reported nothing");
    QCOMPARE(report.value(QStringLiteral("primary")), QStringList{QStringLiteral("A")});
    QCOMPARE(report.value(QStringLiteral("screen")), QStringList{QStringLiteral("A")});
    QCOMPARE(test::rectOf(report.value(QStringLiteral("frame"))), frame);
    // Qt's own room is the monitor within the work area, which the rows of
    // a work area for the whole desktop do not follow.
    if (room.isNull())
        QVERIFY(test::rectOf(report.value(QStringLiteral("available"))).contains(frame));
    if (x11) {
        const QRect server = test::rectOf(report.value(QStringLiteral("server")));
        QCOMPARE(server, onTheServer);
        // Whole on its monitor, in the server's own pixels.
        const Monitor primary = *std::find_if(monitors.cbegin(), monitors.cend(),
                                              [](const Monitor& m) { return m.primary; });
        QVERIFY2(primary.rect.contains(server), "the window lies past its monitor's edge");
        if (!room.isNull())
            QVERIFY2(room.contains(server), "the window lies past its room's edge, under a panel");
    }
    const QString bars = scrolls ? QStringLiteral("1") : QStringLiteral("0");
    QCOMPARE(report.value(QStringLiteral("scrollbars")), (QStringList{bars, bars}));
    QCOMPARE(report.value(QStringLiteral("inview-btDone")), QStringList{QStringLiteral("1")});
    QCOMPARE(report.value(QStringLiteral("inview-btShow")), QStringList{QStringLiteral("1")});
}

void MonitorsTest::keepsWholeAsTheMonitorsChange_data() {
    QTest::addColumn<QString>("layout"); // monitorsOf(); the first holds the output
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<QRect>>("frames"); // after each step; null: not looked at

    auto set = [](const char* monitor) {
        const Monitor m = monitorsOf(QLatin1String(monitor)).first();
        return (QStringList{QStringLiteral("xrandr")} + monitorArguments(m, false))
            .join(QLatin1Char(' '));
    };
    const QString move = QStringLiteral("xdotool windowmove WINDOW 1800 200");
    const QString delA = QStringLiteral("xrandr --delmonitor A");
    // An X server replaces no monitor by another of the same name: another
    // comes first, and takes its place.
    QTest::newRow("the primary shrinks under the window and grows back: fitted to it, then "
                  "its layout's size at its place again")
        << QStringLiteral("B 1920x1080+1600+0; *A 1600x1000+0+0")
        << QStringList{set("*C 1024x600+0+0"), delA, set("*A 1600x1000+0+0"),
                       QStringLiteral("xrandr --delmonitor C")}
        << QList<QRect>{QRect(), QRect(0, 8, 1024, 592), QRect(), QRect(314, 86, 1040, 592)};
    QTest::newRow("moved by the player onto the other monitor: it stays as the primary goes")
        << QStringLiteral("B 1920x1080+1600+0; *A 1600x1000+0+0") << QStringList{move, delA}
        << QList<QRect>{QRect(1800, 200, 1040, 592), QRect(1800, 200, 1040, 592)};
    QTest::newRow("moved by the player onto the other monitor, which goes away: on the "
                  "primary, as near to where it was as it fits")
        << QStringLiteral("*A 1600x1000+0+0; B 1920x1080+1600+0")
        << QStringList{move, QStringLiteral("xrandr --delmonitor B")}
        << QList<QRect>{QRect(1800, 200, 1040, 592), QRect(560, 200, 1040, 592)};
    QTest::newRow("the primary goes away under the window: at the layout's place on the other")
        << QStringLiteral("B 1920x1080+1600+0; *A 1600x1000+0+0") << QStringList{delA}
        << QList<QRect>{QRect(1914, 86, 1040, 592)};
}

// The monitors change under the running game, on an X server without a
// window manager, which moves and sizes the window as asked and not
// otherwise: the window is whole again, at its own size where the room
// allows, and where the player moved it while that lies whole.
void MonitorsTest::keepsWholeAsTheMonitorsChange() {
    QFETCH(QString, layout);
    QFETCH(QStringList, steps);
    QFETCH(QList<QRect>, frames);
    QVERIFY2(setXMonitors(monitorsOf(layout)), "xrandr could not set the monitors");
    QVERIFY2(setWorkArea(QRect()), "xprop could not take the work area away");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("NOLIRA_PROBE_STEPS"), steps.join(QLatin1Char('|')));
    const test::ProbeReport report = test::runProbe(QStringLiteral(NOLIRA_WINDOW_PROBE), env);
    QVERIFY2(!report.isEmpty(), "the probe reported nothing");
    for (qsizetype i = 0; i < frames.size(); ++i)
        QVERIFY2(frames[i].isNull() ||
                     test::rectOf(report.value(QStringLiteral("after-%1").arg(i + 1))) == frames[i],
                 qPrintable(QStringLiteral("after %1: the frame is %2")
                                .arg(steps[i], report.value(QStringLiteral("after-%1").arg(i + 1))
                                                   .join(QLatin1Char(' ')))));
}

NOLIRA_TEST_GUILESS_MAIN(MonitorsTest)
#include "test_monitors.moc"
