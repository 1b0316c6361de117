#include "application.h"
#include "desktop.h"
#include "links.h"
#include "message_boxes.h"
#include "test_main.h"
#include "texts.h"

#include <QClipboard>
#include <QFont>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextBrowser>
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

// Opens the box with a text to copy, or the one to read alone.
void openInformation(QWidget* parent, bool copyable, const QString& text,
                     Desktop::Closed closed = {}) {
    SystemDesktop desktop;
    if (copyable)
        desktop.showCopyableInformation(parent, QStringLiteral("Nolira"), text, std::move(closed));
    else
        desktop.showInformation(parent, QStringLiteral("Nolira"), text, std::move(closed));
}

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
    void everyBoxFitsAPhonesScreen_data();
    void everyBoxFitsAPhonesScreen();
    void theIconBesideTheTextAndOkBelow_data();
    void theIconBesideTheTextAndOkBelow();
    void aParagraphWrapsAtHalfTheScreen_data();
    void aParagraphWrapsAtHalfTheScreen();
    void linesStayWholeAsTheBoxLaysItselfOutAgain_data();
    void linesStayWholeAsTheBoxLaysItselfOutAgain();
    void textsStayPlain_data();
    void textsStayPlain();
    void theKeyboardCopiesTheAddress_data();
    void theKeyboardCopiesTheAddress();
    void everyWayOfClosingIsHeard_data();
    void everyWayOfClosingIsHeard();
    void tabVisitsTheTextAndOk();
};

void BoxesTest::initTestCase() {
    setUpApplication();
    QCOMPARE(QGuiApplication::screens().size(), 7);
}

void BoxesTest::cleanup() {
    // Whatever a failing test left open would block the next one.
    const test::NoBoxLeftOpen noBoxLeft;
}

void BoxesTest::linesStayWholeWhereTheyFit_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("copyable");
    QTest::addColumn<int>("lines"); // as shown; 0: more than the text has
    for (const char* screen : {"1920x1080", "1600x1000", "1280x720", "1024x768", "800x600"})
        QTest::newRow(
            qPrintable(QStringLiteral("About, %1: its five lines").arg(QLatin1String(screen))))
            << screen << kAbout << false << 5;
    QTest::newRow("About, 640x480: too narrow, its lines wrap")
        << "640x480" << kAbout << false << 0;
    QTest::newRow("the link box, 1024x768: its four lines") << "1024x768" << kLinkBox << false << 4;
    // The licence note is one long paragraph: it wraps, even on a wide screen.
    QTest::newRow("a paragraph, 1920x1080: wraps")
        << "1920x1080" << QString(QStringLiteral("A paragraph of many words. ").repeated(20))
        << false << 0;
    // The text to copy is a widget of another kind, sized by the same rule.
    QTest::newRow("the link box to copy, 1024x768: its four lines")
        << "1024x768" << kLinkBox << true << 4;
    QTest::newRow("the link box to copy, 640x480: too narrow, its lines wrap")
        << "640x480" << kLinkBox << true << 0;
}

// A box keeps each line of its text whole wherever the screen has room for
// the box so widened, whole on the screen; else it wraps, and stays on it.
void BoxesTest::linesStayWholeWhereTheyFit() {
    QFETCH(QString, screen);
    QFETCH(QString, text);
    QFETCH(bool, copyable);
    QFETCH(int, lines);
    QScreen* target = screenNamed(screen);
    QVERIFY2(target != nullptr, qPrintable(screen));
    Parent parent(target);
    bool closed = false;
    openInformation(&parent.widget, copyable, text, [&] { closed = true; });
    InformationBox* box = test::openBox();
    QVERIFY(box != nullptr);
    QCOMPARE(box->screen(), target);
    QWidget* shownText = test::boxText(box);
    QVERIFY(shownText != nullptr);
    const int shown = test::linesShown(shownText);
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
    QVERIFY(test::showsAllOf(shownText));

    box->okButton()->click();
    QVERIFY(closed);
}

void BoxesTest::everyBoxFitsAPhonesScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("copyable");
    QTest::newRow("About") << text(texts::kAbout) << false;
    QTest::newRow("Source and copyright")
        << text(texts::kCopyright).arg(text(links::kWebsiteHome), text(links::kInventorPage))
        << false;
    QTest::newRow("the link box") << text(texts::kLinkNotOpened).arg(kAddress) << true;
    QTest::newRow("the check's verdict") << text(texts::kNotSolved) << false;
}

