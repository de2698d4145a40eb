#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Puts a new text of a file in place: written to a temporary file beside it,
// flushed to the disk and renamed over it, so that a reader or a kill at any
// moment sees the old text or the new one, never a part. A write the disk
// refuses, a full one say, leaves the old file as it was. A symbolic link is
// written through to its target and stays a link; a file its owner made
// read-only is replaced all the same, keeping its mode.
namespace FileSaver {

// What the system refused, as "path: reason"; nothing on success.
std::optional<QString> replace(const QString &fileName, const QByteArray &text);

// Removes the temporary files of saves of `fileName` that were killed before
// their rename. Call with the file's lock held, so that no save is under way.
void removeLeftovers(const QString &fileName);

} // namespace FileSaver
