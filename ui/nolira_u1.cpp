#include "nolira_u1.h"

#include "accessibility.h"
#include "desktop.h"
#include "fieldwidgets.h"
#include "fonts.h"
#include "layout.h"
#include "links.h"
#include "palette.h"
#include "placement.h"
#include "puzzle.h"
#include "texts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

namespace nolira {

namespace {

void place(QWidget* widget, const layout::Rect& rect) {
    widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
}

// The name of a field's control: the prefix, then its row and column digits.
QString gridObjectName(const char* prefix, int row, int col) {
    return QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(row).arg(col);
}

QPlainTextEdit* makeMemo(QWidget* parent, const char* name, const char* text,
                         const layout::Rect& rect) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    place(memo, rect);
    memo->setPlainText(nolira::text(text));
    memo->setReadOnly(true);
    memo->setFrameStyle(QFrame::Box | QFrame::Plain);
    memo->setLineWidth(1);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFocusPolicy(Qt::NoFocus);
    // Cream is fixed, so the text must be dark whatever the desktop theme.
    QPalette palette = memo->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, paintedColour(clCream));
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    memo->setPalette(palette);
    return memo;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const layout::Rect& rect) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    place(button, rect);
    // Space presses a focused button in any case; Return and Enter only
    // when it is auto-default. A main window has no dialog default button,
    // so each button answers for itself alone.
    button->setAutoDefault(true);
    return button;
}

} // namespace

TfNolira::TfNolira(std::unique_ptr<RandomSource> random, Desktop* desktop, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      random_(random ? std::move(random) : std::make_unique<SystemRandom>()) {
    if (desktop == nullptr) {
        ownDesktop_ = std::make_unique<SystemDesktop>();
        desktop = ownDesktop_.get();
    }
    desktop_ = desktop;

    setObjectName(QStringLiteral("fNolira"));
    setWindowTitle(text(texts::kCaption));
    setFont(gameFont(font()));

    createMenus();
    createControls();
    // Framed by the window manager only once shown; until then the frame is
    // taken as none, and corrected on the first expose.
    placeOnScreen(QMargins());

    FormCreate();
}

TfNolira::~TfNolira() = default;

void TfNolira::createMenus() {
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
    mPuzzle = puzzle->menuAction();
    mPuzzleNew = addItem(puzzle, "mPuzzleNew", texts::kMenuNew, &TfNolira::mPuzzleNewClick);
    mPuzzleExit = addItem(puzzle, "mPuzzleExit", texts::kMenuExit, &TfNolira::mPuzzleExitClick);

    QMenu* options = addMenu(bar, "mOptions", texts::kMenuOptions);
    mOptions = options->menuAction();
    QMenu* size = addMenu(options, "mOptionsSize", texts::kMenuSize);
    mOptionsSize = size->menuAction();
    static constexpr const char* kSizeNames[] = {"mOptionsSize3", "mOptionsSize4", "mOptionsSize5"};
    for (int i = 0; i < 3; ++i) {
        const int option = kMinSize + i;
        QAction* action = size->addAction(text(texts::kMenuSizes[i]));
        action->setObjectName(QLatin1String(kSizeNames[i]));
        // Marked by the handler alone, never by the click itself. The mark
        // at start agrees with the size the start-up chooses.
        action->setCheckable(true);
        action->setChecked(option == kStartSize);
        connect(action, &QAction::triggered, this, [this, option] { chooseSize(option); });
        mOptionsSizes[i] = action;
    }

    QMenu* help = addMenu(bar, "mHelp", texts::kMenuHelp);
    mHelp = help->menuAction();
    mHelpCopyright =
        addItem(help, "mHelpCopyright", texts::kMenuCopyright, &TfNolira::mHelpCopyrightClick);
    mHelpWebsite = addItem(help, "mHelpWebsite", texts::kMenuWebsite, &TfNolira::mHelpWebsiteClick);
    mHelpWebsite2 =
        addItem(help, "mHelpWebsite2", texts::kMenuWebsite2, &TfNolira::mHelpWebsite2Click);
    MenuItem1 = help->addSeparator();
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    mHelpAbout = addItem(help, "mHelpAbout", texts::kMenuAbout, &TfNolira::mHelpAboutClick);
}

QSize TfNolira::fullSize() const {
    // The menu bar's height follows the font: the client area below it is
    // what must measure exactly.
    return {layout::kClientWidth, layout::kClientHeight + menuBar()->sizeHint().height()};
}

void TfNolira::placeOnScreen(const QMargins& frame) {
    const QPoint preferred(layout::kWindowLeft, layout::kWindowTop);
    QScreen* screen = QGuiApplication::screenAt(preferred);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    placed_ = placeWindow(preferred, fullSize(), frame, screen->availableGeometry());
    resize(placed_.size);
    move(placed_.framePosition);
}

void TfNolira::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!framePlaced_ && windowHandle() != nullptr)
        windowHandle()->installEventFilter(this);
}

