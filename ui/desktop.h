// What the window asks of the desktop: boxes to read and web pages to open.
#pragma once

#include <functional>
#include <memory>
#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;

namespace nolira {

// The window's seam to the desktop: the game's own is SystemDesktop; a test
// records what the window asks instead.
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

    // What is left to do where a web page could not be opened.
    using Failed = std::function<void()>;

    // Asks the default browser to open `url` and returns at once, without
    // waiting for the browser. `failed` runs once, then or later, where the
    // desktop has no means to open a web page or says that it could not.
    virtual void openUrl(const QUrl& url, Failed failed) = 0;
};

// The desktop the game runs on. A web page is opened by the desktop's opener
// of web pages, xdg-open unless another is named: a program, or a path to
// one, looked for on PATH at each request. Where there is none, Qt is asked,
// which tries the browsers it knows.
class SystemDesktop final : public Desktop {
public:
    explicit SystemDesktop(QString opener = QStringLiteral("xdg-open"));
    ~SystemDesktop() override;
    SystemDesktop(const SystemDesktop&) = delete;
    SystemDesktop& operator=(const SystemDesktop&) = delete;

    void showInformation(QWidget* parent, const QString& title, const QString& text,
                         Closed closed) override;
    void showCopyableInformation(QWidget* parent, const QString& title, const QString& text,
                                 Closed closed) override;
    void openUrl(const QUrl& url, Failed failed) override;

private:
    QString opener_;
    // The openers still running, as its children.
    std::unique_ptr<QObject> running_;
};

} // namespace nolira
