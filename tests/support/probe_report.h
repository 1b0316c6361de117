#pragma once

#include <QHash>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QtGlobal>

namespace nolira::test {

// What window_probe reports, line by line: the first word is the key.
using ProbeReport = QHash<QString, QStringList>;

// Runs window_probe (`probe`) with the environment `env`; an empty report
// where it failed, with a warning saying why.
inline ProbeReport runProbe(const QString& probe, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(probe, {});
    ProbeReport report;
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(5000);
        qWarning("probe failed: %s", process.readAllStandardError().constData());
        return report;
    }
    for (const QString& line :
         QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() >= 2) {
            const QString key = words.takeFirst();
            report[key] = words;
        }
    }
    return report;
}

// A rectangle the probe reports as "x y width height".
inline QRect rectOf(const QStringList& words) {
    return words.size() == 4
               ? QRect(words[0].toInt(), words[1].toInt(), words[2].toInt(), words[3].toInt())
               : QRect();
}

} // namespace nolira::test
