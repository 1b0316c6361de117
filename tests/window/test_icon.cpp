// The program's icon: every size it is drawn at, each from its own file, as
// Qt's own icon engine would draw it from the same files; and it reaches the
// windows only once the first of them has been drawn.
#include "application.h"
#include "icon.h"
#include "test_main.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>
#include <QWidget>
#include <QWindow>

using namespace nolira;

namespace {

// The same six files in Qt's own engine, which decodes and keeps them all.
QIcon qtsOwnIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/nolira-%1.png").arg(size), QSize(size, size));
    return icon;
}

// Notes whether the application had a window icon when it was first painted.
class Canvas final : public QWidget {
public:
    bool painted = false;
    bool iconAtFirstPaint = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!painted)
            iconAtFirstPaint = !QApplication::windowIcon().isNull();
        painted = true;
    }
};

} // namespace

class IconTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programIconHasEverySize();
    void drawnAsQtsOwnEngineDraws_data();
    void drawnAsQtsOwnEngineDraws();
    void givenOnceTheFirstWindowIsDrawn();
};

void IconTest::programIconHasEverySize() {
    const QIcon icon = programIcon();
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64),
                           QSize(128, 128), QSize(256, 256)}));
    for (int size : {16, 32, 48, 64, 128, 256})
        QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
}

void IconTest::drawnAsQtsOwnEngineDraws_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QIcon::Mode>("mode");
    QTest::newRow("a size of its own") << QSize(48, 48) << 1.0 << QIcon::Normal;
    QTest::newRow("a pixel above a size of its own: the next, scaled down")
        << QSize(33, 33) << 1.0 << QIcon::Normal;
    QTest::newRow("a pixel below a size of its own: that one, scaled down")
        << QSize(63, 63) << 1.0 << QIcon::Normal;
    QTest::newRow("the largest size of its own") << QSize(256, 256) << 1.0 << QIcon::Normal;
    QTest::newRow("between two sizes: the larger, scaled down")
        << QSize(40, 40) << 1.0 << QIcon::Normal;
    QTest::newRow("below the smallest") << QSize(10, 10) << 1.0 << QIcon::Normal;
    QTest::newRow("above the largest: not scaled up") << QSize(300, 300) << 1.0 << QIcon::Normal;
    QTest::newRow("not square") << QSize(64, 20) << 1.0 << QIcon::Normal;
    QTest::newRow("twice the device pixels") << QSize(24, 24) << 2.0 << QIcon::Normal;
    QTest::newRow("a pixel and a half") << QSize(32, 32) << 1.5 << QIcon::Normal;
    QTest::newRow("disabled") << QSize(32, 32) << 1.0 << QIcon::Disabled;
    QTest::newRow("selected, between sizes") << QSize(100, 100) << 1.0 << QIcon::Selected;
    QTest::newRow("active") << QSize(16, 16) << 1.0 << QIcon::Active;
}

// Reads each image only when asked for, yet chooses, scales and shades it as
// Qt's own engine does, for every way a window or a style asks for one.
void IconTest::drawnAsQtsOwnEngineDraws() {
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QIcon::Mode, mode);
    const QIcon mine = programIcon();
    const QIcon qts = qtsOwnIcon();

    QCOMPARE(mine.availableSizes(mode), qts.availableSizes(mode));
    QCOMPARE(mine.actualSize(size, mode), qts.actualSize(size, mode));
    const QPixmap shown = mine.pixmap(size, ratio, mode);
    const QPixmap expected = qts.pixmap(size, ratio, mode);
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(shown.toImage(), expected.toImage());

    // Painted into a rectangle, as a style draws an icon.
    auto painted = [&](const QIcon& icon) {
        QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode);
        return image;
    };
    QCOMPARE(painted(mine), painted(qts));
}

// Handing the icon to the window system takes a few milliseconds on X11; the
// first window's first picture does not wait for it.
void IconTest::givenOnceTheFirstWindowIsDrawn() {
    setUpApplication();
    QVERIFY(QApplication::windowIcon().isNull());
    // An expose event of a window that is not on the screen brings none.
    QWindow notShown;
    QExposeEvent unexposed{QRegion()};
    QCoreApplication::sendEvent(&notShown, &unexposed);
    QCoreApplication::processEvents();
    QVERIFY(QApplication::windowIcon().isNull());
    Canvas window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.painted);
    QVERIFY2(!window.iconAtFirstPaint, "the icon came before the window's first picture");
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(window.windowIcon().availableSizes(), qtsOwnIcon().availableSizes());
}

NOLIRA_TEST_MAIN(IconTest)
#include "test_icon.moc"