// On a phone's screen, 360 x 720, each box of the game lies whole, frame and
// all, with all of its text shown.
void BoxesTest::everyBoxFitsAPhonesScreen() {
    QFETCH(QString, text);
    QFETCH(bool, copyable);
    QScreen* phone = screenNamed(QStringLiteral("360x720"));
    QVERIFY(phone != nullptr);
    Parent parent(phone);
    openInformation(&parent.widget, copyable, text);
    InformationBox* box = test::openBox();
    QVERIFY(box != nullptr);
    QCOMPARE(box->screen(), phone);
    const QRect frame = box->frameGeometry();
    QVERIFY2(phone->availableGeometry().contains(frame),
             qPrintable(QStringLiteral("the box lies at %1,%2 %3 x %4")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())));
    QVERIFY(test::showsAllOf(test::boxText(box)));
    box->okButton()->click();
}

void BoxesTest::theIconBesideTheTextAndOkBelow_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("copyable");
    QTest::newRow("About") << kAbout << false;
    QTest::newRow("the link box to copy") << kLinkBox << true;
}

// As Qt's message boxes lay one out: the icon at the top left, the text to
// its right with every line starting at the same left edge, OK below both.
void BoxesTest::theIconBesideTheTextAndOkBelow() {
    QFETCH(QString, text);
    QFETCH(bool, copyable);
    QScreen* target = screenNamed(QStringLiteral("1024x768"));
    QVERIFY(target != nullptr);
    Parent parent(target);
    openInformation(&parent.widget, copyable, text);
    InformationBox* box = test::openBox();
    QVERIFY(box != nullptr);
    auto* icon = box->findChild<QLabel*>(QStringLiteral("boxIcon"));
    QWidget* shownText = test::boxText(box);
    QVERIFY(icon != nullptr && shownText != nullptr);
    const QRect iconPlace = icon->geometry();
    const QRect textPlace = shownText->geometry();
    const QRect okPlace(box->okButton()->mapTo(box, QPoint(0, 0)), box->okButton()->size());
    QVERIFY(!icon->pixmap().isNull());
    QVERIFY2(iconPlace.right() < textPlace.left(), "the text is not right of the icon");
    QCOMPARE(iconPlace.top(), textPlace.top());
    QVERIFY2(okPlace.top() > textPlace.bottom() && okPlace.top() > iconPlace.bottom(),
             "OK is not below the text and the icon");

    // The left edge of each line's ink, from the text's pixels.
    const QImage image = shownText->grab().toImage();
    QList<int> lineStarts;
    int inkTop = -1;
    for (int y = 0; y <= image.height(); ++y) {
        int left = -1;
        for (int x = 0; y < image.height() && x < image.width() && left < 0; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                left = x;
        if (left >= 0 && inkTop < 0) {
            inkTop = y;
            lineStarts << left;
        } else if (left >= 0) {
            lineStarts.last() = std::min(lineStarts.last(), left);
        } else {
            inkTop = -1;
        }
    }
    QCOMPARE(int(lineStarts.size()), test::linesShown(shownText) - 1); // the empty one
    QStringList starts;
    for (int start : lineStarts)
        starts << QString::number(start);
    for (int start : lineStarts)
        QVERIFY2(qAbs(start - lineStarts.first()) <= 2,
                 qPrintable(QStringLiteral("the lines start at x = ") +
                            starts.join(QStringLiteral(", "))));
    QVERIFY2(lineStarts.first() < shownText->fontMetrics().averageCharWidth() * 2,
             "the text does not start at its left edge");
    box->okButton()->click();
}

void BoxesTest::aParagraphWrapsAtHalfTheScreen_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("width"); // of the box, its frame included
    QTest::newRow("1920x1080: at most 500") << "1920x1080" << 500;
    QTest::newRow("1280x720: at most 500") << "1280x720" << 500;
    QTest::newRow("1024x768: at most 500") << "1024x768" << 500;
    QTest::newRow("800x600: half the screen") << "800x600" << 400;
    QTest::newRow("640x480: no narrower than 340") << "640x480" << 340;
}

// A text of one line is a paragraph, which wraps as Qt's message boxes wrap
// one: at half the screen's width and at most 500 px, the box's frame
// included; on a small screen, at a line of a few words.
void BoxesTest::aParagraphWrapsAtHalfTheScreen() {
    QFETCH(QString, screen);
    QFETCH(int, width);
    QScreen* target = screenNamed(screen);
    QVERIFY(target != nullptr);
    Parent parent(target);
    openInformation(&parent.widget, false,
                    QString(QStringLiteral("A paragraph of many words. ").repeated(20)));
    InformationBox* box = test::openBox();
    QVERIFY(box != nullptr);
    QVERIFY(test::linesShown(test::boxText(box)) > 1);
    // A frame not drawn yet is guessed at a few pixels.
    const int boxWidth = box->frameGeometry().width();
    QVERIFY2(boxWidth <= width && boxWidth > width - 20,
             qPrintable(QStringLiteral("the box is %1 px wide").arg(boxWidth)));
    box->okButton()->click();
}

