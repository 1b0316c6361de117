// The window's boxes and links: About and the licence note word for word,
// the two web pages handed to the desktop, the box of a link that cannot
// open, the desktop's opener of web pages as the game runs it and hears it
// end, the real boxes however they are opened, and no command while a box
// is open.
#include "application.h"
#include "assistive.h"
#include "links.h"
#include "message_boxes.h"
#include "selection.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

using namespace nolira;
using test::WindowFixture;

namespace {

// The About box's text, in its words.
const QString kAbout = QStringLiteral(
    "Logic game: Nolira.\r\nFill the grid fields with numbers from 1 to N or 0, according to the "
    "Nolira game rules.\r\n\r\nVersion 1.0, September 2020.\r\nSee also: Source and copyright.");

// The address shown where a link could not be opened, in the box's words.
QString cannotOpen(const QString& address) {
    return QStringLiteral("The web page could not be opened. Perhaps no web browser is "
                          "installed.\r\n\r\nIts address, to copy into a browser:\r\n") +
           address;
}

// An opener of web pages of the test's own, in `folder`: a shell script
// that writes how many arguments it was given, then each on a line of its
// own, into `args` beside it, then does `then`.
QString writeOpener(const QTemporaryDir& folder, const QString& then,
                    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner) {
    QString path = folder.filePath(QStringLiteral("xdg-open"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1'\n%2\n")
                     .arg(folder.filePath(QStringLiteral("args")), then)
                     .toUtf8());
    script.close();
    script.setPermissions(permissions);
    return path;
}

} // namespace

// Takes the links the desktop is asked to open, in place of a browser.
class LinkCatcher : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void open(const QUrl& url) { urls << url.toString(); }

public:
    QStringList urls;
};

class DialogsAndLinksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aboutAndCopyright();
    void webLinks();
    void linksReachTheDesktop();
    void aLinkThatCannotOpenSaysSo_data();
    void aLinkThatCannotOpenSaysSo();
    void aLateAnswerWaitsForTheOpenBox();
    void theOpenerIsHeard_data();
    void theOpenerIsHeard();
    void aFailingOpenerSaysSoThroughTheWindow();
    void realBoxes_data();
    void realBoxes();
    void noCommandWhileABoxIsOpen_data();
    void noCommandWhileABoxIsOpen();
};

void DialogsAndLinksTest::initTestCase() {
    setUpApplication();
}

void DialogsAndLinksTest::aboutAndCopyright() {
    WindowFixture f;
    f.clickField(1, 1);
    f.clickField(2, 2);
    const std::string before = test::snapshotOf(f.board());
    f.child<QAction>(QStringLiteral("mHelpAbout"))->trigger();
    f.child<QAction>(QStringLiteral("mHelpCopyright"))->trigger();
    QCOMPARE(test::snapshotOf(f.board()), before);
    QCOMPARE(int(f.desktop.messages.size()), 2);

    const auto& about = f.desktop.messages[0];
    QVERIFY(!about.copyable);
    QCOMPARE(about.title, QStringLiteral("About \"Nolira\""));
    QCOMPARE(about.text, kAbout);

    const auto& copyright = f.desktop.messages[1];
    QVERIFY(!copyright.copyable);
    QCOMPARE(copyright.title, QStringLiteral("Source and copyright"));
    QCOMPARE(
        copyright.text,
        QStringLiteral("The Nolira puzzle was invented by Quendrel and first published in the "
                       "puzzle magazine \"Grübelpost\", March 2019. More Nolira puzzles are "
                       "found on the \"Devuro rar Uduzore\" website (%1) and on Quendrel's "
                       "page (%2). This program is free software under the MIT licence and "
                       "uses the Qt toolkit under the GNU LGPL version 3.")
            .arg(QString::fromUtf8(links::kWebsiteHome), QString::fromUtf8(links::kInventorPage)));
}

