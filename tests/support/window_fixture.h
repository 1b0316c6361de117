#pragma once

#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "board_text.h"
#include "desktop.h"
#include "nolira_u1.h"
#include "random.h"

namespace nolira::test {

// A fixed seed that the window's own seeding from the clock cannot change.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed, int* randomizeCalls = nullptr)
        : inner_(seed), randomizeCalls_(randomizeCalls) {}
    void Randomize() override {
        if (randomizeCalls_ != nullptr)
            ++*randomizeCalls_;
    }
    int Random(int n) override { return inner_.Random(n); }

private:
    SystemRandom inner_;
    int* randomizeCalls_;
};

// Records what the window shows and opens instead of showing or opening it.
class RecordingDesktop final : public Desktop {
public:
    struct Message {
        QString title;
        QString text;
    };
    void showInformation(QWidget*, const QString& title, const QString& text) override {
        messages.push_back({title, text});
        if (whileShown)
            whileShown();
    }
    void openUrl(const QUrl& url) override { urls.push_back(url); }

    std::vector<Message> messages;
    std::vector<QUrl> urls;
    std::function<void()> whileShown; // runs while the box would be open
};

// A shown window on a recording desktop with a seeded puzzle.
struct WindowFixture {
    explicit WindowFixture(std::uint32_t seed = 1)
        : window(std::make_unique<SeededRandom>(seed, &randomizeCalls), &desktop) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    template <class T = QWidget> T* child(const QString& name) {
        T* found = window.findChild<T*>(name);
        if (found == nullptr)
            qFatal("no child named %s", qPrintable(name));
        return found;
    }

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

    const Board& board() const { return window.board(); }
    std::string text() const { return textFromBoard(window.board()); }

    int randomizeCalls = 0;
    RecordingDesktop desktop;
    TfNolira window;
};

} // namespace nolira::test
