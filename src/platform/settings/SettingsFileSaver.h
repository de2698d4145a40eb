#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Puts a new text of the settings file in place: written to a temporary file
// beside it and renamed over it, so that a reader or a kill at any moment
// sees the old text or the new one, never a part; where no temporary file can
// be made, nothing is written. A symbolic link is written through to its
// target and stays a link.
namespace SettingsFileSaver {

// What the system refused, naming the path it refused; nothing on success.
std::optional<QString> replace(const QString &fileName, const QByteArray &text);

// Removes the temporary files of saves that were killed before their rename
// (QSaveFile's on Linux have no name until then). Call with the file's lock
// held, so that no save is under way.
void removeLeftovers(const QString &fileName);

} // namespace SettingsFileSaver