void DialogsAndLinksTest::webLinks() {
    WindowFixture f;
    f.clickField(1, 2);
    const std::string before = test::snapshotOf(f.board());
    f.child<QAction>(QStringLiteral("mHelpWebsite"))->trigger();
    f.child<QAction>(QStringLiteral("mHelpWebsite2"))->trigger();
    QCOMPARE(int(f.desktop.urls.size()), 2);
    // A packager may configure other addresses; these are the ones built in.
    QCOMPARE(f.desktop.urls[0], QUrl(QString::fromUtf8(links::kWebsitePuzzles)));
    QCOMPARE(f.desktop.urls[1], QUrl(QString::fromUtf8(links::kInventorPage)));
    QCOMPARE(f.desktop.urls[0].scheme(), QStringLiteral("https"));
    QVERIFY(f.desktop.urls[0].path().endsWith(QStringLiteral("/Raetsel/")));
    QCOMPARE(f.desktop.urls[1].scheme(), QStringLiteral("http"));
    QVERIFY(f.desktop.urls[1].path().endsWith(QStringLiteral("/nolira")));
    QVERIFY(f.desktop.messages.empty());
    QCOMPARE(test::snapshotOf(f.board()), before);
}

// The real desktop where it has no opener of web pages: Qt is asked, here
// with handlers of the test's own in place of a browser. Each Help item
// hands over exactly its configured address, and once.
void DialogsAndLinksTest::linksReachTheDesktop() {
    LinkCatcher catcher;
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    const auto unset = qScopeGuard([] {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    });
    const QTemporaryDir none;
    MainWindow window(std::make_unique<test::SeededRandom>(2),
                      std::make_unique<SystemDesktop>(none.filePath(QStringLiteral("xdg-open"))));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const test::NoBoxLeftOpen noBoxLeft;

    window.findChild<QAction*>(QStringLiteral("mHelpWebsite"))->trigger();
    window.findChild<QAction*>(QStringLiteral("mHelpWebsite2"))->trigger();

    QCOMPARE(catcher.urls, (QStringList{QString::fromUtf8(links::kWebsitePuzzles),
                                        QString::fromUtf8(links::kInventorPage)}));
    // A box opens before the command returns: none did, as both opened.
    QCOMPARE(test::openBox(), nullptr);
}

void DialogsAndLinksTest::aLinkThatCannotOpenSaysSo_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("address");
    QTest::newRow("the puzzle website")
        << "mHelpWebsite" << QString::fromUtf8(links::kWebsitePuzzles);
    QTest::newRow("the inventor's page")
        << "mHelpWebsite2" << QString::fromUtf8(links::kInventorPage);
}

// Where the desktop cannot open a link, the player is told, and gets the
// address to copy; the game goes on as it was.
void DialogsAndLinksTest::aLinkThatCannotOpenSaysSo() {
    QFETCH(QString, item);
    QFETCH(QString, address);
    WindowFixture f;
    f.desktop.opens = false;
    f.clickField(1, f.openColumn(1));
    const std::string before = test::snapshotOf(f.board());

    f.child<QAction>(item)->trigger();

    QCOMPARE(int(f.desktop.urls.size()), 1);
    QCOMPARE(f.desktop.urls[0].toString(), address);
    QCOMPARE(int(f.desktop.messages.size()), 1);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Nolira"));
    QCOMPARE(f.desktop.messages[0].text, cannotOpen(address));
    QVERIFY(f.desktop.messages[0].copyable);
    QCOMPARE(test::snapshotOf(f.board()), before);
}

// The desktop may say that a page could not open while another box is open
// (the opener answers late): its box follows once that one is closed.
void DialogsAndLinksTest::aLateAnswerWaitsForTheOpenBox() {
    WindowFixture f;
    f.desktop.opens = false;
    f.desktop.answersLater = true;
    f.desktop.keepOpen = true;
    f.child<QAction>(QStringLiteral("mHelpWebsite2"))->trigger();
    f.child<QAction>(QStringLiteral("mHelpAbout"))->trigger();
    f.desktop.answer();
    QCOMPARE(int(f.desktop.messages.size()), 1);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("About \"Nolira\""));

    f.desktop.closeBox();
    QCOMPARE(int(f.desktop.messages.size()), 2);
    QCOMPARE(f.desktop.messages[1].text, cannotOpen(QString::fromUtf8(links::kInventorPage)));
    QVERIFY(f.desktop.boxOpen());
    f.desktop.closeBox();
    QCOMPARE(int(f.desktop.messages.size()), 2);
}

void DialogsAndLinksTest::theOpenerIsHeard_data() {
    QTest::addColumn<QString>("then"); // what the opener does; empty: there is none
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("fails");
    // Slow to end, as an opener that starts a browser is: the request does
    // not wait for it.
    QTest::newRow("it opens the page") << "sleep 1; exit 0" << true << false;
    QTest::newRow("it finds no browser: exit status 3")
        << "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3" << true << true;
    QTest::newRow("it fails otherwise") << "exit 1" << true << true;
    QTest::newRow("it is killed") << "kill -KILL $$" << true << true;
    QTest::newRow("it is no program: Qt is asked, and has no browser here")
        << "exit 0" << false << true;
    QTest::newRow("there is none: Qt is asked, and has no browser here") << "" << true << true;
}

