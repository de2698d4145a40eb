#pragma once

#include "platform/settings/SettingsDocument.h"
#include "platform/time/Scheduler.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// Reads the settings file for UserDefaults. Others may rewrite the file in
// place, so a read can catch it half written: a read that lost text the file
// had (shorter, cut within a line, short of a section) counts only once it
// has stayed the file's text a lostTextTime, timed by the scheduler, which a
// change of the wall clock does not move.
//
// The file itself may be read on another thread (readFile, on a copy of the
// state); what was found is taken in here.
class SettingsFileReader : public QObject {
    Q_OBJECT
public:
    enum class Read { Whole, Unsettled, Unreadable };

    // What a read is judged against: the file as last read whole or written,
    // and a read that may have caught it half written, once it has aged.
    struct State {
        struct Unsettled {
            QByteArray text;
            bool aged = false;
        };
        QByteArray text;
        std::optional<Unsettled> unsettled;
    };

    // One read of the file, judged against a state.
    struct Reading {
        Read read = Read::Whole;
        // A whole text other than the state's, or the text caught half written.
        QByteArray text;
        // The whole text parsed; none when the file reads as the state's text.
        std::shared_ptr<const SettingsDocument> document;
        // Why the file could not be read, as "path: reason".
        QString refusal;
    };

    // How long a read that lost text must stay the file's text before it
    // counts: longer than a writer pauses, even on a loaded machine.
    static constexpr std::chrono::milliseconds lostTextTime { 1000 };
    // The largest file read as settings; no settings file comes near it.
    static constexpr qint64 maximumFileSize = 64 * 1024 * 1024;

    SettingsFileReader(QString fileName, Scheduler &scheduler, QObject *parent = nullptr);

    // Reads the file on any thread: touches nothing but its arguments.
    static Reading readFile(const QString &fileName, const State &state);
    // Takes in a reading made from this reader's state; `textRead` tells of
    // a new whole text. A refusal is printed once until the file reads
    // again, and given in `unreadable`.
    Read take(const Reading &reading, QString *unreadable = nullptr);
    // Reads the file here and takes it in.
    Read read(QString *unreadable = nullptr);
    // The same with no event loop left to wait in: reads until the file reads
    // whole or its text has stayed the same a lostTextTime, waiting on its
    // changes, three times that at most.
    Read readSettled(QString *unreadable);

    const State &state() const { return m_state; }
    // The file as last read whole or written.
    const QByteArray &text() const { return m_state.text; }
    // The program wrote `text` into the file.
    void written(const QByteArray &text);
    // Why the file could not be read when last tried; empty while it reads.
    const QString &failure() const { return m_failure; }

signals:
    void textRead(const std::shared_ptr<const SettingsDocument> &document);
    // A read that lost text has stayed so a lostTextTime: the file should be read again.
    void aged();

private:
    void startAging();

    QString m_fileName;
    Scheduler &m_scheduler;
    State m_state;
    std::optional<Scheduler::TaskId> m_agingTask;
    QString m_failure;
};