bool TfNolira::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        framePlaced_ = true;
        windowHandle()->removeEventFilter(this);
        // Out of the expose, which must not see the window move under it; and
        // only while the window is still where it was put, never against a
        // move or resize of the player's.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QMargins frame = windowHandle()->frameMargins();
                if (!frame.isNull() && pos() == placed_.framePosition && size() == placed_.size)
                    placeOnScreen(frame);
            },
            Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfNolira::createControls() {
    // The layout keeps its size whatever the window's: where the window is
    // smaller, on a small screen or by the player's hand, it scrolls.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("clientScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no stop of its own in the Tab chain
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    client->resize(layout::kClientWidth, layout::kClientHeight);
    scroll->setWidget(client);
    setCentralWidget(scroll);

    StaticText1 = new QLabel(text(texts::kTitle), client);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    place(StaticText1, layout::kTitle);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText1->setFont(pixelFont(font(), layout::kTitleFontPixels, true));
    StaticText1->setAccessibleName(StaticText1->text());

    edRules = makeMemo(client, "edRules", texts::kRules, layout::kRules);
    edRules->setAccessibleName(text(texts::kRulesName));

    for (int r = 0; r < kCapacity; ++r) {
        for (int c = 0; c < kCapacity; ++c) {
            auto* shape = new FieldShape(client);
            shape->setObjectName(gridObjectName("shGrid", r, c));
            place(shape, layout::fieldShape(r, c));
            shFields[r][c] = shape;
        }
    }
    // Created after every shape, so each text lies on top of its square.
    const QFont fieldFont = pixelFont(font(), layout::kFieldFontPixels, true);
    for (int r = 0; r < kCapacity; ++r) {
        for (int c = 0; c < kCapacity; ++c) {
            auto* label = new FieldLabel(client);
            label->setObjectName(gridObjectName("laGrid", r, c));
            place(label, layout::fieldText(r, c));
            label->setFont(fieldFont);
            // The sum row of the largest puzzle has no handler.
            if (r < kCapacity - 1)
                connect(label, &FieldLabel::clicked, this, [this, r, c] { laGridClick(r, c); });
            laFields[r][c] = label;
        }
    }

    edHelp = makeMemo(client, "edHelp", texts::kHelp, layout::kHelp);
    edHelp->setAccessibleName(text(texts::kHelpName));

    auto numberButton = [client](int digit) {
        return makeButton(client, QStringLiteral("bt%1").arg(digit), QString::number(digit),
                          layout::numberButton(digit));
    };
    btShow = makeButton(client, QStringLiteral("btShow"), text(texts::kShow), layout::kShow);
    btShow->setFocusPolicy(Qt::ClickFocus); // a click presses it, Tab passes it by
    btDone = makeButton(client, QStringLiteral("btDone"), text(texts::kDone), layout::kDone);
    for (int d = 1; d <= 5; ++d)
        btNumbers[d] = numberButton(d);
    btClear = makeButton(client, QStringLiteral("btClear"), text(texts::kClear), layout::kClear);
    btClearAll =
        makeButton(client, QStringLiteral("btClearAll"), text(texts::kClearAll), layout::kClearAll);
    btNumbers[0] = numberButton(0);

    static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5"};
    for (int d = 0; d <= 5; ++d)
        connect(btNumbers[d], &QPushButton::clicked, this, [this, d] { writeClick(kDigits[d]); });
    connect(btClear, &QPushButton::clicked, this, [this] { writeClick(""); });
    connect(btClearAll, &QPushButton::clicked, this, &TfNolira::btClearAllClick);
    connect(btDone, &QPushButton::clicked, this, &TfNolira::btDoneClick);
    connect(btShow, &QPushButton::clicked, this, &TfNolira::btShowClick);

    // Done first, then 1 to 5, Clear, Clear all, and 0 last.
    QWidget* chain[] = {btDone,       btNumbers[1], btNumbers[2], btNumbers[3], btNumbers[4],
                        btNumbers[5], btClear,      btClearAll,   btNumbers[0]};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    btDone->setFocus();
}

