#pragma once

#include "platform/time/Scheduler.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

// Reads the settings file for UserDefaults. Others may rewrite the file in
// place, so a read can catch it half written: a read that lost text the file
// had (shorter, cut within a line, short of a section) counts only once it
// has stayed the file's text a lostTextTime, timed by the scheduler, which a
// change of the wall clock does not move.
class SettingsFileReader : public QObject {
    Q_OBJECT
public:
    enum class Read { Whole, Unsettled, Unreadable };

    // How long a read that lost text must stay the file's text before it
    // counts: longer than a writer pauses, even on a loaded machine.
    static constexpr std::chrono::milliseconds lostTextTime { 1000 };
    // The largest file read as settings; no settings file comes near it.
    static constexpr qint64 maximumFileSize = 64 * 1024 * 1024;

    SettingsFileReader(QString fileName, Scheduler &scheduler, QObject *parent = nullptr);

    // Reads the file; `textRead` tells of a whole text other than the last.
    // A refusal is printed once until the file reads again, and given in `unreadable`.
    Read read(QString *unreadable = nullptr);
    // The same with no event loop left to wait in: reads until the file reads
    // whole or its text has stayed the same a lostTextTime, waiting on its
    // changes, three times that at most.
    Read readSettled(QString *unreadable);

    // The file as last read whole or written.
    const QByteArray &text() const { return m_text; }
    // The program wrote `text` into the file.
    void written(const QByteArray &text);
    // Why the file could not be read when last tried; empty while it reads.
    const QString &failure() const { return m_failure; }

signals:
    void textRead(const QByteArray &text);
    // A read that lost text has stayed so a lostTextTime: the file should be read again.
    void aged();

private:
    void startAging();

    QString m_fileName;
    Scheduler &m_scheduler;
    QByteArray m_text;
    // A read that may have caught the file half written, and whether it has aged.
    struct Unsettled {
        QByteArray text;
        bool aged = false;
    };
    std::optional<Unsettled> m_unsettled;
    std::optional<Scheduler::TaskId> m_agingTask;
    QString m_failure;
};
