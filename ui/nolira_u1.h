#pragma once

#include "board.h"
#include "placement.h"
#include "random.h"

#include <array>
#include <memory>
#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace nolira {

class Desktop;
class FieldLabel;
class FieldShape;

// The one window: it shows the board and turns every click into one operation
// on it. It holds no game state of its own.
class TfNolira final : public QMainWindow {
    Q_OBJECT
public:
    // `random` and `desktop` default to the system's; a given desktop must
    // outlive the window.
    explicit TfNolira(std::unique_ptr<RandomSource> random = nullptr, Desktop* desktop = nullptr,
                      QWidget* parent = nullptr);
    ~TfNolira() override;

    const Board& board() const { return board_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window with its menu bar and the whole client area.
    QSize fullSize() const;
    // Opens at the layout's position where the window with `frame` fits on
    // its screen, else as near to it as it fits, and smaller where it must.
    void placeOnScreen(const QMargins& frame);

    void createControls();
    void createMenus();
    void FormCreate();

    void mPuzzleNewClick();
    void mPuzzleExitClick();
    void chooseSize(int size);
    void mHelpCopyrightClick();
    void mHelpWebsiteClick();
    void mHelpWebsite2Click();
    void mHelpAboutClick();
    // Asks the desktop to open `address`; says so where it cannot.
    void openLink(const char* address);
    void btDoneClick();
    void btShowClick();
    void btClearAllClick();
    void writeClick(const char* text);
    void laGridClick(int row, int col);

    // Brings every control in line with the board.
    void showBoard();

    QAction* mPuzzle = nullptr;
    QAction* mPuzzleNew = nullptr;
    QAction* mPuzzleExit = nullptr;
    QAction* mOptions = nullptr;
    QAction* mOptionsSize = nullptr;
    std::array<QAction*, 3> mOptionsSizes{}; // mOptionsSize3, mOptionsSize4, mOptionsSize5
    QAction* mHelp = nullptr;
    QAction* mHelpCopyright = nullptr;
    QAction* mHelpWebsite = nullptr;
    QAction* mHelpWebsite2 = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* mHelpAbout = nullptr;

    QLabel* StaticText1 = nullptr;
    Grid<FieldShape*> shFields{};
    Grid<FieldLabel*> laFields{};
    QPlainTextEdit* edHelp = nullptr;
    QPlainTextEdit* edRules = nullptr;
    QPushButton* btDone = nullptr;
    QPushButton* btShow = nullptr;
    QPushButton* btClearAll = nullptr;
    std::array<QPushButton*, 6> btNumbers{}; // bt0 to bt5
    QPushButton* btClear = nullptr;

    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<Desktop> ownDesktop_;
    Desktop* desktop_ = nullptr;
    bool framePlaced_ = false;
    WindowPlacement placed_;
    Board board_;
};

} // namespace nolira
