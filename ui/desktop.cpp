// The desktop the game runs on: its boxes, and web pages opened by xdg-open.
#include "desktop.h"

#include "information_box.h"

#include <chrono>
#include <memory>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <utility>

namespace nolira {

namespace {

using namespace std::chrono_literals;

// How long an opener has to say that it could not open a page: xdg-open
// that finds no browser ends within a second.
constexpr auto kOpenerAnswers = 10s;

// Opens the box without an event loop of its own, modal to the whole game,
// and deletes it once closed, however it is closed.
void openBox(QWidget* parent, const QString& title, const QString& text, InformationBox::Use use,
             Desktop::Closed closed) {
    auto* box = new InformationBox(parent, title, text, use);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (closed)
        QObject::connect(box, &QDialog::finished, box, [closed = std::move(closed)] { closed(); });
    box->show();
}

} // namespace

void SystemDesktop::showInformation(QWidget* parent, const QString& title, const QString& text,
                                    Closed closed) {
    openBox(parent, title, text, InformationBox::Use::ToRead, std::move(closed));
}

void SystemDesktop::showCopyableInformation(QWidget* parent, const QString& title,
                                            const QString& text, Closed closed) {
    openBox(parent, title, text, InformationBox::Use::ToCopy, std::move(closed));
}

SystemDesktop::SystemDesktop(QString opener)
    : opener_(std::move(opener)), running_(std::make_unique<QObject>()) {}

SystemDesktop::~SystemDesktop() {
    // An opener that still runs after the game has ended waits for a browser
    // that it started and that stays: it is ended quietly, and tells nobody.
    for (auto* process : running_->findChildren<QProcess*>()) {
        process->disconnect();
        process->kill();
        process->waitForFinished(1000);
    }
}

void SystemDesktop::openUrl(const QUrl& url, Failed failed) {
    const QString opener = QStandardPaths::findExecutable(opener_);
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            failed();
        return;
    }
    // Qt's own request starts xdg-open and reports success as soon as it has
    // started, although xdg-open may then find no browser, say so, and end
    // with a failure. So the game starts it itself and hears how it ends:
    // the address is its one argument, never a shell's words.
    auto* process = new QProcess(running_.get());
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    // What it says is for whoever reads the game's output, as a browser it
    // starts may write there long after.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // Where no desktop tells xdg-open how to open a page, it runs the browser
    // it finds and waits for it: an opener still running after a while has
    // found one, and what becomes of the browser later is no answer to the
    // request. It is left to run, unheard.
    auto heard = std::make_shared<bool>(false);
    auto answer = [failed = std::move(failed), heard](bool opened) {
        if (!std::exchange(*heard, true) && !opened)
            failed();
    };
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answer](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return; // a crash ends it too: finished() tells
                         answer(false);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, answer](int exitCode, QProcess::ExitStatus status) {
                         answer(status == QProcess::NormalExit && exitCode == 0);
                         process->deleteLater();
                     });
    QTimer::singleShot(kOpenerAnswers, process, [heard] { *heard = true; });
    process->start();
}

} // namespace nolira
