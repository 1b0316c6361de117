#include "application.h"
#include "icon.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QApplication>
#include <QMenuBar>
#include <QtTest>

using namespace nolira;

// Run with QT_SCALE_FACTOR=2: the window renders at twice the pixels, drawn
// at that resolution rather than scaled up.
class HiDpiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void rendersAtTwiceThePixels();
    void iconHasTheDevicePixels();
};

void HiDpiTest::initTestCase() {
    QVERIFY2(qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2"),
             "run with QT_SCALE_FACTOR=2");
    setUpApplication();
}

void HiDpiTest::rendersAtTwiceThePixels() {
    test::WindowFixture f(6);
    QCOMPARE(f.client()->size(), QSize(1040, 567));                             // logical pixels
    QCOMPARE(f.window.size(), QSize(1040, 567 + f.window.menuBar()->height())); // no scrolling
    const QPixmap pixmap = f.window.grab();
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    QCOMPARE(pixmap.size(), f.window.size() * 2);
    const QImage image = pixmap.toImage();

    // The outline of field (0, 0): two device pixels of black, then the
    // brush colour at once, with nothing blurred between.
    QWidget* shape = f.child(QStringLiteral("shGrid00"));
    const QPoint corner = shape->mapTo(&f.window, QPoint(0, 0)) * 2;
    const int y = corner.y() + 60; // halfway down
    QCOMPARE(image.pixelColor(corner.x(), y), QColor(Qt::black));
    QCOMPARE(image.pixelColor(corner.x() + 1, y), QColor(Qt::black));
    const QColor inside = image.pixelColor(corner.x() + 2, y);
    QVERIFY(inside == QColor(Qt::white) || inside == QColor(255, 255, 0));

    // A digit drawn at twice the size has edges finer than a 2 x 2 block: an
    // image scaled up from one pixel per point would have none.
    const std::optional<Cell> hint = test::firstField(f.board(), Colour::Yellow);
    QVERIFY2(hint, "a puzzle has hints in all rows but one");
    QWidget* label = f.child(QStringLiteral("laGrid%1%2").arg(hint->row).arg(hint->col));
    // Inside the shape's outline, which runs down both sides of the text.
    const QRect rect(label->mapTo(&f.window, QPoint(2, 0)) * 2, (label->size() - QSize(4, 0)) * 2);
    int glyphBlocks = 0, finerBlocks = 0, top = rect.bottom(), bottom = rect.top();
    for (int by = rect.top(); by + 1 <= rect.bottom(); by += 2) {
        for (int bx = rect.left(); bx + 1 <= rect.right(); bx += 2) {
            const QRgb p[4] = {image.pixel(bx, by), image.pixel(bx + 1, by),
                               image.pixel(bx, by + 1), image.pixel(bx + 1, by + 1)};
            const bool glyph = std::any_of(p, p + 4, [](QRgb v) { return qGray(v) < 128; });
            if (!glyph)
                continue;
            ++glyphBlocks;
            finerBlocks += p[0] != p[1] || p[1] != p[2] || p[2] != p[3];
            top = std::min(top, by);
            bottom = std::max(bottom, by + 1);
        }
    }
    QVERIFY(glyphBlocks > 0);
    QVERIFY2(finerBlocks * 5 > glyphBlocks,
             qPrintable(QStringLiteral("%1 of %2 blocks").arg(finerBlocks).arg(glyphBlocks)));
    // A 25 pixel face gives a "0" some 18 points high: 36 device pixels.
    QVERIFY2(bottom - top > 28 && bottom - top < 46, qPrintable(QString::number(bottom - top)));
}

void HiDpiTest::iconHasTheDevicePixels() {
    const QIcon icon = programIcon();
    const QPixmap pixmap = icon.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(pixmap.size(), QSize(64, 64));
    // Drawn from the 64 pixel image, not scaled up from the 32.
    QImage shown = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    shown.setDevicePixelRatio(1);
    QCOMPARE(
        shown,
        QImage(QStringLiteral(":/icons/nolira-64.png")).convertToFormat(QImage::Format_ARGB32));
}

NOLIRA_TEST_MAIN(HiDpiTest)
#include "test_hidpi.moc"
