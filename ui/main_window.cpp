// The window's menus and controls, and each command wired to one operation on the board.
#include "main_window.h"

#include "announcer.h"
#include "board_view.h"
#include "fonts.h"
#include "layout.h"
#include "links.h"
#include "memo.h"
#include "palette.h"
#include "placement.h"
#include "puzzle.h"
#include "spoken_words.h"
#include "texts.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>

namespace nolira {

namespace {

Memo* makeMemo(QWidget* parent, const char* name, const char* text, const layout::Rect& rect) {
    auto* memo = new Memo(paintedColour(Colour::Cream), parent);
    memo->setObjectName(QLatin1String(name));
    layout::place(memo, rect);
    memo->setPlainText(nolira::text(text));
    return memo;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const layout::Rect& rect) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    layout::place(button, rect);
    // Space presses a focused button in any case; Return and Enter only
    // when it is auto-default. A main window has no dialog default button,
    // so each button answers for itself alone.
    button->setAutoDefault(true);
    return button;
}

} // namespace

MainWindow::MainWindow(std::unique_ptr<RandomSource> random, std::unique_ptr<Desktop> desktop,
                       QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      random_(std::move(random)), desktop_(std::move(desktop)) {
    setObjectName(QStringLiteral("fNolira"));
    setWindowTitle(text(texts::kCaption));
    setFont(gameFont(font()));

    // Made first, as the window's first child: Orca 43 looks there alone for
    // a status bar that is not showing. Of no size: heard, never seen.
    announcer_ = new Announcer(this);
    createMenus();
    createControls();
    // The menu bar's height follows the font; the client area below it has
    // the layout's size.
    placeOnScreen(*this, {layout::kWindowLeft, layout::kWindowTop},
                  {layout::kClientWidth, layout::kClientHeight + menuBar()->sizeHint().height()});

    random_->seedFromClock();
    newPuzzleAction_->trigger(); // as the player chooses Puzzle > New
}

MainWindow::~MainWindow() = default;

// No command runs while a box is open, whichever way it comes. The box's
// modality keeps the mouse and the keys from the window, but not an assistive
// tool's action, which Qt's accessibility bridge runs straight from the bus,
// nor a QAction triggered from code; every command passes through here.
template <class... Args, class Command> auto MainWindow::unlessBoxOpen(Command command) {
    return [this, command](Args... args) {
        if (!boxOpen_)
            command(args...);
    };
}

void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mMenu"));

    auto addMenu = [](auto* owner, const char* name, const char* caption) {
        QMenu* menu = owner->addMenu(text(caption));
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };
    auto addItem = [this](QMenu* menu, const char* name, const char* caption, auto handler) {
        QAction* action = menu->addAction(text(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* puzzle = addMenu(bar, "mPuzzle", texts::kMenuPuzzle);
    newPuzzleAction_ =
        addItem(puzzle, "mPuzzleNew", texts::kMenuNew, unlessBoxOpen([this] { newPuzzle(); }));
    addItem(puzzle, "mPuzzleExit", texts::kMenuExit, unlessBoxOpen([this] { close(); }));

    QMenu* options = addMenu(bar, "mOptions", texts::kMenuOptions);
    QMenu* sizes = addMenu(options, "mOptionsSize", texts::kMenuSize);
    static constexpr const char* kSizeNames[] = {"mOptionsSize3", "mOptionsSize4", "mOptionsSize5"};
    // One of the three, and only one, carries the mark: a screen reader
    // and the style show them as choices of one.
    auto* exclusive = new QActionGroup(this);
    for (int i = 0; i < 3; ++i) {
        const int size = kMinSize + i;
        QAction* action = addItem(sizes, kSizeNames[i], texts::kMenuSizes[i],
                                  unlessBoxOpen([this, size] { chooseSize(size); }));
        action->setCheckable(true);
        exclusive->addAction(action);
        // The item has moved the mark itself before its handlers run; the
        // marks follow the size chosen, which a box may have kept.
        connect(action, &QAction::triggered, this, &MainWindow::showSizeMarks);
        sizeActions_[i] = action;
    }
    showSizeMarks();

    QMenu* help = addMenu(bar, "mHelp", texts::kMenuHelp);
    addItem(help, "mHelpCopyright", texts::kMenuCopyright,
            unlessBoxOpen([this] { showCopyright(); }));
    addItem(help, "mHelpWebsite", texts::kMenuPuzzleWebsite,
            unlessBoxOpen([this] { openLink(links::kWebsitePuzzles); }));
    addItem(help, "mHelpWebsite2", texts::kMenuInventorPage,
            unlessBoxOpen([this] { openLink(links::kInventorPage); }));
    help->addSeparator()->setObjectName(QStringLiteral("MenuItem1"));
    addItem(help, "mHelpAbout", texts::kMenuAbout, unlessBoxOpen([this] { showAbout(); }));
}

void MainWindow::createControls() {
    // The layout keeps its size whatever the window's: in a smaller window,
    // on a small screen or resized by the player, it scrolls.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("clientScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no stop of its own in the Tab chain
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    client->resize(layout::kClientWidth, layout::kClientHeight);
    scroll->setWidget(client);
    setCentralWidget(scroll);

    // Made in their stacking order, the last on top.
    auto* title = new QLabel(text(texts::kTitle), client);
    title->setObjectName(QStringLiteral("StaticText1"));
    layout::place(title, layout::kTitle);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setFont(pixelFont(font(), layout::kTitleFontPixels, true));
    title->setAccessibleName(title->text());

    makeMemo(client, "edRules", texts::kRules, layout::kRules)
        ->setAccessibleName(text(texts::kRulesName));
    boardView_ = new BoardView(client);
    connect(boardView_, &BoardView::fieldClicked, this,
            unlessBoxOpen<Cell>([this](Cell cell) { selectField(cell); }));
    makeMemo(client, "edHelp", texts::kHelp, layout::kHelp)
        ->setAccessibleName(text(texts::kHelpName));

    auto digitButton = [client](int digit) {
        return makeButton(client, QStringLiteral("bt%1").arg(digit), QString::number(digit),
                          layout::numberButton(digit));
    };
    showButton_ = makeButton(client, QStringLiteral("btShow"), text(texts::kShow), layout::kShow);
    showButton_->setFocusPolicy(Qt::ClickFocus); // a click presses it, Tab passes it by
    checkButton_ = makeButton(client, QStringLiteral("btDone"), text(texts::kDone), layout::kDone);
    for (int d = 1; d <= 5; ++d)
        digitButtons_[d] = digitButton(d);
    clearButton_ =
        makeButton(client, QStringLiteral("btClear"), text(texts::kClear), layout::kClear);
    clearAllButton_ =
        makeButton(client, QStringLiteral("btClearAll"), text(texts::kClearAll), layout::kClearAll);
    digitButtons_[0] = digitButton(0);

    static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5"};
    for (int d = 0; d <= 5; ++d)
        connect(digitButtons_[d], &QPushButton::clicked, this,
                unlessBoxOpen([this, d] { write(kDigits[d]); }));
    connect(clearButton_, &QPushButton::clicked, this, unlessBoxOpen([this] { write(""); }));
    connect(clearAllButton_, &QPushButton::clicked, this, unlessBoxOpen([this] { clearAll(); }));
    connect(checkButton_, &QPushButton::clicked, this, unlessBoxOpen([this] { check(); }));
    connect(showButton_, &QPushButton::clicked, this, unlessBoxOpen([this] { showSolution(); }));

    // Done first, then 1 to 5, Clear, Clear all, and 0 last.
    QWidget* chain[] = {checkButton_,     digitButtons_[1], digitButtons_[2],
                        digitButtons_[3], digitButtons_[4], digitButtons_[5],
                        clearButton_,     clearAllButton_,  digitButtons_[0]};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    checkButton_->setFocus();
}

void MainWindow::showBoard(const QString& news) {
    // The buttons' states first: disabling the focused button moves the
    // focus, and a screen reader breaks off its speech for the new focus.
    const Commands enabled = board_.enabled();
    checkButton_->setEnabled(enabled.check);
    showButton_->setEnabled(enabled.showSolution);
    clearAllButton_->setEnabled(enabled.clearAll);
    digitButtons_[4]->setEnabled(enabled.digit4);
    digitButtons_[5]->setEnabled(enabled.digit5);
    // The news before the fields' and buttons' new names and descriptions: a
    // screen reader handles each change event in turn (Orca 43: about 5 ms
    // each) before it speaks what follows, and a new puzzle changes up to 36
    // descriptions. Orca 43 also drops a notification with more than 50
    // events queued behind it; no move sends that many.
    if (!news.isEmpty())
        announcer_->announce(news);
    boardView_->show(board_);
    // Set only when changed: Orca speaks a change of the focused button's
    // description.
    auto describe = [](QPushButton* button, const QString& description) {
        if (button->accessibleDescription() != description)
            button->setAccessibleDescription(description);
    };
    for (QPushButton* digit : digitButtons_)
        describe(digit, numberButtonDescription(board_));
    describe(clearButton_, clearButtonDescription(board_));
}

void MainWindow::newPuzzle() {
    nolira::newPuzzle(board_, *random_);
    showBoard(newPuzzleNews(board_.size));
}

void MainWindow::chooseSize(int size) {
    board_.nextSize = size;
    announcer_->announce(nextPuzzleNews(size));
}

void MainWindow::showSizeMarks() {
    for (int i = 0; i < 3; ++i)
        sizeActions_[i]->setChecked(kMinSize + i == board_.nextSize);
}

void MainWindow::openBox(const QString& title, const QString& text, BoxText kind,
                         Desktop::Closed then) {
    boxOpen_ = true;
    auto closed = [this, then = std::move(then)] {
        boxOpen_ = false;
        if (then)
            then();
        if (!boxOpen_ && !unopenedLinks_.empty()) {
            const QUrl url = unopenedLinks_.front();
            unopenedLinks_.erase(unopenedLinks_.begin());
            tellLinkNotOpened(url);
        }
    };
    if (kind == BoxText::ToCopy)
        desktop_->showCopyableInformation(this, title, text, std::move(closed));
    else
        desktop_->showInformation(this, title, text, std::move(closed));
}

void MainWindow::showCopyright() {
    openBox(text(texts::kCopyrightTitle),
            text(texts::kCopyright).arg(text(links::kWebsiteHome), text(links::kInventorPage)));
}

void MainWindow::showAbout() {
    openBox(text(texts::kAboutTitle), text(texts::kAbout));
}

void MainWindow::openLink(const char* address) {
    const QUrl url(text(address));
    // Where no browser opens, the player is told so and given the address to
    // copy. The desktop may answer later; the window owns it, and so outlives
    // the answer.
    desktop_->openUrl(url, [this, url] { tellLinkNotOpened(url); });
}

void MainWindow::tellLinkNotOpened(const QUrl& url) {
    if (boxOpen_) {
        unopenedLinks_.push_back(url);
        return;
    }
    openBox(text(texts::kLinkTitle), text(texts::kLinkNotOpened).arg(url.toString()),
            BoxText::ToCopy);
}

void MainWindow::check() {
    const Verdict verdict = checkSolution(board_);
    // The board is judged, but the window shows it only once the verdict has
    // been read: the buttons change when the box is closed, and the news of
    // what the check changed follows the verdict.
    openBox(text(texts::kCheckTitle), text(verdict.solved ? texts::kSolved : texts::kNotSolved),
            BoxText::ToRead, [this, verdict] { showBoard(checkNews(board_, verdict)); });
}

void MainWindow::showSolution() {
    nolira::showSolution(board_);
    showBoard(solutionShownNews());
}

void MainWindow::clearAll() {
    showBoard(clearAllNews(nolira::clearAll(board_)));
}

void MainWindow::write(const char* digit) {
    writeField(board_, digit);
    showBoard(entryNews(board_));
}

void MainWindow::selectField(Cell cell) {
    const Click click = nolira::selectField(board_, cell);
    showBoard(clickNews(board_, cell, click));
}

} // namespace nolira
