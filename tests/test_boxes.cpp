#include "application.h"
#include "desktop.h"
#include "message_boxes.h"

#include <QClipboard>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace nolira;

namespace {

const QString kAbout = QStringLiteral(
    "Logic game: Nolira.\r\nFill the grid fields with numbers from 1 to N or 0, according to "
    "the Nolira game rules.\r\n\r\nVersion 1.0, September 2020.\r\nSee also: Source and "
    "copyright.");
const QString kAddress = QStringLiteral("http://www.example.org/nolira");
const QString kLinkBox = QStringLiteral("The web page could not be opened. Perhaps no web "
                                        "browser is installed.\r\n\r\nIts address, to copy into "
                                        "a browser:\r\n") +
                         kAddress;

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// A shown window on `screen`, for a box to open over.
struct Parent {
    explicit Parent(QScreen* screen) {
        widget.setScreen(screen);
        widget.setGeometry(
            QRect(screen->availableGeometry().topLeft() + QPoint(20, 20), QSize(300, 200)));
        widget.show();
        // Active before the box opens, so that the box takes over from it.
        if (!QTest::qWaitForWindowActive(&widget))
            qFatal("the parent window was never active");
    }
    QWidget widget;
};

} // namespace

// The real information boxes of the desktop seam, on screens of their own
// (the screens of this suite's offscreen configuration, side by side).
class BoxesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void linesStayWholeWhereTheyFit_data();
    void linesStayWholeWhereTheyFit();
    void theKeyboardCopiesTheAddress_data();
    void theKeyboardCopiesTheAddress();
    void everyWayOfClosingIsHeard_data();
    void everyWayOfClosingIsHeard();
    void tabVisitsTheTextAndOk();
};

void BoxesTest::initTestCase() {
    setUpApplication();
    QCOMPARE(QGuiApplication::screens().size(), 6);
}

void BoxesTest::cleanup() {
    // Whatever a failing test left open would block the next one.
    const test::NoBoxLeftOpen noBoxLeft;
}

void BoxesTest::linesStayWholeWhereTheyFit_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines"); // as shown; 0: more than the text has
    for (const char* screen : {"1920x1080", "1600x1000", "1280x720", "1024x768", "800x600"})
        QTest::newRow(
            qPrintable(QStringLiteral("About, %1: its five lines").arg(QLatin1String(screen))))
            << screen << kAbout << 5;
    QTest::newRow("About, 640x480: too narrow, its lines wrap") << "640x480" << kAbout << 0;
    QTest::newRow("the link box, 1024x768: its four lines") << "1024x768" << kLinkBox << 4;
    // The licence note is one long paragraph: it wraps, even on a wide screen.
    QTest::newRow("a paragraph, 1920x1080: wraps")
        << "1920x1080" << QString(QStringLiteral("A paragraph of many words. ").repeated(20)) << 0;
}

// A box keeps each line of its text whole wherever the screen has room for
// the box so widened, whole on the screen; else it wraps, and stays on it.
void BoxesTest::linesStayWholeWhereTheyFit() {
    QFETCH(QString, screen);
    QFETCH(QString, text);
    QFETCH(int, lines);
    QScreen* target = screenNamed(screen);
    QVERIFY2(target != nullptr, qPrintable(screen));
    Parent parent(target);
    bool closed = false;
    SystemDesktop().showInformation(&parent.widget, QStringLiteral("Nolira"), text,
                                    [&] { closed = true; });
    QMessageBox* box = test::openBox();
    QVERIFY(box != nullptr);
    QCOMPARE(box->screen(), target);
    QLabel* label = test::boxText(box);
    QVERIFY(label != nullptr);
    const int shown = test::linesShown(label);
    if (lines > 0)
        QCOMPARE(shown, lines);
    else
        QVERIFY2(shown > text.count(QStringLiteral("\r\n")) + 1,
                 qPrintable(QStringLiteral("%1 lines").arg(shown)));
    QVERIFY2(target->availableGeometry().contains(box->frameGeometry()),
             qPrintable(QStringLiteral("the box lies at %1,%2 %3 x %4")
                            .arg(box->frameGeometry().x())
                            .arg(box->frameGeometry().y())
                            .arg(box->frameGeometry().width())
                            .arg(box->frameGeometry().height())));
    // Nothing of the text is cut off.
    QVERIFY(label->width() >= label->minimumSizeHint().width());

    box->button(QMessageBox::Ok)->click();
    QVERIFY(closed);
}

