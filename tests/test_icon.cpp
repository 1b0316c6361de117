// The program's icon: every size it is drawn at, each from its own file.
#include "icon.h"

#include <QtTest>

using namespace nolira;

class IconTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programIconHasEverySize();
};

void IconTest::programIconHasEverySize() {
    const QIcon icon = programIcon();
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64),
                           QSize(128, 128), QSize(256, 256)}));
    for (int size : {16, 32, 48, 64, 128, 256})
        QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
}

QTEST_MAIN(IconTest)
#include "test_icon.moc"