// The desktop's opener of web pages, as the game starts it: with the address
// as its one argument, whatever it holds (never a shell's words), without
// waiting for it; that the page could not open is told once, as the opener
// ends with a failure, and never where it ends well. Without an opener Qt is
// asked, which has no browser on this platform.
void DialogsAndLinksTest::theOpenerIsHeard() {
    QFETCH(QString, then);
    QFETCH(bool, executable);
    QFETCH(bool, fails);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString opener = folder.filePath(QStringLiteral("xdg-open"));
    if (!then.isEmpty())
        opener = executable ? writeOpener(folder, then)
                            : writeOpener(folder, then, QFile::ReadOwner | QFile::WriteOwner);
    const QUrl url(QStringLiteral("https://nolira.example/a b/$(touch x);`touch y`?q=1&r='2'"));
    const QString args = folder.filePath(QStringLiteral("args"));
    int failures = 0;
    {
        SystemDesktop desktop(opener);
        QElapsedTimer took;
        took.start();
        desktop.openUrl(url, [&failures] { ++failures; });
        QVERIFY2(took.elapsed() < 500, "the request waited for the opener");
        if (then.isEmpty() || !executable) {
            QCOMPARE(failures, 1); // Qt answers at once
        } else {
            QTRY_VERIFY(QFile::exists(args));
            QTRY_COMPARE(failures, fails ? 1 : 0);
            QTest::qWait(fails ? 200 : 1500); // told once; nothing where it ended well
            QCOMPARE(failures, fails ? 1 : 0);
        }
    }
    if (!then.isEmpty() && executable) {
        QFile written(args);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()),
                 QStringLiteral("1\n") + url.toString(QUrl::FullyEncoded) + QLatin1Char('\n'));
    } else {
        QVERIFY(!QFile::exists(args));
    }
    QCOMPARE(failures, fails ? 1 : 0);
}

// Through the window: the opener starts, the command returns with no box
// open, and once the opener has ended with its failure the box tells so,
// once, with the address to copy.
void DialogsAndLinksTest::aFailingOpenerSaysSoThroughTheWindow() {
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const test::NoBoxLeftOpen noBoxLeft;
    MainWindow window(
        std::make_unique<test::SeededRandom>(2),
        std::make_unique<SystemDesktop>(writeOpener(folder, QStringLiteral("exit 3"))));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.findChild<QAction*>(QStringLiteral("mHelpWebsite2"))->trigger();
    QCOMPARE(test::openBox(), nullptr);
    QTRY_VERIFY(test::openBox() != nullptr);
    InformationBox* box = test::openBox();
    QCOMPARE(box->windowTitle(), QStringLiteral("Nolira"));
    QCOMPARE(box->text(), cannotOpen(QString::fromUtf8(links::kInventorPage)));
    box->okButton()->click();
    QTest::qWait(200);
    QCOMPARE(test::openBox(), nullptr);
}

void DialogsAndLinksTest::realBoxes_data() {
    QTest::addColumn<QString>("start"); // how the player gives the command, and which
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines"); // as the box shows them
    QTest::addColumn<bool>("copyable");
    QTest::addColumn<bool>("showAfterwards"); // whether Show is on once it is closed

    const QString verdict =
        QStringLiteral("Sorry. Your numbers are no valid solution of this Nolira puzzle !");
    // Qt wraps a paragraph at about half the screen's width.
    QTest::newRow("the verdict, by a click: the buttons change once it is closed")
        << "click btDone"
        << "Nolira" << verdict << 2 << false << true;
    QTest::newRow("the verdict, by the space key") << "key btDone"
                                                   << "Nolira" << verdict << 2 << false << true;
    QTest::newRow("the verdict, by an assistive tool's press")
        << "press btDone"
        << "Nolira" << verdict << 2 << false << true;
    QTest::newRow("About: five lines, the third empty, none wrapped")
        << "menu mHelpAbout"
        << "About \"Nolira\"" << kAbout << 5 << false << false;
    QTest::newRow("About, by an assistive tool's press on the menu item")
        << "press mHelpAbout"
        << "About \"Nolira\"" << kAbout << 5 << false << false;
    // On this platform no link opens.
    QTest::newRow("a link that cannot open: its address to copy")
        << "menu mHelpWebsite2"
        << "Nolira" << cannotOpen(QString::fromUtf8(links::kInventorPage)) << 4 << true << false;
}