void BoxesTest::theKeyboardCopiesTheAddress_data() {
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("copied");
    QTest::newRow("Ctrl+A, Ctrl+C: the whole text, the address in it")
        << QList<QKeyCombination>{Qt::ControlModifier | Qt::Key_A, Qt::ControlModifier | Qt::Key_C}
        << QString(kLinkBox).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTest::newRow("Ctrl+End, Shift+Home, Ctrl+C: the address alone")
        << QList<QKeyCombination>{Qt::ControlModifier | Qt::Key_End,
                                  Qt::ShiftModifier | Qt::Key_Home, Qt::ControlModifier | Qt::Key_C}
        << kAddress;
}

// In the box of a link that cannot open, the keys reach the text: a player
// without a mouse can copy the address.
void BoxesTest::theKeyboardCopiesTheAddress() {
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, copied);
    Parent parent(QGuiApplication::primaryScreen());
    QGuiApplication::clipboard()->clear();
    SystemDesktop().showCopyableInformation(&parent.widget, QStringLiteral("Nolira"), kLinkBox, {});
    QMessageBox* box = test::openBox();
    QVERIFY(box != nullptr);
    // The box takes over from its parent as the active window.
    QTRY_COMPARE(QApplication::activeWindow(), box);
    for (const QKeyCombination& key : keys)
        QTest::keyClick(box->windowHandle(), key.key(), key.keyboardModifiers());
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(test::openBox(), box);
}

void BoxesTest::everyWayOfClosingIsHeard_data() {
    QTest::addColumn<bool>("copyable");
    QTest::addColumn<int>("key"); // 0: the close button of its title bar
    QTest::addColumn<int>("modifiers");
    QTest::newRow("the link box, Return") << true << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("the link box, Enter") << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("the link box, Escape") << true << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("a box to read, Return") << false << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("a box to read, its close button") << false << 0 << int(Qt::NoModifier);
}

// OK is the default button wherever the focus is, and however the box is
// closed, what was left to do runs then: the check's buttons wait for it.
void BoxesTest::everyWayOfClosingIsHeard() {
    QFETCH(bool, copyable);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Parent parent(QGuiApplication::primaryScreen());
    int closed = 0;
    auto then = [&] { ++closed; };
    SystemDesktop desktop;
    if (copyable)
        desktop.showCopyableInformation(&parent.widget, QStringLiteral("Nolira"), kLinkBox, then);
    else
        desktop.showInformation(&parent.widget, QStringLiteral("Nolira"), kAbout, then);
    QMessageBox* box = test::openBox();
    QVERIFY(box != nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), box);
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
    QCOMPARE(QApplication::focusWidget(),
             copyable ? static_cast<QWidget*>(test::boxText(box)) : box->button(QMessageBox::Ok));
    QCOMPARE(closed, 0);
    if (key != 0)
        QTest::keyClick(box->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    else
        box->close();
    QCOMPARE(closed, 1);
    QCOMPARE(test::openBox(), nullptr);
}

void BoxesTest::tabVisitsTheTextAndOk() {
    Parent parent(QGuiApplication::primaryScreen());
    SystemDesktop().showCopyableInformation(&parent.widget, QStringLiteral("Nolira"), kLinkBox, {});
    QMessageBox* box = test::openBox();
    QVERIFY(box != nullptr);
    // The box takes over from its parent as the active window.
    QTRY_COMPARE(QApplication::activeWindow(), box);
    QWidget* text = test::boxText(box);
    QWidget* ok = box->button(QMessageBox::Ok);
    QCOMPARE(QApplication::focusWidget(), text);
    QTest::keyClick(box->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(box->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text);
}

QTEST_MAIN(BoxesTest)
#include "test_boxes.moc"
