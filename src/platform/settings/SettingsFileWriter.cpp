#include "platform/settings/SettingsFileWriter.h"

#include "platform/files/FileChangeWatcher.h"
#include "platform/files/FileSaver.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>

#include <iostream>

// The worker's outcome, and a sign that it is there and on its way to the event loop.
struct SettingsFileWriter::Job {
    SettingsFileSave::Outcome outcome;
    QSemaphore done;
};

SettingsFileWriter::SettingsFileWriter(const QString &fileName, SettingsFileReader &reader,
                                       std::shared_ptr<const SettingsDocument> &document, Scheduler &scheduler,
                                       QObject *parent)
    : QObject(parent)
    , m_fileName(fileName)
    , m_reader(reader)
    , m_document(document)
    , m_scheduler(scheduler)
    , m_watcher(new FileChangeWatcher(m_fileName, this))
{
    connect(&m_reader, &SettingsFileReader::aged, this, &SettingsFileWriter::settle);
    connect(m_watcher, &FileChangeWatcher::changed, this, &SettingsFileWriter::fileChanged);
    if (const SettingsFileSave::Lock lock(m_fileName); lock.isHeld())
        FileSaver::removeLeftovers(m_fileName);
    // A change that waits for the event loop's next turn is saved before the program ends.
    if (const QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &SettingsFileWriter::saveBeforeQuit);
}

// The worker tells this object of its outcome, so it must have done so before this goes.
SettingsFileWriter::~SettingsFileWriter()
{
    if (m_job)
        m_job->done.acquire();
}

const std::optional<QVariant> *SettingsFileWriter::unsavedChange(const QString &key) const
{
    if (const auto change = m_changes.constFind(key); change != m_changes.cend())
        return &*change;
    if (const auto change = m_saving.constFind(key); change != m_saving.cend())
        return &*change;
    return nullptr;
}

SettingsFileWriter::Changes SettingsFileWriter::unsavedChanges() const
{
    Changes changes = m_saving;
    changes.insert(m_changes);
    return changes;
}

void SettingsFileWriter::change(const QString &key, std::optional<QVariant> value)
{
    m_changes.insert(key, std::move(value));
    m_savedBeforeQuit = false;
    scheduleSave();
}

void SettingsFileWriter::saveNow()
{
    finishWork();
    if (!m_changes.isEmpty())
        save(Save::Now);
}

void SettingsFileWriter::saveBeforeQuit()
{
    if (m_savedBeforeQuit)
        return;
    m_savedBeforeQuit = true;
    finishWork();
    if (!m_changes.isEmpty())
        save(Save::Last);
}

void SettingsFileWriter::scheduleSave()
{
    if (m_savePending)
        return;
    m_savePending = true;
    QTimer::singleShot(0, this, [this] {
        // Saved already, when someone could not wait.
        if (m_changes.isEmpty())
            m_savePending = false;
        else
            work();
    });
}

// Hands the changes that wait to the worker, to be saved into the file as it
// is then; with none, the file is read. One piece of work at a time, so that
// each goes in after the one before.
void SettingsFileWriter::work()
{
    m_savePending = false;
    if (m_job) {
        m_workAgain = true;
        return;
    }
    m_saving = std::exchange(m_changes, {});
    auto job = std::make_shared<Job>();
    SettingsFileSave::Request request { m_fileName, m_reader.state(), m_document, m_saving };
    QThreadPool::globalInstance()->start([this, job, request = std::move(request)] {
        job->outcome = SettingsFileSave::run(request);
        QMetaObject::invokeMethod(this, [this, job] { finish(job); }, Qt::QueuedConnection);
        job->done.release();
    });
    m_job = std::move(job);
}

void SettingsFileWriter::finish(const std::shared_ptr<Job> &job)
{
    // Taken in already, by a save that could not wait for the event loop.
    if (job != m_job)
        return;
    const bool again = m_workAgain;
    finishWork();
    if (again)
        work();
}

// Waits for the worker's outcome, if it has work, and takes it in; the work
// asked for meanwhile is left to the caller.
void SettingsFileWriter::finishWork()
{
    m_workAgain = false;
    if (!m_job)
        return;
    m_job->done.acquire();
    const std::shared_ptr<Job> job = std::exchange(m_job, nullptr);
    take(job->outcome);
}

