#pragma once

#include <functional>
#include <QString>
#include <QUrl>

class QWidget;

namespace nolira {

// What the window asks of the desktop beyond its own controls: modal boxes
// for the player to read, and web pages opened in a browser.
class Desktop {
public:
    // What is left to do once the player has closed a box.
    using Closed = std::function<void()>;

    virtual ~Desktop() = default;

    // Opens a modal information box with one OK button over `parent` and
    // returns at once, with the box open: no event loop runs inside, so the
    // caller (a click, a key, an assistive tool's action) is never held up
    // by the player's reading. `closed`, if set, runs once the box is closed.
    virtual void showInformation(QWidget* parent, const QString& title, const QString& text,
                                 Closed closed) = 0;

    // The same box, with a text the player can select and copy, by mouse
    // and by keyboard, which has the focus: a screen reader reads it whole
    // and walks it line by line.
    virtual void showCopyableInformation(QWidget* parent, const QString& title, const QString& text,
                                         Closed closed) = 0;

    // Asks the default browser to open `url`. Returns whether the desktop
    // took the request: false where no browser or handler is there.
    virtual bool openUrl(const QUrl& url) = 0;
};

class SystemDesktop final : public Desktop {
public:
    void showInformation(QWidget* parent, const QString& title, const QString& text,
                         Closed closed) override;
    void showCopyableInformation(QWidget* parent, const QString& title, const QString& text,
                                 Closed closed) override;
    bool openUrl(const QUrl& url) override;
};

} // namespace nolira
