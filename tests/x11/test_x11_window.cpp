// What the game's window hands the X server, read back from the server by
// xwininfo and xprop, as a window manager or a task bar reads it: the built
// binary on the test's own X server (harness/under-x).
#include "game_process.h"
#include "test_main.h"
#include "x_server.h"

#include <memory>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QtTest>

namespace {

using nolira::test::windowProperty;

// _NET_WM_ICON: for each icon its width, its height, then its pixels as
// ARGB, row by row.
QHash<int, QImage> iconsOf(const QString& values) {
    QList<quint32> numbers;
    for (const QString& value : values.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers.append(value.trimmed().toUInt());
    QHash<int, QImage> icons;
    qsizetype at = 0;
    while (at + 2 <= numbers.size()) {
        const int width = int(numbers[at]), height = int(numbers[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || at + qsizetype(width) * height > numbers.size())
            return {};
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, numbers[at++]);
        icons.insert(width, image);
    }
    return icons;
}

// The window's icons, waited for: the game hands its icon over just after
// the window's first picture, a moment after the window is mapped.
QHash<int, QImage> iconsOfWindow(const QString& window) {
    const QDeadlineTimer deadline(10000);
    for (;;) {
        QHash<int, QImage> icons = iconsOf(windowProperty(window, "_NET_WM_ICON", "32c"));
        if (!icons.isEmpty() || deadline.hasExpired())
            return icons;
        QTest::qSleep(50);
    }
}

} // namespace

class X11WindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void namedAsTheGameAndItsEntry();
    void iconInEverySizeOfItsFiles_data();
    void iconInEverySizeOfItsFiles();

private:
    std::unique_ptr<nolira::test::GameProcess> game_;
    QString window_;
};

void X11WindowTest::initTestCase() {
    QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run under an X server (harness/under-x)");
    QVERIFY2(QFileInfo(QStringLiteral(NOLIRA_DESKTOP_ENTRY)).isFile(), NOLIRA_DESKTOP_ENTRY);
    QProcessEnvironment env = nolira::test::gameEnvironment(true);
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    game_ = std::make_unique<nolira::test::GameProcess>(QStringList(), env);
    QVERIFY(game_->started());
    const std::optional<nolira::test::GameWindow> window = game_->waitForWindow(10000);
    QVERIFY2(window && window->title == QStringLiteral("Nolira"),
             "the game mapped no window of class \"nolira\" titled \"Nolira\"");
    window_ = window->id;
}

void X11WindowTest::cleanupTestCase() {
    game_.reset();
}

// The game's title, in both the old and the UTF-8 property, and the class
// that ties the window to its desktop entry (StartupWMClass).
void X11WindowTest::namedAsTheGameAndItsEntry() {
    QCOMPARE(windowProperty(window_, "WM_NAME"), QStringLiteral("\"Nolira\""));
    QCOMPARE(windowProperty(window_, "_NET_WM_NAME"), QStringLiteral("\"Nolira\""));
    QFile entry(QStringLiteral(NOLIRA_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    static const QRegularExpression key(QStringLiteral("^StartupWMClass=(.+)$"),
                                        QRegularExpression::MultilineOption);
    const QString wmClass = key.match(QString::fromUtf8(entry.readAll())).captured(1);
    QVERIFY2(!wmClass.isEmpty(), "the desktop entry names no StartupWMClass");
    // Instance and class; a shell matches the entry by the class.
    const QStringList names = windowProperty(window_, "WM_CLASS").split(QStringLiteral(", "));
    QCOMPARE(names.size(), 2);
    QCOMPARE(names[1], QLatin1Char('"') + wmClass + QLatin1Char('"'));
}

void X11WindowTest::iconInEverySizeOfItsFiles_data() {
    QTest::addColumn<QString>("file");
    const QDir icons(QStringLiteral(NOLIRA_ICON_DIR));
    const QStringList files = icons.entryList({QStringLiteral("*.png")}, QDir::Files);
    QVERIFY2(!files.isEmpty(), NOLIRA_ICON_DIR);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << icons.filePath(file);
}

// Each icon file's image, pixel for pixel, at its own size: what a task bar
// or a switcher shows at that size.
void X11WindowTest::iconInEverySizeOfItsFiles() {
    QFETCH(QString, file);
    const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!expected.isNull());
    const QHash<int, QImage> icons = iconsOfWindow(window_);
    QVERIFY2(!icons.isEmpty(), "the window has no readable _NET_WM_ICON within 10 s");
    QList<int> sizes = icons.keys();
    std::sort(sizes.begin(), sizes.end());
    QStringList told;
    for (int size : sizes)
        told << QString::number(size);
    QVERIFY2(icons.contains(expected.width()),
             qPrintable(QStringLiteral("no %1 px icon; the window's sizes: %2")
                            .arg(expected.width())
                            .arg(told.join(QLatin1Char(' ')))));
    const QImage& shown = icons[expected.width()];
    QCOMPARE(shown.size(), expected.size());
    // The toolkit hands the icon on from premultiplied pixels, so a
    // translucent pixel's colour comes back rounded; premultiplied, the two
    // agree to the bit.
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

NOLIRA_TEST_GUILESS_MAIN(X11WindowTest)
#include "test_x11_window.moc"
