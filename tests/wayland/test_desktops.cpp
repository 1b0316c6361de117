// Run by harness/under-wayland --desktop, as the one client of a real
// compositor: the game's window as that desktop shows it, told by the
// compositor itself (desktop-tool), every button within reach, where the row
// asks every box of the game whole on the screen, and closed by the
// compositor.
#include "application.h"
#include "desktop.h"
#include "main_window.h"
#include "marked_buttons.h"
#include "message_boxes.h"
#include "probe_report.h"
#include "test_main.h"
#include "time_limit.h"

#include <memory>
#include <optional>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>
#include <QWindow>
#include <utility>

using namespace nolira;
using test::findColour;
using test::Found;
using test::kMarkedButtons;
using test::MarkedButton;
using test::paintedPatch;
using test::text;

namespace {

constexpr int kUnsupported = 3; // desktop-tool: this compositor cannot do it

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(qEnvironmentVariable("NOLIRA_DESKTOP_TOOL"), arguments);
    ToolRun run;
    if (!tool.waitForFinished(30000)) {
        tool.kill();
        tool.waitForFinished(5000);
        run.err = QStringLiteral("desktop-tool took longer than 30 s");
        return run;
    }
    run.status = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// What the compositor holds of the window: "title", "app_id", "surface" and
// "area", each where the compositor tells it.
QHash<QString, QString> windowReport() {
    QHash<QString, QString> report;
    const ToolRun run = runTool({QStringLiteral("window")});
    if (run.status != 0) {
        qWarning("desktop-tool window: %s", qPrintable(run.err));
        return report;
    }
    for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (space > 0)
            report.insert(line.left(space), line.mid(space + 1));
    }
    return report;
}

QRect rectOf(const QString& words) {
    return test::rectOf(words.split(QLatin1Char(' ')));
}