// The real modal box as the player sees it: open as soon as the command has
// returned, however it was given; its words, its kind, the game's font,
// whether its text can be copied; the window takes no input while it is
// open, and OK closes it.
void DialogsAndLinksTest::realBoxes() {
    QFETCH(QString, start);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(bool, copyable);
    QFETCH(bool, showAfterwards);
    QVERIFY2(!QDesktopServices::openUrl(QUrl(QString::fromUtf8(links::kInventorPage))),
             "this platform opens links");
    const test::NoBoxLeftOpen noBoxLeft;
    // No opener of web pages: Qt is asked, which answers at once.
    const QTemporaryDir none;
    MainWindow window(std::make_unique<test::SeededRandom>(2),
                      std::make_unique<SystemDesktop>(none.filePath(QStringLiteral("xdg-open"))));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* show = window.findChild<QPushButton*>(QStringLiteral("btShow"));

    const QString how = start.section(QLatin1Char(' '), 0, 0);
    const QString name = start.section(QLatin1Char(' '), 1);
    test::WaitWatch watch;
    if (how == QStringLiteral("click")) {
        auto* button = window.findChild<QPushButton*>(name);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&window, button->rect().center()));
    } else if (how == QStringLiteral("key")) {
        QCOMPARE(QApplication::focusWidget(), window.findChild<QWidget*>(name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    } else if (how == QStringLiteral("press") && name.startsWith(QStringLiteral("bt"))) {
        test::press(window.findChild<QPushButton*>(name));
    } else if (how == QStringLiteral("press")) {
        auto* action = window.findChild<QAction*>(name);
        test::press(test::menuItem(qobject_cast<QMenu*>(action->parent()), action->text()));
    } else {
        window.findChild<QAction*>(name)->trigger();
    }
    QVERIFY2(!watch.waited(), "the command waited for its box to be closed");

    InformationBox* box = test::openBox();
    QVERIFY2(box != nullptr, "no box is open once the command has returned");
    const QPointer<InformationBox> stillThere(box);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->text(), text);
    // The style's information icon, and OK alone, the default.
    const int iconSize = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    QCOMPARE(box->findChild<QLabel*>(QStringLiteral("boxIcon"))->pixmap().toImage(),
             box->style()
                 ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, box)
                 .pixmap(QSize(iconSize, iconSize), box->devicePixelRatio())
                 .toImage());
    QCOMPARE(box->findChild<QDialogButtonBox*>(QStringLiteral("boxButtons"))->standardButtons(),
             QDialogButtonBox::Ok);
    QVERIFY(box->okButton()->isDefault());
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    // A screen reader speaks it as an alert, whole, as it opens.
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::AlertMessage);
    QWidget* shownText = test::boxText(box);
    QVERIFY(shownText != nullptr);
    const QString plain = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto* browser = qobject_cast<QTextBrowser*>(shownText);
    if (auto* label = qobject_cast<QLabel*>(shownText))
        QCOMPARE(label->textFormat(), Qt::PlainText);
    else
        QCOMPARE(browser->toPlainText(), plain);
    // A window of its own: it has the game font only from the application.
    QCOMPARE(shownText->font().pixelSize(), 17);
    QCOMPARE(test::linesShown(shownText), lines);
    QVERIFY(box->frameGeometry().width() <= box->screen()->availableGeometry().width());
    // The style may let the mouse select any box's text; the keyboard only
    // where the text is there to be copied.
    const Qt::TextInteractionFlags interaction = test::interactionOf(shownText);
    QCOMPARE(interaction.testFlag(Qt::TextSelectableByKeyboard), copyable);
    if (copyable) {
        QVERIFY(interaction.testFlag(Qt::TextSelectableByMouse));
        // What a player's selection of the last line would copy: a text a
        // screen reader walks and selects in.
        QVERIFY(browser != nullptr);
        QTextCursor lastLine(browser->document()->lastBlock());
        lastLine.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        browser->setTextCursor(lastLine);
        QCOMPARE(browser->textCursor().selectedText(), text.section(QStringLiteral("\r\n"), -1));
        QVERIFY(QAccessible::queryAccessibleInterface(browser)->textInterface() != nullptr);
    }
    QVERIFY(!show->isEnabled());

    // Nothing reaches the window while the box is open: not a click; the
    // fields, the buttons and the menu items offer an assistive tool no
    // action, and a menu item asked for its press anyway does nothing.
    const std::string before = test::snapshotOf(window.board());
    auto* field = window.findChild<QWidget*>(
        QStringLiteral("laGrid0%1").arg(test::openColumn(window.board(), 0)));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      field->mapTo(&window, field->rect().center()));
    const QString press = QAccessibleActionInterface::pressAction();
    QVERIFY(!test::actionsOf(field).contains(press));
    QVERIFY(
        !test::actionsOf(window.findChild<QPushButton*>(QStringLiteral("bt1"))).contains(press));
    QVERIFY(test::actionsOf(box->okButton()).contains(press));
    QAccessibleInterface* newItem =
        test::menuItem(window.findChild<QMenu*>(QStringLiteral("mPuzzle")), QStringLiteral("New"));
    QVERIFY(newItem != nullptr);
    QCOMPARE(newItem->actionInterface()->actionNames(), QStringList());
    QVERIFY(test::actionsOf(window.findChild<QMenu*>(QStringLiteral("mPuzzle"))->menuAction())
                .isEmpty());
    newItem->actionInterface()->doAction(press);
    QCOMPARE(test::snapshotOf(window.board()), before);
    QCOMPARE(test::openBox(), box);

    box->okButton()->click();
    QCOMPARE(test::openBox(), nullptr);
    QCOMPARE(show->isEnabled(), showAfterwards);
    QTRY_VERIFY2(stillThere.isNull(), "the closed box is not deleted");
    // The window takes input again, a menu item's press too.
    QCOMPARE(newItem->actionInterface()->actionNames(), QStringList{press});
    test::press(field);
    QVERIFY(test::snapshotOf(window.board()) != before);
}

