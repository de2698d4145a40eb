/*
 * Saves settings changes by reading the file under its lock, merging the changes into what is
 * there now, and replacing the file only when the composed text differs. After writing, the new
 * text is parsed again and the set values are put back, so memory holds the types the caller gave.
 * letGo frees documents on a pool thread.
 */
#include "platform/settings/SettingsFileSave.h"

#include "platform/files/FileSaver.h"

#include <QThreadPool>

namespace {

// Long enough for another save of the file to end; after that the save goes on without the lock.
constexpr int lockTimeoutMs = 2000;

} // namespace

namespace SettingsFileSave {

Lock::Lock(const QString &fileName)
    : m_lock(fileName + QStringLiteral(".lock"))
{
    // The tryLock result is ignored: after the timeout the save goes on either way, and isHeld
    // reports which.
    m_lock.tryLock(lockTimeoutMs);
}

Written write(const QString &fileName, const SettingsDocument &document, const Changes &changes,
              const QByteArray &fileText)
{
    Written written;
    {
        SettingsDocument merged = document;
        for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
            // setValue's result is dropped, so a value canStore refuses leaves that key as the
            // file has it.
            if (*change)
                merged.setValue(change.key(), **change);
            else
                merged.remove(change.key());
        }
        written.text = merged.compose();
    }
    // Identical text skips the write entirely.
    if (written.text != fileText) {
        written.failure = FileSaver::replace(fileName, written.text);
        if (written.failure)
            return written;
    }
    // The values set keep their types in memory, as they were given.
    SettingsDocument saved = SettingsDocument::parse(written.text);
    // Removed keys are already absent from the written text; only sets need reapplying.
    for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
        if (*change)
            saved.setValue(change.key(), **change);
    }
    written.document = std::make_shared<SettingsDocument>(std::move(saved));
    return written;
}

Outcome run(const Request &request)
{
    std::optional<Lock> lock;
    if (!request.changes.isEmpty())
        lock.emplace(request.fileName);
    Outcome outcome { SettingsFileReader::readFile(request.fileName, request.state), std::nullopt };
    // A file read unsettled or unreadable is never merged into or written.
    if (request.changes.isEmpty() || outcome.reading.read != SettingsFileReader::Read::Whole)
        return outcome;
    // A document means the file changed since the state; otherwise the request's document and text
    // are still current.
    const bool readAnew = outcome.reading.document != nullptr;
    outcome.written = write(request.fileName, readAnew ? *outcome.reading.document : *request.document,
                            request.changes, readAnew ? outcome.reading.text : request.state.text);
    return outcome;
}

void letGo(std::shared_ptr<const SettingsDocument> document)
{
    QThreadPool::globalInstance()->start([document = std::move(document)]() mutable { document.reset(); });
}

} // namespace SettingsFileSave