// The compositor's pixels per pixel of the program: the program's own scale
// factor.
double compositorPixels() {
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

// A screenshot's pixels per pixel of the program: the output's scale too
// (2 on the phone's screen), which Qt takes into the screen's ratio.
double shotPixels() {
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

QRect scaled(const QRect& r, double factor) {
    return {qRound(r.x() * factor), qRound(r.y() * factor), qRound(r.width() * factor),
            qRound(r.height() * factor)};
}

// Equal but for rounding: the program rounds its frame to whole pixels of
// its own, which at a scale are more than one of the compositor's.
bool nearlyEqual(const QSize& a, const QSize& b, double pixels = compositorPixels()) {
    const int slack = qCeil(pixels);
    return std::abs(a.width() - b.width()) <= slack && std::abs(a.height() - b.height()) <= slack;
}

// The desktop of the system but for links, which no browser opens here: the
// box that gives the player the address shows as it would.
class NoBrowser final : public Desktop {
public:
    void showInformation(QWidget* parent, const QString& title, const QString& text,
                         Closed closed) override {
        system_.showInformation(parent, title, text, std::move(closed));
    }
    void showCopyableInformation(QWidget* parent, const QString& title, const QString& text,
                                 Closed closed) override {
        system_.showCopyableInformation(parent, title, text, std::move(closed));
    }
    void openUrl(const QUrl&, Failed failed) override { failed(); }

private:
    SystemDesktop system_;
};

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensAsTheGame();
    void liesWholeOnTheScreen();
    void everyButtonCanBeReached_data();
    void everyButtonCanBeReached();
    void wholeAfterTheOutputChangesSize();
    void everyButtonCanBeReachedAfterwards_data();
    void everyButtonCanBeReachedAfterwards();
    void everyBoxOpensWhole_data();
    void everyBoxOpensWhole();
    void closesWhenTheCompositorClosesIt();

private:
    // Scrolled into view as a player would, the button lies whole on the
    // screen.
    void checkReachable(const QString& name, QRgb colour);
    // Waits until the compositor holds the window at the size the program
    // has it, where it reports a size, and tells the same twice; returns its
    // last report.
    QHash<QString, QString> settledReport();
    // Takes screenshots, named for `name`, until `colour` fills a box of
    // `size` whole on one, for ten seconds at most. Returns nothing where the
    // compositor takes none, else what went wrong (empty: nothing).
    std::optional<QString> screenshotShows(const QString& name, QRgb colour, QSize size);
    // Where a screenshot shows `colour` whole at `size` (its pixels), within
    // ten seconds; an empty box where it never does, with a warning saying
    // what it showed; nothing where the compositor takes none.
    std::optional<QRect> foundOnScreenshot(const QString& name, QRgb colour, QSize size);

    QString desktop_;
    QString label_; // the desktop, its screen and scale, naming screenshots
    std::unique_ptr<MainWindow> window_;
    QRect lastFound_; // where the last screenshot showed the colour asked for
    QTemporaryDir shots_;
};

void DesktopTest::initTestCase() {
    desktop_ = qEnvironmentVariable("NOLIRA_DESKTOP");
    QVERIFY2(!desktop_.isEmpty() && !qEnvironmentVariable("NOLIRA_DESKTOP_TOOL").isEmpty(),
             "run under a desktop (harness/under-wayland --desktop)");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY(shots_.isValid());
    const QSize output = QGuiApplication::primaryScreen()->size() * compositorPixels();
    label_ = QStringLiteral("%1-%2x%3").arg(desktop_).arg(output.width()).arg(output.height());
    if (compositorPixels() != 1.0)
        label_ += QStringLiteral("-scale") + QString::number(compositorPixels());
    setUpApplication();
}

QHash<QString, QString> DesktopTest::settledReport() {
    QHash<QString, QString> report;
    QHash<QString, QString> before;
    QSize expected;
    QDeadlineTimer deadline(10000);
    do {
        QTest::qWait(50);
        expected = window_->frameGeometry().size() * compositorPixels();
        before = std::exchange(report, windowReport());
        // Twice the same: a compositor may tell a place it is still
        // arranging (sway, as its title bar goes in).
        if (report == before && report.contains(QStringLiteral("title")) &&
            (!report.contains(QStringLiteral("surface")) ||
             nearlyEqual(rectOf(report[QStringLiteral("surface")]).size(), expected)))
            return report;
    } while (!deadline.hasExpired());
    QStringList told;
    for (auto it = report.cbegin(); it != report.cend(); ++it)
        told << it.key() + QLatin1Char(' ') + it.value();
    qWarning("the compositor never held the window at %d x %d; it told: %s", expected.width(),
             expected.height(), qPrintable(told.join(QStringLiteral("; "))));
    return report;
}

std::optional<QString> DesktopTest::screenshotShows(const QString& name, QRgb colour, QSize size) {
    const QString file = shots_.filePath(QStringLiteral("%1-%2.png").arg(label_, name));
    ToolRun shot = runTool({QStringLiteral("screenshot"), file});
    if (shot.status == kUnsupported)
        return std::nullopt;
    Found found;
    QDeadlineTimer deadline(10000);
    while (true) {
        if (shot.status != 0)
            return QStringLiteral("no screenshot: ") + shot.err;
        found = findColour(QImage(file).convertToFormat(QImage::Format_RGB32), colour);
        if ((found.solid && nearlyEqual(found.box.size(), size, shotPixels())) ||
            deadline.hasExpired())
            break;
        QTest::qWait(50);
        shot = runTool({QStringLiteral("screenshot"), file});
    }
    // Kept where whoever runs the test asks for them.
    const QString keep = qEnvironmentVariable("NOLIRA_DESKTOP_SHOTS");
    if (!keep.isEmpty()) {
        const QString kept = QDir(keep).filePath(QFileInfo(file).fileName());
        QFile::remove(kept);
        QFile::copy(file, kept);
    }
    lastFound_ = found.box;
    if (found.solid && nearlyEqual(found.box.size(), size, shotPixels()))
        return QString();
    return QStringLiteral("%1 should show whole, %2 x %3, on the screenshot; its colour fills %4%5")
        .arg(name)
        .arg(size.width())
        .arg(size.height())
        .arg(found.box.isValid() ? text(found.box) : QStringLiteral("nothing"))
        .arg(found.solid ? QString() : QStringLiteral(", with gaps"));
}

// The start-up of main(), on this desktop: the window maps titled as the game
// and named as its desktop entry, at the size the screen leaves room for.
void DesktopTest::opensAsTheGame() {
    window_ = std::make_unique<MainWindow>(std::make_unique<SystemRandom>(),
                                           std::make_unique<NoBrowser>());
    for (const MarkedButton& marked : kMarkedButtons) {
        auto* button = window_->findChild<QPushButton*>(QLatin1String(marked.name));
        QVERIFY2(button != nullptr, marked.name);
        QWidget* marker = paintedPatch(button, button->rect(), marked.colour);
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

    // What the screen leaves room for, as the test is told: "maximised" where
    // the window cannot fit, "natural" where it can, "tiled" where the
    // compositor sizes every window itself.
    const QString expected = qEnvironmentVariable("NOLIRA_EXPECT_WINDOW");
    const QSize natural(1040, 567 + window_->menuBar()->height());
    // The program marks its window maximised as it asks; the compositor's
    // answer is the room it gives, here smaller than the window's own size
    // by more than the pixel a fractional scale may round away.
    auto resized = [&] {
        const QSize now = window_->size();
        return std::abs(now.width() - natural.width()) > 1 ||
               std::abs(now.height() - natural.height()) > 1;
    };
    if (expected == QStringLiteral("maximised"))
        QTRY_VERIFY_WITH_TIMEOUT(window_->isMaximized() && resized(), 10000);
    const auto report = settledReport();
    QCOMPARE(report.value(QStringLiteral("title")), QStringLiteral("Nolira"));
    // A shell finds the desktop entry, and with it the game's name and icon,
    // by the app_id: the entry's file name.
    QCOMPARE(report.value(QStringLiteral("app_id")),
             QFileInfo(QStringLiteral(NOLIRA_DESKTOP_ENTRY)).completeBaseName());

    auto* client = window_->findChild<QWidget*>(QStringLiteral("client"));
    auto* scroll = window_->findChild<QScrollArea*>(QStringLiteral("clientScroll"));
    const QRect surface = rectOf(report.value(QStringLiteral("surface")));
    const QRect area = rectOf(report.value(QStringLiteral("area")));
    qInfo("%s: the window %d x %d, %s, its view %d x %d of %d x %d; on the compositor: %s in %s",
          qPrintable(desktop_), window_->width(), window_->height(),
          window_->isMaximized() ? "maximised" : "not maximised", scroll->viewport()->width(),
          scroll->viewport()->height(), client->width(), client->height(),
          surface.isValid() ? qPrintable(text(surface)) : "no size told",
          area.isValid() ? qPrintable(text(area)) : "no room told");
    // Where a room of an odd number of the compositor's pixels has no whole
    // number of the program's, the program rounds up, by less than one of its
    // own pixels; its buttons must lie wholly inside all the same (below).
    const int rounding = qCeil(compositorPixels()) - 1;
    if (surface.isValid() && area.isValid())
        QVERIFY2(area.adjusted(-rounding, -rounding, rounding, rounding).contains(surface),
                 "the window does not lie whole in the room for windows");

    if (expected == QStringLiteral("natural")) {
        QVERIFY(!window_->isMaximized());
        QCOMPARE(scroll->viewport()->size(), QSize(1040, 567));
    } else {
        QVERIFY2(expected == QStringLiteral("maximised") || expected == QStringLiteral("tiled"),
                 "NOLIRA_EXPECT_WINDOW: maximised, natural or tiled");
    }
}

// The window's own corners, inside whatever frame it has, are on the screen:
// none of it lies beyond an edge or under a panel.
void DesktopTest::liesWholeOnTheScreen() {
    QVERIFY(window_ != nullptr);
    constexpr int kCorner = 8;
    struct Corner {
        const char* name;
        QPoint at;
        QRgb colour;
    };
    const Corner corners[] = {
        {"top-left", QPoint(0, 0), 0x20c0a0},
        {"bottom-right", QPoint(window_->width() - kCorner, window_->height() - kCorner), 0xa020c0},
    };
    // Gone again at the end, so as to cover no button.
    std::vector<std::unique_ptr<QWidget>> markers;
    for (const Corner& corner : corners) {
        const QRect area(corner.at, QSize(kCorner, kCorner));
        QWidget* marker =
            markers.emplace_back(paintedPatch(window_.get(), area, corner.colour)).get();
        marker->show();
        marker->raise();
    }
    bool shown = false;
    for (const Corner& corner : corners) {
        if (const auto seen = screenshotShows(QLatin1String(corner.name), corner.colour,
                                              QSize(kCorner, kCorner) * shotPixels())) {
            QVERIFY2(seen->isEmpty(), qPrintable(*seen));
            shown = true;
        }
    }
    if (!shown)
        QSKIP("no screenshot here: the compositor's own report of where the window lies was "
              "checked on opening");
}

void DesktopTest::everyButtonCanBeReached_data() {
    test::addMarkedButtonRows();
}

// Scrolled into view as a player would, each button lies whole on the
// screen: on the compositor's screenshot, or where it takes none, in the room
// it says it gives the window.
void DesktopTest::everyButtonCanBeReached() {
    QFETCH(QString, name);
    QFETCH(QRgb, colour);
    checkReachable(name, colour);
}

// The output takes another size while the game runs (NOLIRA_DESKTOP_RESIZE,
// WIDTHxHEIGHT): the compositor places the window anew, whole on it.
void DesktopTest::wholeAfterTheOutputChangesSize() {
    const QString size = qEnvironmentVariable("NOLIRA_DESKTOP_RESIZE");
    if (size.isEmpty())
        QSKIP("the output keeps its size in this row");
    QVERIFY(window_ != nullptr);
    const ToolRun resize = runTool({QStringLiteral("resize"), size});
    QVERIFY2(resize.status == 0, qPrintable(resize.err));
    const QStringList sides = size.split(QLatin1Char('x'));
    const QSize output(sides.value(0).toInt(), sides.value(1).toInt());
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->size() * compositorPixels(), output,
                              10000);
    label_ += QStringLiteral("-to-") + size;
    const auto report = settledReport();
    const QRect surface = rectOf(report.value(QStringLiteral("surface")));
    const QRect area = rectOf(report.value(QStringLiteral("area")));
    qInfo("%s at %s: the window %d x %d; on the compositor: %s in %s", qPrintable(desktop_),
          qPrintable(size), window_->width(), window_->height(), qPrintable(text(surface)),
          qPrintable(text(area)));
    QVERIFY2(surface.isValid() && area.isValid() && area.contains(surface),
             qPrintable(QStringLiteral("the window lies at %1, the room for windows is %2")
                            .arg(text(surface), text(area))));
    QVERIFY2(QRect(QPoint(), output).contains(area), qPrintable(text(area)));
}

void DesktopTest::everyButtonCanBeReachedAfterwards_data() {
    if (qEnvironmentVariable("NOLIRA_DESKTOP_RESIZE").isEmpty())
        QSKIP("the output keeps its size in this row");
    everyButtonCanBeReached_data();
}

void DesktopTest::everyButtonCanBeReachedAfterwards() {
    QFETCH(QString, name);
    QFETCH(QRgb, colour);
    checkReachable(name, colour);
}

void DesktopTest::checkReachable(const QString& name, QRgb colour) {
    QVERIFY(window_ != nullptr);
    auto* button = window_->findChild<QPushButton*>(name);
    auto* scroll = window_->findChild<QScrollArea*>(QStringLiteral("clientScroll"));
    scroll->ensureWidgetVisible(button, 0, 0);
    const QRect inView(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
    QVERIFY2(scroll->viewport()->rect().contains(inView), "no scrolling shows the button whole");

    const double factor = compositorPixels();
    // The screen itself, where the compositor takes screenshots: until the
    // scrolled view has reached it.
    if (const auto seen = screenshotShows(name, colour, button->size() * shotPixels())) {
        QVERIFY2(seen->isEmpty(), qPrintable(*seen));
        return;
    }

    // Else where the compositor says it put the window, and the room it has:
    // what it tells while it arranges (sway) a screenshot would overrule.
    const auto report = settledReport();
    const QRect surface = rectOf(report.value(QStringLiteral("surface")));
    const QRect area = rectOf(report.value(QStringLiteral("area")));
    const bool shown = surface.isValid() && area.isValid();
    if (shown) {
        // The surface starts at the frame the program draws itself, if any.
        const QMargins frame = window_->windowHandle()->frameMargins();
        const QRect inWindow(button->mapTo(window_.get(), QPoint(0, 0)) +
                                 QPoint(frame.left(), frame.top()),
                             button->size());
        const QRect placed = scaled(inWindow, factor).translated(surface.topLeft());
        QVERIFY2(
            area.contains(placed),
            qPrintable(
                QStringLiteral("%1 lies at %2, outside %3").arg(name, text(placed), text(area))));
    }
    QVERIFY2(shown, "the compositor tells neither where the window lies nor what it shows");
}

void DesktopTest::everyBoxOpensWhole_data() {
    if (qEnvironmentVariableIsEmpty("NOLIRA_DESKTOP_BOXES"))
        QSKIP("the boxes are not looked at in this row");
    QTest::addColumn<QString>("command"); // what opens it: a button or a menu item
    QTest::addColumn<QString>("title");
    QTest::newRow("About") << "mHelpAbout"
                           << "About \"Nolira\"";
    QTest::newRow("Source and copyright") << "mHelpCopyright"
                                          << "Source and copyright";
    QTest::newRow("the link box") << "mHelpWebsite"
                                  << "Nolira";
    // Solved first: the failed check after it ends its puzzle, the new one
    // takes another check.
    QTest::newRow("the verdict, solved") << "solve|btDone"
                                         << "Nolira";
    QTest::newRow("the verdict, not solved") << "mPuzzleNew|btDone"
                                             << "Nolira";
}

// Each box of the game opens whole on the screen, its title bar (which the
// toolkit draws here) included, and shows all of its text: on the screen of
// a phone too.
void DesktopTest::everyBoxOpensWhole() {
    QFETCH(QString, command);
    QFETCH(QString, title);
    QVERIFY(window_ != nullptr);
    const test::NoBoxLeftOpen noBoxLeft;
    for (const QString& step : command.split(QLatin1Char('|'))) {
        if (step == QStringLiteral("solve")) {
            // The generated solution, written as a player writes it.
            const Board& board = window_->board();
            for (int r = 0; r < board.size; ++r) {
                for (int c = 0; c <= board.size; ++c) {
                    if (board.fields[r][c].colour == Colour::Yellow)
                        continue;
                    QTest::mouseClick(
                        window_->findChild<QWidget*>(QStringLiteral("laGrid%1%2").arg(r).arg(c)),
                        Qt::LeftButton);
                    window_
                        ->findChild<QPushButton*>(QStringLiteral("bt%1").arg(board.solution[r][c]))
                        ->click();
                }
            }
        } else if (step.startsWith(QStringLiteral("bt"))) {
            window_->findChild<QPushButton*>(step)->click();
        } else {
            window_->findChild<QAction*>(step)->trigger();
        }
    }
    InformationBox* box = test::openBox();
    QVERIFY2(box != nullptr, "no box opened");
    QCOMPARE(box->windowTitle(), title);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // As large as what it lays out, once the toolkit knows whether it draws
    // the title bar: where it takes the title bar off the box, the text runs
    // over OK.
    QTRY_VERIFY2(box->size() == box->sizeHint(),
                 qPrintable(QStringLiteral("the box is %1 x %2, its layout %3 x %4")
                                .arg(box->width())
                                .arg(box->height())
                                .arg(box->sizeHint().width())
                                .arg(box->sizeHint().height())));
    QVERIFY2(test::showsAllOf(test::boxText(box)), "the box cuts its text");

    // Its size, with the frame the toolkit draws, within the screen's.
    const QScreen* screen = box->screen();
    const QMargins frame = box->windowHandle()->frameMargins();
    const QSize whole = box->size().grownBy(frame);
    qInfo("%s: %d x %d with its frame (%d, %d, %d, %d), on a screen of %d x %d", qPrintable(title),
          whole.width(), whole.height(), frame.left(), frame.top(), frame.right(), frame.bottom(),
          screen->availableSize().width(), screen->availableSize().height());
    QVERIFY2(whole.width() <= screen->availableSize().width() &&
                 whole.height() <= screen->availableSize().height(),
             qPrintable(QStringLiteral("the box is %1 x %2 with its frame, on a screen of %3 x %4")
                            .arg(whole.width())
                            .arg(whole.height())
                            .arg(screen->availableSize().width())
                            .arg(screen->availableSize().height())));

    // On the screen itself: its corners, the title bar beyond the top one,
    // and OK whole, each marked in a colour no marked button of the window
    // behind has.
    constexpr int kCorner = 8;
    QWidget* topLeft = paintedPatch(box, QRect(0, 0, kCorner, kCorner), 0x20c0a0);
    QWidget* bottomRight = paintedPatch(
        box, QRect(box->width() - kCorner, box->height() - kCorner, kCorner, kCorner), 0xa020c0);
    QWidget* ok = paintedPatch(box->okButton(), box->okButton()->rect(), 0xc0c020);
    for (QWidget* patch : {topLeft, bottomRight, ok}) {
        patch->show();
        patch->raise();
    }
    const double pixels = shotPixels();
    const QSize corner = QSize(kCorner, kCorner) * pixels;
    const auto first = foundOnScreenshot(title + QStringLiteral("-top-left"), 0x20c0a0, corner);
    if (!first)
        return; // no screenshots here: the size was checked above
    QVERIFY2(first->isValid(), "the box's top left corner is not on the screen");
    QVERIFY2(first->left() >= frame.left() * pixels && first->top() >= frame.top() * pixels,
             qPrintable(QStringLiteral("the box's frame begins above or left of the screen: its "
                                       "corner is at %1, %2 below a title bar %3 tall")
                            .arg(first->left())
                            .arg(first->top())
                            .arg(frame.top() * pixels)));
    const auto last = foundOnScreenshot(title + QStringLiteral("-bottom-right"), 0xa020c0, corner);
    QVERIFY2(last && last->isValid(), "the box's bottom right corner is not on the screen");
    const auto okShown = foundOnScreenshot(title + QStringLiteral("-ok"), 0xc0c020,
                                           box->okButton()->size() * pixels);
    QVERIFY2(okShown && okShown->isValid(), "OK is not whole on the screen");
    box->okButton()->click();
}

std::optional<QRect> DesktopTest::foundOnScreenshot(const QString& name, QRgb colour, QSize size) {
    const auto seen = screenshotShows(name, colour, size);
    if (!seen)
        return std::nullopt;
    if (!seen->isEmpty()) {
        qWarning("%s", qPrintable(*seen));
        return QRect();
    }
    return lastFound_;
}

// The compositor's close, by its own means, ends the program as its close
// box does, with status 0. Where it has none from outside (weston), the
// close goes the way its close request takes in the toolkit.
void DesktopTest::closesWhenTheCompositorClosesIt() {
    QVERIFY(window_ != nullptr);
    const ToolRun close = runTool({QStringLiteral("close")});
    if (close.status == kUnsupported) {
        qInfo("%s cannot close a window from outside: closed as its close request would",
              qPrintable(desktop_));
        QTimer::singleShot(0, window_.get(), [this] { window_->windowHandle()->close(); });
    } else {
        QVERIFY2(close.status == 0, qPrintable(close.err));
    }
    QCOMPARE(test::execWithin(std::chrono::seconds(10)), std::optional(0));
    QVERIFY(!window_->isVisible());
}

int main(int argc, char* argv[]) {
    if (nolira::test::saidItNeedsItsRunner())
        return 1;
    QApplication app(argc, argv);
    // The test, and with it its folder of screenshots, goes before the run
    // ends: finishRun() leaves by _Exit, which destroys nothing.
    int status = 0;
    {
        DesktopTest test;
        status = nolira::test::toldHowToRunAlone(QTest::qExec(&test, argc, argv));
    }
    return finishRun(status);
}

#include "test_desktops.moc"
