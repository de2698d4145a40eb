#pragma once

#include "platform/settings/SettingsDocument.h"
#include "platform/settings/SettingsFileReader.h"

#include <QByteArray>
#include <QLockFile>
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// The file work of saving changes to the settings file, on whichever thread
// runs it: it touches nothing but what it is given, so that the interface's
// saves can be made on a worker while the interface goes on.
namespace SettingsFileSave {

// Keys set or, when empty, removed.
using Changes = QMap<QString, std::optional<QVariant>>;

// Taken by each save of the file, so that other writers who take it too wait
// for this one, and it for theirs; after a while a save goes on without it.
class Lock {
public:
    explicit Lock(const QString &fileName);
    bool isHeld() const { return m_lock.isLocked(); }

private:
    QLockFile m_lock;
};

// A new text of the file, or why it could not be put in place.
struct Written {
    std::optional<QString> failure;
    QByteArray text;
    // The document of `text`, its values set keeping the types they were given.
    std::shared_ptr<const SettingsDocument> document;
};

// Merges `changes` into `document`, the file whose text is `fileText`, and
// puts the new text in place when it differs.
Written write(const QString &fileName, const SettingsDocument &document, const Changes &changes,
              const QByteArray &fileText);

// A save handed to a worker: copies of all it needs.
struct Request {
    QString fileName;
    SettingsFileReader::State state;
    // The document of the state's text.
    std::shared_ptr<const SettingsDocument> document;
    // None: the file is only read.
    Changes changes;
};

struct Outcome {
    SettingsFileReader::Reading reading;
    // None when nothing was written: no changes, or the file was not read whole.
    std::optional<Written> written;
};

// Reads the file and, with changes to save and the file read whole, merges
// them into it as it now is and writes it, all under the file's lock.
Outcome run(const Request &request);

// Lets a document go on a worker thread: freeing a large one would hold the
// interface thread up for tens of milliseconds.
void letGo(std::shared_ptr<const SettingsDocument> document);

} // namespace SettingsFileSave