void BoxesTest::linesStayWholeAsTheBoxLaysItselfOutAgain_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("copyable");
    QTest::newRow("a larger font") << "font" << false;
    QTest::newRow("a larger font, the text to copy") << "font" << true;
    QTest::newRow("another style") << "style" << false;
    QTest::newRow("another style, the text to copy") << "style" << true;
    QTest::newRow("a layout asked for") << "layout" << false;
}

// A box asked to lay itself out again while it is open (the desktop's font
// or theme changes while About shows) keeps its lines whole, lets none of its
// text be cut off, and stays on its screen.
void BoxesTest::linesStayWholeAsTheBoxLaysItselfOutAgain() {
    QFETCH(QString, change);
    QFETCH(bool, copyable);
    QScreen* target = screenNamed(QStringLiteral("1024x768"));
    QVERIFY(target != nullptr);
    Parent parent(target);
    const QString text = copyable ? kLinkBox : kAbout;
    const int lines = copyable ? 4 : 5;
    openInformation(&parent.widget, copyable, text);
    InformationBox* box = test::openBox();
    QVERIFY(box != nullptr);
    QWidget* shownText = test::boxText(box);
    QCOMPARE(test::linesShown(shownText), lines);
    const int before = shownText->width();

    const QFont font = QApplication::font();
    const QString style = QApplication::style()->name();
    const auto restore = qScopeGuard([&] {
        QApplication::setFont(font);
        QApplication::setStyle(style);
    });
    if (change == QLatin1String("font")) {
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 4);
        QApplication::setFont(larger);
        QTRY_VERIFY2(shownText->width() > before, "the text kept its width in a larger font");
    } else if (change == QLatin1String("style")) {
        const QString other = style.compare(QLatin1String("Windows"), Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("Fusion")
                                  : QStringLiteral("Windows");
        QApplication::setStyle(QStyleFactory::create(other));
        QCOMPARE(QApplication::style()->name().toLower(), other.toLower());
    } else {
        QCoreApplication::postEvent(box, new QEvent(QEvent::LayoutRequest));
        QCoreApplication::postEvent(shownText, new QEvent(QEvent::LayoutRequest));
    }
    // The box lays itself out once every widget has taken the change.
    QTest::qWait(50);

    QCOMPARE(test::openBox(), box);
    QVERIFY2(test::showsAllOf(shownText), "the text is cut off");
    QCOMPARE(test::linesShown(shownText), lines);
    QVERIFY(target->availableGeometry().contains(box->frameGeometry()));
    box->okButton()->click();
}

void BoxesTest::textsStayPlain_data() {
    QTest::addColumn<bool>("copyable");
    QTest::newRow("a box to read") << false;
    QTest::newRow("the text to copy") << true;
}

// Tags and entities in a text are shown as they are written: a text that
// Qt took for rich text would lose its line breaks, and its tags.
void BoxesTest::textsStayPlain() {
    QFETCH(bool, copyable);
    Parent parent(QGuiApplication::primaryScreen());
    const QString text = QStringLiteral("<b>Bold?</b> &amp;\r\nhttp://www.example.org/?a=1&b=2");
    openInformation(&parent.widget, copyable, text);
    InformationBox* box = test::openBox();
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(), text);
    QWidget* shownText = test::boxText(box);
    const QString plain = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (auto* label = qobject_cast<QLabel*>(shownText)) {
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), text);
    } else {
        QCOMPARE(qobject_cast<QTextBrowser*>(shownText)->toPlainText(), plain);
    }
    QCOMPARE(test::linesShown(shownText), 2);
    box->okButton()->click();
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
    InformationBox* box = test::openBox();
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
    openInformation(&parent.widget, copyable, copyable ? kLinkBox : kAbout, then);
    InformationBox* box = test::openBox();
    QVERIFY(box != nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), box);
    QVERIFY(box->okButton()->isDefault());
    QCOMPARE(QApplication::focusWidget(),
             copyable ? test::boxText(box) : static_cast<QWidget*>(box->okButton()));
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
    InformationBox* box = test::openBox();
    QVERIFY(box != nullptr);
    // The box takes over from its parent as the active window.
    QTRY_COMPARE(QApplication::activeWindow(), box);
    QWidget* text = test::boxText(box);
    QWidget* ok = box->okButton();
    QCOMPARE(QApplication::focusWidget(), text);
    QTest::keyClick(box->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(box->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text);
}

NOLIRA_TEST_MAIN(BoxesTest)
#include "test_boxes.moc"
