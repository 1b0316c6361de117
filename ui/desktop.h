#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace nolira {

// What the window asks of the desktop beyond its own controls: modal boxes
// for the player to read, and web pages opened in a browser.
class Desktop {
public:
    virtual ~Desktop() = default;

    // A modal information box with one OK button; returns once it is closed.
    virtual void showInformation(QWidget* parent, const QString& title, const QString& text) = 0;

    // The same box, with a text the player can select and copy.
    virtual void showCopyableInformation(QWidget* parent, const QString& title,
                                         const QString& text) = 0;

    // Asks the default browser to open `url`. Returns whether the desktop
    // took the request: false where no browser or handler is there.
    virtual bool openUrl(const QUrl& url) = 0;
};

class SystemDesktop final : public Desktop {
public:
    void showInformation(QWidget* parent, const QString& title, const QString& text) override;
    void showCopyableInformation(QWidget* parent, const QString& title,
                                 const QString& text) override;
    bool openUrl(const QUrl& url) override;
};

} // namespace nolira
