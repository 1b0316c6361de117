// The game's own colours under any theme: the fields, their digits and the
// memos' cream, text and frame, read from the window's pixels under every
// style with a light or dark palette, a dark style sheet, or both.
#include "application.h"
#include "board_on_screen.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

using namespace nolira;
using test::WindowFixture;

namespace {

QPalette darkPalette() {
    QPalette p;
    const QColor window(32, 32, 32), base(48, 48, 48), light(235, 235, 235);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, light);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, light);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, light);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

} // namespace

class ThemesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void readableOnEveryTheme_data();
    void readableOnEveryTheme();
};

void ThemesTest::initTestCase() {
    setUpApplication();
}

void ThemesTest::cleanup() {
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

void ThemesTest::readableOnEveryTheme_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("theme");
    for (const QString& style : QStyleFactory::keys())
        for (const char* theme : {"light", "dark palette", "dark style sheet", "both"})
            QTest::newRow(qPrintable(style + QStringLiteral(", ") + QLatin1String(theme)))
                << style << QString::fromLatin1(theme);
}

// The fields' colours, the digits on them, the memos' cream, the text on it
// and their frames are the game's own, whatever the desktop's style, palette
// and style sheet (as -stylesheet gives one, set before the window is made):
// read from the window's pixels.
void ThemesTest::readableOnEveryTheme() {
    QFETCH(QString, style);
    QFETCH(QString, theme);
    QApplication::setStyle(QStyleFactory::create(style));
    if (theme == QStringLiteral("dark palette") || theme == QStringLiteral("both"))
        QApplication::setPalette(darkPalette());
    if (theme == QStringLiteral("dark style sheet") || theme == QStringLiteral("both"))
        qApp->setStyleSheet(
            QStringLiteral("QWidget { background-color: #202020; color: #e0e0e0 }"));
    WindowFixture f(3);
    // Every colour a field can have: a digit, a red mark, hints and sums.
    f.clickField(0, f.openColumn(0));
    f.press(QStringLiteral("bt2"));
    f.clickField(1, f.openColumn(1));
    test::BoardOnScreen screen(f.window);
    // Rows 0 to 4 of the 4 x 5 puzzle. (Under some styles the menu bar ends
    // up a pixel taller than it asks to be, and a scroll bar then covers row
    // 5, which is hidden here.)
    auto activeRows = [](const QString& shown) {
        return shown.section(QStringLiteral(" | "), 0, 0).section(QStringLiteral(" / "), 0, 4);
    };
    QCOMPARE(activeRows(screen.read()), activeRows(test::shownText(f.board())));

    const QImage image = f.window.grab().toImage();
    const std::optional<Cell> hint = test::firstField(f.board(), Colour::Yellow);
    QVERIFY2(hint, "a puzzle has hints in all rows but one");
    QWidget* digit = f.child(QStringLiteral("laGrid%1%2").arg(hint->row).arg(hint->col));
    // Inside the shape's black outline, which runs down both sides of the text.
    const QRect digitRect =
        QRect(digit->mapTo(&f.window, QPoint(0, 0)), digit->size()).adjusted(2, 0, -2, 0);
    QVERIFY2(test::darkest(image, digitRect) < 60, "the hint's 0 is not dark");
    QCOMPARE(image.pixelColor(digitRect.topLeft() + QPoint(3, 3)), test::lookOf(Colour::Yellow));

    for (const char* name : {"edRules", "edHelp"}) {
        auto* memo = f.child<QPlainTextEdit>(QLatin1String(name));
        const QPoint corner = memo->mapTo(&f.window, QPoint(0, 0));
        const QRect firstLine(corner + QPoint(4, 4), QSize(150, 22));
        QVERIFY2(test::darkest(image, firstLine) < 60, name);
        // Right of the first line, and at the bottom, the memo shows its cream.
        for (const QPoint& p : {QPoint(memo->width() - 20, 12), QPoint(20, memo->height() - 6)})
            QCOMPARE(image.pixelColor(corner + p), QColor(255, 251, 240));
        // Its frame is a black line: on the left and along the bottom.
        for (const QPoint& p :
             {QPoint(0, memo->height() / 2), QPoint(memo->width() / 2, memo->height() - 1)})
            QCOMPARE(image.pixelColor(corner + p), QColor(0, 0, 0));
    }
}

NOLIRA_TEST_MAIN(ThemesTest)
#include "test_themes.moc"