// All the outcome leaves is in place before anyone hears of it, so that what
// they do on hearing it, even a save, starts from there.
void SettingsFileWriter::take(const SettingsFileSave::Outcome &outcome)
{
    using Read = SettingsFileReader::Read;
    const bool saving = !m_saving.isEmpty();
    const bool stored = outcome.written && !outcome.written->failure;
    if (!stored)
        keepUnsaved();
    bool failureChanged = false;
    if (outcome.written) {
        m_watcher->rearm();
        failureChanged = stored ? clearFailure() : recordFailure(*outcome.written->failure, Save::Soon);
    }
    if (stored && !outcome.reading.document) {
        m_reader.take(outcome.reading);
        m_reader.written(outcome.written->text);
        SettingsFileSave::letGo(std::exchange(m_document, outcome.written->document));
        m_saving.clear();
    } else if (stored) {
        // What others wrote, merged in, is heard of as the text written; the
        // save's changes, still among those unsaved meanwhile, are no news.
        m_reader.take({ Read::Whole, outcome.written->text, outcome.written->document, {} });
        m_saving.clear();
    } else {
        QString unreadable;
        const Read read = m_reader.take(outcome.reading, &unreadable);
        // What the file holds unread would be lost with a save; the changes stay in memory.
        if (read == Read::Unreadable && saving) {
            failureChanged = recordFailure(unreadable, Save::Soon);
        } else if (read == Read::Unsettled) {
            m_savePending = m_savePending || saving;
            fileChanged();
        }
    }
    if (failureChanged)
        emit saveFailureChanged();
}

void SettingsFileWriter::save(Save when)
{
    m_savePending = false;
    const SettingsFileSave::Lock lock(m_fileName);
    QString unreadable;
    using Read = SettingsFileReader::Read;
    const Read read = when == Save::Last ? m_reader.readSettled(&unreadable) : m_reader.read(&unreadable);
    // What the file holds unread would be lost with a save; the changes stay in memory.
    if (read == Read::Unreadable) {
        reportSaveFailure(unreadable, when);
        return;
    }
    // Taken after the read, whose news others may have answered with changes of their own.
    const Changes changes = unsavedChanges();
    const SettingsFileSave::Written written
        = SettingsFileSave::write(m_fileName, *m_document, changes, m_reader.text());
    m_watcher->rearm();
    if (written.failure) {
        reportSaveFailure(*written.failure, when);
        return;
    }
    m_reader.written(written.text);
    SettingsFileSave::letGo(std::exchange(m_document, written.document));
    m_changes.clear();
    m_saving.clear();
    if (clearFailure())
        emit saveFailureChanged();
}

// The changes a save did not write wait again, under those made since.
void SettingsFileWriter::keepUnsaved()
{
    m_saving.insert(m_changes);
    m_changes = std::exchange(m_saving, {});
}

bool SettingsFileWriter::clearFailure()
{
    return !std::exchange(m_saveFailure, {}).isEmpty();
}

// The changes stay in memory and are tried again a while later; a retry that
// fails as the last one did says nothing new, the last save always speaks.
// True when the failure is another than before.
bool SettingsFileWriter::recordFailure(const QString &reason, Save when)
{
    if (reason != m_saveFailure || when == Save::Last)
        std::cout << "Failed to save settings: " << reason.toStdString() << std::endl;
    if (!m_retryTask && when != Save::Last) {
        m_retryTask = m_scheduler.singleShot(retryTime, this, [this] {
            m_retryTask.reset();
            if (!m_changes.isEmpty())
                work();
        });
    }
    return std::exchange(m_saveFailure, reason) != reason;
}

void SettingsFileWriter::reportSaveFailure(const QString &reason, Save when)
{
    if (recordFailure(reason, when))
        emit saveFailureChanged();
}

void SettingsFileWriter::fileChanged()
{
    if (!m_settleTask)
        m_settleTask = m_scheduler.singleShot(settleTime, this, [this] { settle(); });
}

// Changes that wait, for a save under way or one that failed, go in with what
// the file now says; with none, what it says is read.
void SettingsFileWriter::settle()
{
    if (m_settleTask)
        m_scheduler.cancel(*m_settleTask);
    m_settleTask.reset();
    work();
}
