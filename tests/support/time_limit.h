#pragma once

#include <chrono>
#include <optional>
#include <QApplication>
#include <QTimer>

namespace nolira::test {

// Runs the event loop until something ends it, but for `limit` at most, so
// that no test can hang on it. Returns what exec() returned, or nothing if
// the limit ended it.
inline std::optional<int> execWithin(std::chrono::milliseconds limit) {
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        QApplication::exit(1);
    });
    guard.start(limit);
    const int result = QApplication::exec();
    if (timedOut)
        return std::nullopt;
    return result;
}

} // namespace nolira::test
