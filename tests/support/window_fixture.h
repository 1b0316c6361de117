#pragma once

#include "board_search.h"
#include "board_text.h"
#include "buttons.h"
#include "desktop.h"
#include "field_looks.h"
#include "field_widgets.h"
#include "main_window.h"
#include "random_doubles.h"

#include <functional>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <utility>
#include <vector>

namespace nolira::test {

// Records what the window shows and opens instead of showing or opening it.
// A box is closed at once, as if the player had read it and pressed OK,
// unless keepOpen holds: then it stays open until closeBox().
class RecordingDesktop final : public Desktop {
public:
    struct Message {
        QString title;
        QString text;
        bool copyable = false; // the player can select and copy the text
    };
    void showInformation(QWidget*, const QString& title, const QString& text,
                         Closed closed) override {
        record({title, text, false}, std::move(closed));
    }
    void showCopyableInformation(QWidget*, const QString& title, const QString& text,
                                 Closed closed) override {
        record({title, text, true}, std::move(closed));
    }
    void openUrl(const QUrl& url, Failed failed) override {
        urls.push_back(url);
        if (opens)
            return;
        if (answersLater)
            unanswered.push_back(std::move(failed));
        else
            failed();
    }
    // The desktop says now that the links asked for since could not open.
    void answer() {
        for (Failed& failed : std::exchange(unanswered, {}))
            failed();
    }

    bool boxOpen() const { return open_; }
    // The player closes the box that keepOpen left open.
    void closeBox() {
        if (!open_)
            qFatal("closeBox() with no box open");
        open_ = false;
        if (Closed closed = std::exchange(closed_, {}))
            closed();
    }

    std::vector<Message> messages;
    std::vector<QUrl> urls;
    bool keepOpen = false;     // boxes stay open until closeBox()
    bool opens = true;         // whether the desktop takes a link
    bool answersLater = false; // a link that cannot open says so on answer()
    std::vector<Failed> unanswered;

private:
    void record(Message message, Closed closed) {
        messages.push_back(std::move(message));
        // A box over an open one is a fault the tests find in `messages`;
        // the first box stays the one closeBox() closes.
        if (open_)
            return;
        open_ = true;
        closed_ = std::move(closed);
        if (!keepOpen)
            closeBox();
    }

    bool open_ = false;
    Closed closed_;
};

// A shown window on a recording desktop with a seeded puzzle. A window that
// never shows ends the whole test program: no test can go on without it.
struct WindowFixture {
    explicit WindowFixture(std::uint32_t seed = 1)
        : WindowFixture(seed, std::make_unique<RecordingDesktop>()) {}

    template <class T = QWidget> T* child(const QString& name) {
        T* found = window.findChild<T*>(name);
        if (found == nullptr)
            qFatal("no child named %s", qPrintable(name));
        return found;
    }

    // The client area: the controls' parent, which scrolls where the window
    // is smaller than it.
    QWidget* client() { return child(QStringLiteral("client")); }

    // A player's click: through the window, so the widget under the pointer
    // gets it, or nobody if it is hidden.
    void clickAt(QWidget* widget, QPoint pos) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&window, pos));
    }
    void click(QWidget* widget) { clickAt(widget, widget->rect().center()); }
    void clickField(int row, int col) {
        click(child(QStringLiteral("laGrid%1%2").arg(row).arg(col)));
    }
    void press(const QString& button) { click(child(button)); }
    // Writes the generated solution by clicking each field and its digit.
    void playSolution() {
        const Board& b = board();
        for (int r = 0; r < b.size; ++r) {
            for (int c = 0; c <= b.size; ++c) {
                if (b.fields[r][c].colour == Colour::Yellow)
                    continue;
                clickField(r, c);
                press(QStringLiteral("bt%1").arg(b.solution[r][c]));
            }
        }
    }
    // A new puzzle of `size` by the menus, as a player makes one.
    void newPuzzle(int size) {
        child<QAction>(QStringLiteral("mOptionsSize%1").arg(size))->trigger();
        child<QAction>(QStringLiteral("mPuzzleNew"))->trigger();
    }

    // Every field control shows its field of the board in its colour as
    // field_looks.h writes it, and the buttons are on as buttons.h writes
    // them down for the board's phase and size. Returns the first control
    // that does not, or an empty string.
    QString widgetsDiffer() {
        const Board& b = board();
        for (int r = 0; r < kCapacity; ++r) {
            for (int c = 0; c < kCapacity; ++c) {
                const Field& field = b.fields[r][c];
                auto* shape = child<FieldShape>(QStringLiteral("shGrid%1%2").arg(r).arg(c));
                auto* label = child<QLabel>(QStringLiteral("laGrid%1%2").arg(r).arg(c));
                if (shape->isVisibleTo(&window) != field.visible ||
                    label->isVisibleTo(&window) != field.visible ||
                    shape->brushColor() != lookOf(field.colour) ||
                    label->text() != QString::fromStdString(field.text))
                    return QStringLiteral("field %1,%2").arg(r).arg(c);
            }
        }
        const QString on = buttonsOn(b.phase, b.size);
        if (const QString shown = buttonsShown(); shown != on)
            return QStringLiteral("the buttons show %1, not %2").arg(shown, on);
        for (const char* name : kButtonsAlwaysOn)
            if (!child<QPushButton>(QLatin1String(name))->isEnabled())
                return QLatin1String(name);
        return {};
    }

    // The first column of puzzle row `row` that is not a hint.
    int openColumn(int row) const { return test::openColumn(board(), row); }

    // Which of the buttons that go on and off are on, in the form of
    // buttonsOn(): Done, Show, Clear all, 4 and 5.
    QString buttonsShown() {
        QString shown;
        for (const char* name : kChangingButtons)
            shown += child<QPushButton>(QLatin1String(name))->isEnabled() ? QLatin1Char('1')
                                                                          : QLatin1Char('0');
        return shown;
    }

    const Board& board() const { return window.board(); }
    std::string text() const { return textFromBoard(window.board()); }

    std::vector<SeededRandom::Call> randomCalls; // filled before the window exists
    RecordingDesktop& desktop;                   // the window's own, owned by it
    MainWindow window;

private:
    WindowFixture(std::uint32_t seed, std::unique_ptr<RecordingDesktop> recorder)
        : desktop(*recorder),
          window(std::make_unique<SeededRandom>(seed, &randomCalls), std::move(recorder)) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window was never shown");
    }
};

} // namespace nolira::test
