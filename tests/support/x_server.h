#pragma once

// What the X server of DISPLAY holds, read from outside the program as a
// window manager reads it: by xwininfo, xprop and xrandr, in the server's own
// pixels.

#include <algorithm>
#include <optional>
#include <QList>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace nolira::test {

// What `program` prints, or nothing where it fails.
inline std::optional<QString> outputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(5000);
        return std::nullopt;
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The window `id` (0x...) without its frame, where xwininfo finds it.
inline std::optional<QRect> clientOnTheServer(const QString& id) {
    const auto text = outputOf(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    if (!text)
        return std::nullopt;
    int values[4] = {};
    int i = 0;
    for (const char* key : {"Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"}) {
        const QRegularExpression line(
            QStringLiteral("^\\s*%1:\\s*(-?\\d+)$").arg(QLatin1String(key)),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(*text);
        if (!match.hasMatch())
            return std::nullopt;
        values[i++] = match.captured(1).toInt();
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

// The values of a property as xprop prints them after '=', or nothing where
// the window (an id, or "-root") has none.
inline QString windowProperty(const QString& window, const char* name,
                              const char* format = nullptr) {
    // xprop reads only the first quarter megabyte of a property unless told
    // more; icons take well over that.
    QStringList arguments{QStringLiteral("-len"), QStringLiteral("16000000")};
    if (window == QStringLiteral("-root"))
        arguments << window;
    else
        arguments << QStringLiteral("-id") << window;
    arguments << QStringLiteral("-notype");
    if (format != nullptr)
        arguments << QStringLiteral("-f") << QLatin1String(name) << QLatin1String(format)
                  << QStringLiteral("=$0+");
    arguments << QLatin1String(name);
    const QString line = outputOf(QStringLiteral("xprop"), arguments).value_or(QString()).trimmed();
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.mid(equals + 1).trimmed();
}

// The numbers of a property of 32-bit cardinals.
inline QList<int> numbers(const QString& values) {
    QList<int> list;
    for (const QString& value : values.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list.append(value.trimmed().toInt());
    return list;
}

// _NET_FRAME_EXTENTS of the window `id`, where its manager sets them.
inline std::optional<QMargins> frameExtents(const QString& id) {
    const QList<int> extents = numbers(windowProperty(id, "_NET_FRAME_EXTENTS"));
    if (extents.size() != 4)
        return std::nullopt;
    return QMargins(extents[0], extents[2], extents[1], extents[3]); // left, right, top, bottom
}

// _NET_WORKAREA of the first desktop, where the manager sets it.
inline std::optional<QRect> workArea() {
    const QList<int> area = numbers(windowProperty(QStringLiteral("-root"), "_NET_WORKAREA"));
    if (area.size() < 4)
        return std::nullopt;
    return QRect(area[0], area[1], area[2], area[3]);
}

struct XMonitor {
    QString name;
    QRect rect;
    bool primary = false;
};

// The monitors as xrandr lists them.
inline QList<XMonitor> monitors() {
    //  0: *R 1920/508x1080/286+1024+0  none
    static const QRegularExpression line(
        QStringLiteral(R"(^\s*\d+: [+]?(\*?)(\S+) (\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+))"),
        QRegularExpression::MultilineOption);
    QList<XMonitor> found;
    const QString text =
        outputOf(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")}).value_or(QString());
    auto matches = line.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        found.append({m.captured(2),
                      QRect(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(3).toInt(),
                            m.captured(4).toInt()),
                      !m.captured(1).isEmpty()});
    }
    // With none marked, the first is the primary, as Qt takes it.
    if (!found.isEmpty() &&
        std::none_of(found.cbegin(), found.cend(), [](const XMonitor& m) { return m.primary; }))
        found.first().primary = true;
    return found;
}

} // namespace nolira::test
