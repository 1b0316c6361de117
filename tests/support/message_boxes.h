#pragma once

// The real message boxes, as a player meets them.

#include "information_box.h"

#include <chrono>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace nolira::test {

// The modal box open now, or nullptr.
inline InformationBox* openBox() {
    return qobject_cast<InformationBox*>(QApplication::activeModalWidget());
}

// What shows the box's text: a QLabel to read, a QTextBrowser to copy.
inline QWidget* boxText(InformationBox* box) {
    return box->findChild<QWidget*>(QStringLiteral("boxText"));
}

// The text's interaction flags, whichever kind of widget shows it.
inline Qt::TextInteractionFlags interactionOf(QWidget* text) {
    if (auto* label = qobject_cast<QLabel*>(text))
        return label->textInteractionFlags();
    if (auto* edit = qobject_cast<QTextEdit*>(text))
        return edit->textInteractionFlags();
    return {};
}

// Whether `text` has room for all it holds: a label for its width and the
// height that width needs, a text edit for its laid-out document.
inline bool showsAllOf(QWidget* text) {
    if (auto* label = qobject_cast<QLabel*>(text))
        return label->width() >= label->minimumSizeHint().width() &&
               label->height() >= label->heightForWidth(label->width());
    if (auto* edit = qobject_cast<QTextEdit*>(text)) {
        const QSizeF needed = edit->document()->size();
        return needed.width() <= edit->viewport()->width() &&
               needed.height() <= edit->viewport()->height();
    }
    return false;
}

// How many lines `text` shows, empty ones between them included, counted
// from its pixels: from the top of its first ink to the bottom of its last,
// in steps of the font's line spacing. Glyphs stand less than one spacing
// tall, so the last line adds one.
inline int linesShown(QWidget* text) {
    const QImage image = text->grab().toImage();
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        if (ink) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    if (top < 0)
        return 0;
    return (bottom - top) / text->fontMetrics().lineSpacing() + 1;
}

// Watches a command that must return with its box open. Should it wait in
// an event loop of its own for the box to be closed, the box is closed after
// `limit`, so that the test goes on and fails instead of hanging.
class WaitWatch {
public:
    explicit WaitWatch(std::chrono::milliseconds limit = std::chrono::seconds(3)) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            waited_ = true;
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer_.start(limit);
    }

    // Whether the command waited for its box; ends the watch.
    bool waited() {
        timer_.stop();
        return waited_;
    }

private:
    QTimer timer_;
    bool waited_ = false;
};

// Closes whatever box a test leaves open, so that the next one starts with
// none: an open application-modal box would block every later window.
class NoBoxLeftOpen {
public:
    NoBoxLeftOpen() = default;
    NoBoxLeftOpen(const NoBoxLeftOpen&) = delete;
    NoBoxLeftOpen& operator=(const NoBoxLeftOpen&) = delete;
    ~NoBoxLeftOpen() {
        while (QWidget* modal = QApplication::activeModalWidget()) {
            const QPointer<QWidget> box(modal);
            modal->close();
            if (box && box->isVisible())
                qFatal("a box left open does not close");
        }
    }
};

} // namespace nolira::test
