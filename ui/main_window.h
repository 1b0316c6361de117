// The game's one window: menus, controls and boxes, each command run on the board.
#pragma once

#include "board.h"
#include "desktop.h"
#include "random.h"

#include <array>
#include <memory>
#include <QMainWindow>
#include <vector>

class QAction;
class QPushButton;

namespace nolira {

class Announcer;
class BoardView;

// It owns the board and runs each command as one operation on it, then shows
// the board; it holds no other game state.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // Draws from `random` and shows boxes and opens links through `desktop`;
    // both are the system's unless others are given.
    explicit MainWindow(std::unique_ptr<RandomSource> random = std::make_unique<SystemRandom>(),
                        std::unique_ptr<Desktop> desktop = std::make_unique<SystemDesktop>(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    const Board& board() const { return board_; }

private:
    void createMenus();
    void createControls();

    // The player's commands.
    void newPuzzle();
    void chooseSize(int size);
    // Marks the size item of the next puzzle's size, and no other.
    void showSizeMarks();
    void showCopyright();
    void showAbout();
    // Asks the desktop to open `address`, and says so where it cannot.
    void openLink(const char* address);
    // Tells the player in a box that `url` could not be opened, after the box
    // open now, if any, is closed.
    void tellLinkNotOpened(const QUrl& url);
    void check();
    void showSolution();
    void clearAll();
    void write(const char* digit); // a digit, or "" for Clear
    void selectField(Cell cell);

    // Brings the fields and the buttons in line with the board, and tells a
    // screen reader `news` of the move, if any.
    void showBoard(const QString& news = {});

    // Whether the player is to read a box's text, or may also copy it.
    enum class BoxText { ToRead, ToCopy };
    // Shows a box through the desktop and returns at once. Until the player
    // closes it the window takes no command; then `then` runs.
    void openBox(const QString& title, const QString& text, BoxText kind = BoxText::ToRead,
                 Desktop::Closed then = {});
    // `command`, taking `Args`, wrapped to do nothing while a box is open.
    template <class... Args, class Command> auto unlessBoxOpen(Command command);

    Announcer* announcer_ = nullptr;
    QAction* newPuzzleAction_ = nullptr;
    std::array<QAction*, 3> sizeActions_{}; // 3 x 4, 4 x 5, 5 x 6
    BoardView* boardView_ = nullptr;
    QPushButton* checkButton_ = nullptr;
    QPushButton* showButton_ = nullptr;
    QPushButton* clearAllButton_ = nullptr;
    std::array<QPushButton*, 6> digitButtons_{}; // 0 to 5
    QPushButton* clearButton_ = nullptr;

    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<Desktop> desktop_;
    bool boxOpen_ = false;
    // Pages the desktop said it could not open while a box was open.
    std::vector<QUrl> unopenedLinks_;
    Board board_;
};

} // namespace nolira