void DialogsAndLinksTest::noCommandWhileABoxIsOpen_data() {
    QTest::addColumn<QString>("box"); // the command that opens it
    QTest::newRow("the verdict") << "btDone";
    QTest::newRow("About") << "mHelpAbout";
    QTest::newRow("Source and copyright") << "mHelpCopyright";
    QTest::newRow("a link that cannot open") << "mHelpWebsite";
}

// While a box is open the window takes no input. Its modality keeps the mouse
// and the keys away; the window itself refuses every command that comes
// another way, as an assistive tool's press does: each menu item, each
// button, a field. Once the box is closed, they work again.
void DialogsAndLinksTest::noCommandWhileABoxIsOpen() {
    QFETCH(QString, box);
    WindowFixture f(31);
    f.desktop.opens = false;
    f.clickField(0, f.openColumn(0));
    f.desktop.keepOpen = true;
    if (box.startsWith(QStringLiteral("bt")))
        f.press(box);
    else
        f.child<QAction>(box)->trigger();
    QVERIFY(f.desktop.boxOpen());
    const std::string before = test::snapshotOf(f.board());
    const std::size_t urls = f.desktop.urls.size();

    for (QAction* action : f.window.findChildren<QAction*>())
        if (!action->isSeparator() && action->menu() == nullptr)
            action->trigger();
    for (QPushButton* button : f.client()->findChildren<QPushButton*>())
        if (button->isEnabled())
            test::press(button);
    f.clickField(1, f.openColumn(1));

    QCOMPARE(QString::fromStdString(test::snapshotOf(f.board())), QString::fromStdString(before));
    QCOMPARE(int(f.desktop.messages.size()), 1);
    QCOMPARE(f.desktop.urls.size(), urls);
    QVERIFY(f.window.isVisible()); // not even Exit
    for (int size = 3; size <= 5; ++size)
        QCOMPARE(f.child<QAction>(QStringLiteral("mOptionsSize%1").arg(size))->isChecked(),
                 size == 4);

    f.desktop.closeBox();
    f.clickField(1, f.openColumn(1));
    QCOMPARE(f.board().selection, test::selected(1, f.openColumn(1)));
    f.child<QAction>(QStringLiteral("mHelpAbout"))->trigger();
    QCOMPARE(int(f.desktop.messages.size()), 2);
}

NOLIRA_TEST_MAIN(DialogsAndLinksTest)
#include "test_dialogs_and_links.moc"