void TfNolira::FormCreate() {
    random_->Randomize();
    board_.iSizeOption = kStartSize;
    board_.iSelRow = -1;
    board_.iSelCol = -1;
    mPuzzleNew->trigger();
}

void TfNolira::showBoard() {
    for (int r = 0; r < kCapacity; ++r) {
        for (int c = 0; c < kCapacity; ++c) {
            const Field& field = board_.fields[r][c];
            FieldShape* shape = shFields[r][c];
            FieldLabel* label = laFields[r][c];
            shape->setVisible(field.visible);
            label->setVisible(field.visible);
            shape->setBrushColor(paintedColour(field.colour));
            label->setText(QString::fromStdString(field.text));
            // Compared first: every change is an event to a screen reader.
            const QString name = fieldAccessibleName(board_, r, c);
            if (label->accessibleName() != name)
                label->setAccessibleName(name);
            const QString description = fieldAccessibleDescription(board_, r, c);
            if (label->accessibleDescription() != description)
                label->setAccessibleDescription(description);
        }
    }
    const Commands enabled = board_.enabled();
    btDone->setEnabled(enabled.btDone);
    btShow->setEnabled(enabled.btShow);
    btClearAll->setEnabled(enabled.btClearAll);
    btNumbers[4]->setEnabled(enabled.bt4);
    btNumbers[5]->setEnabled(enabled.bt5);
}

void TfNolira::mPuzzleNewClick() {
    NewPuzzle(board_, *random_);
    showBoard();
}

void TfNolira::mPuzzleExitClick() {
    close();
}

void TfNolira::chooseSize(int size) {
    for (int i = 0; i < 3; ++i)
        mOptionsSizes[i]->setChecked(kMinSize + i == size);
    board_.iSizeOption = size;
}

void TfNolira::mHelpCopyrightClick() {
    desktop_->showInformation(
        this, text(texts::kCopyrightTitle),
        text(texts::kCopyright).arg(text(links::kWebsiteHome), text(links::kInventorPage)));
}

void TfNolira::mHelpWebsiteClick() {
    openLink(links::kWebsitePuzzles);
}

void TfNolira::mHelpWebsite2Click() {
    openLink(links::kInventorPage);
}

void TfNolira::openLink(const char* address) {
    const QUrl url(text(address));
    // Without a browser the desktop only prints a warning: the player must
    // see that nothing opened, and gets the address to copy.
    if (!desktop_->openUrl(url))
        desktop_->showCopyableInformation(this, text(texts::kLinkTitle),
                                          text(texts::kLinkNotOpened).arg(url.toString()));
}

void TfNolira::mHelpAboutClick() {
    desktop_->showInformation(this, text(texts::kAboutTitle), text(texts::kAbout));
}

void TfNolira::btDoneClick() {
    const bool solved = CheckSolution(board_);
    desktop_->showInformation(this, text(texts::kCheckTitle),
                              text(solved ? texts::kSolved : texts::kNotSolved));
    // The board is judged, but the window shows it only now that the verdict
    // has been read: the buttons change once the box is closed.
    showBoard();
}

void TfNolira::btShowClick() {
    ShowSolution(board_);
    showBoard();
}

void TfNolira::btClearAllClick() {
    ClearAll(board_);
    showBoard();
}

void TfNolira::writeClick(const char* text) {
    WriteField(board_.fields, text, board_.iSelRow, board_.iSelCol);
    showBoard();
}

void TfNolira::laGridClick(int row, int col) {
    SelectField(board_.fields, row, col, board_.iSelRow, board_.iSelCol);
    showBoard();
}

} // namespace nolira
