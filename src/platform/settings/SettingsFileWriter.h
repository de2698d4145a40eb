#pragma once

#include "platform/settings/SettingsDocument.h"
#include "platform/settings/SettingsFileReader.h"
#include "platform/settings/SettingsFileSave.h"
#include "platform/time/Scheduler.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <chrono>
#include <memory>
#include <optional>

class FileChangeWatcher;

// Saves the changes made to UserDefaults into the settings file: on the event
// loop's next turn, merged under the file's lock into the file as it then is,
// and once more at quit. After the file's change notices it lets the file
// settle before it is read or saved into. FileSaver puts each new text
// in place.
//
// The file work is done on a worker thread, one save or read at a time, in
// the order they were asked for; its outcome is taken in on the event loop.
// A change made meanwhile goes with the next save. Only the saves that cannot
// wait, sync() and the last one, are made right here, after the worker's.
//
// A change that cannot be saved safely, or over a file that cannot be read,
// stays in memory and is tried again on the file's next change notice, after
// a retryTime, and when the program quits.
class SettingsFileWriter : public QObject {
    Q_OBJECT
public:
    using Changes = SettingsFileSave::Changes;

    // How long after a change notice the file is read.
    static constexpr std::chrono::milliseconds settleTime { 100 };
    // How long after a failed save it is tried again.
    static constexpr std::chrono::milliseconds retryTime { 10000 };

    // `document` is the file as last read whole or written, kept by the
    // caller; a save replaces it. `reader` reads the same file.
    SettingsFileWriter(const QString &fileName, SettingsFileReader &reader,
                       std::shared_ptr<const SettingsDocument> &document, Scheduler &scheduler, QObject *parent);
    ~SettingsFileWriter() override;

    // The change of `key` not yet in the file, waiting or being saved; none when it has none.
    const std::optional<QVariant> *unsavedChange(const QString &key) const;
    // All the changes not yet in the file.
    Changes unsavedChanges() const;
    // Sets `key`, or removes it when `value` is empty, and saves soon.
    void change(const QString &key, std::optional<QVariant> value);
    // Saves the changes now, merged into the file as last read whole if it is caught half written.
    void saveNow();
    // Once at quit, with the application or without it, unless changed since;
    // with no event loop left, a file caught half written is waited for right here.
    void saveBeforeQuit();
    // Why the last save failed ("path: reason"), empty once one succeeds.
    const QString &saveFailure() const { return m_saveFailure; }

signals:
    void saveFailureChanged();

private:
    // When a read may have caught the file half written: a save soon waits
    // for it to settle, a save now merges into it as last read whole, and the
    // last save waits for it right there, the event loop being gone.
    enum class Save { Soon, Now, Last };
    struct Job;

    void scheduleSave();
    void work();
    void finish(const std::shared_ptr<Job> &job);
    void finishWork();
    void take(const SettingsFileSave::Outcome &outcome);
    void save(Save when);
    void keepUnsaved();
    bool clearFailure();
    bool recordFailure(const QString &reason, Save when);
    void reportSaveFailure(const QString &reason, Save when);
    void fileChanged();
    void settle();

    QString m_fileName;
    SettingsFileReader &m_reader;
    std::shared_ptr<const SettingsDocument> &m_document;
    Scheduler &m_scheduler;
    FileChangeWatcher *m_watcher;
    // Changes not yet handed to the worker, and those its save under way writes.
    Changes m_changes;
    Changes m_saving;
    // The worker's save or read under way, until its outcome is taken in.
    std::shared_ptr<Job> m_job;
    // Work was asked for while the worker was busy.
    bool m_workAgain = false;
    bool m_savePending = false;
    bool m_savedBeforeQuit = false;
    std::optional<Scheduler::TaskId> m_settleTask;
    std::optional<Scheduler::TaskId> m_retryTask;
    // The failure last printed, so that retries do not print the same again.
    QString m_saveFailure;
};
