#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What an icon file chosen for a pinned item gives: a PNG as it stands, an
// ICNS converted to PNG, the extension compared in any letter case.
struct IconUpload {
    // The PNG bytes to keep; none when the file gave nothing usable.
    std::optional<QByteArray> png;
    // The status line to show; empty leaves the line as it was.
    QString message;
    // The form shows its error alert.
    bool failed = false;

    static IconUpload read(const QString &path);
};
