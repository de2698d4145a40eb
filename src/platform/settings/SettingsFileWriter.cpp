#include "platform/settings/SettingsFileWriter.h"

#include "platform/files/FileChangeWatcher.h"
#include "platform/files/FileSaver.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QTimer>

#include <iostream>

namespace {

// Long enough for another save of the file to end; after that the save goes on without the lock.
constexpr int lockTimeoutMs = 2000;

} // namespace

SettingsFileWriter::SettingsFileWriter(const QString &fileName, SettingsFileReader &reader, SettingsDocument &document,
                                       Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_fileName(fileName)
    , m_reader(reader)
    , m_document(document)
    , m_scheduler(scheduler)
    , m_watcher(new FileChangeWatcher(m_fileName, this))
{
    connect(&m_reader, &SettingsFileReader::aged, this, &SettingsFileWriter::settle);
    connect(m_watcher, &FileChangeWatcher::changed, this, &SettingsFileWriter::fileChanged);
    {
        QLockFile lock(lockFileName());
        if (lock.tryLock(lockTimeoutMs))
            FileSaver::removeLeftovers(m_fileName);
    }
    // A change that waits for the event loop's next turn is saved before the program ends.
    if (const QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &SettingsFileWriter::saveBeforeQuit);
}

void SettingsFileWriter::change(const QString &key, std::optional<QVariant> value)
{
    m_changes.insert(key, std::move(value));
    m_savedBeforeQuit = false;
    scheduleSave();
}

void SettingsFileWriter::saveNow()
{
    if (!m_changes.isEmpty())
        save(Save::Now);
}

void SettingsFileWriter::saveBeforeQuit()
{
    if (m_savedBeforeQuit)
        return;
    m_savedBeforeQuit = true;
    if (!m_changes.isEmpty())
        save(Save::Last);
}

void SettingsFileWriter::scheduleSave()
{
    if (m_savePending)
        return;
    m_savePending = true;
    QTimer::singleShot(0, this, [this] { save(Save::Soon); });
}

void SettingsFileWriter::save(Save when)
{
    m_savePending = false;
    if (m_changes.isEmpty())
        return;
    // Other writers of the file who take its lock wait for this save, and it for theirs.
    QLockFile lock(lockFileName());
    lock.tryLock(lockTimeoutMs);
    QString unreadable;
    using Read = SettingsFileReader::Read;
    const Read read = when == Save::Last ? m_reader.readSettled(&unreadable) : m_reader.read(&unreadable);
    if (read == Read::Unsettled && when == Save::Soon) {
        m_savePending = true;
        if (!m_settleTask)
            m_settleTask = m_scheduler.singleShot(settleTime, this, [this] { settle(); });
        return;
    }
    // What the file holds unread would be lost with a save; the changes stay in memory.
    if (read == Read::Unreadable) {
        reportSaveFailure(unreadable, when);
        return;
    }
    for (auto change = m_changes.cbegin(); change != m_changes.cend(); ++change) {
        if (*change)
            m_document.setValue(change.key(), **change);
        else
            m_document.remove(change.key());
    }
    const QByteArray text = m_document.compose();
    if (text != m_reader.text()) {
        if (const std::optional<QString> error = FileSaver::replace(m_fileName, text)) {
            m_watcher->rearm();
            reportSaveFailure(*error, when);
            return;
        }
    }
    // The values set keep their types in memory, as they were given.
    m_reader.written(text);
    m_document = {};
    m_document = SettingsDocument::parse(text);
    for (auto change = m_changes.cbegin(); change != m_changes.cend(); ++change) {
        if (*change)
            m_document.setValue(change.key(), **change);
    }
    m_changes.clear();
    m_watcher->rearm();
    if (!m_saveFailure.isEmpty()) {
        m_saveFailure.clear();
        emit saveFailureChanged();
    }
}

// The changes stay in memory and are tried again a while later; a retry that
// fails as the last one did says nothing new, the last save always speaks.
void SettingsFileWriter::reportSaveFailure(const QString &reason, Save when)
{
    if (reason != m_saveFailure || when == Save::Last)
        std::cout << "Failed to save settings: " << reason.toStdString() << std::endl;
    if (reason != m_saveFailure) {
        m_saveFailure = reason;
        emit saveFailureChanged();
    }
    if (!m_retryTask && when != Save::Last) {
        m_retryTask = m_scheduler.singleShot(retryTime, this, [this] {
            m_retryTask.reset();
            save(Save::Soon);
        });
    }
}

void SettingsFileWriter::fileChanged()
{
    if (!m_settleTask)
        m_settleTask = m_scheduler.singleShot(settleTime, this, [this] { settle(); });
}

void SettingsFileWriter::settle()
{
    if (m_settleTask)
        m_scheduler.cancel(*m_settleTask);
    m_settleTask.reset();
    // Changes that wait, for a save under way or one that failed, go in with what the file now says.
    if (!m_changes.isEmpty())
        save(Save::Soon);
    else if (m_reader.read() == SettingsFileReader::Read::Unsettled)
        fileChanged();
}

QString SettingsFileWriter::lockFileName() const
{
    return m_fileName + QStringLiteral(".lock");
}
