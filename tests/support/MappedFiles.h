#pragma once

#include <QByteArray>
#include <QFile>
#include <QSet>

#include <algorithm>

// The files the test process has mapped (libraries, plugins, fonts), by path.
inline QSet<QByteArray> mappedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QSet<QByteArray> files;
    if (!maps.open(QIODevice::ReadOnly))
        return files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0)
            files.insert(line.mid(path));
    }
    return files;
}

// Whether any mapped file's path contains `part`.
inline bool mapsFileWith(const QByteArray &part)
{
    const QSet<QByteArray> files = mappedFiles();
    return std::any_of(files.cbegin(), files.cend(), [&part](const QByteArray &file) { return file.contains(part); });
}
