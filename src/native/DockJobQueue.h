#pragma once

#include "native/DockTempSettings.h"

#include <QList>
#include <QMutex>
#include <QObject>

#include <functional>
#include <memory>

class ShellRunner;

// Every run of the Dock's `defaults` tool, off the GUI thread, so no window
// waits on a process. Jobs run one at a time in the order they were asked
// for, so a read asked after a write sees it. A read asked while another one
// on the same shell still awaits its answer, with no write asked between,
// shares that read: panes that come on screen together load the Dock once.
// Answers come on the GUI thread, and only while their context lives.
class DockJobQueue : public QObject {
    Q_OBJECT
public:
    static DockJobQueue &shared();

    // Reads every edited preference, as DockSettings::loadDockSettings does.
    void load(ShellRunner &runner, QObject *context, std::function<void(const DockTempSettings &settings)> loaded);
    // Runs `work`, which writes the Dock; `done` follows on the GUI thread.
    void write(std::function<void()> work, QObject *context = nullptr, std::function<void()> done = {});

    // Whether a write was asked for and has not finished.
    bool isWriting() const { return m_writes > 0; }

signals:
    void writingChanged(bool writing);

private:
    struct Load;

    void enqueue(std::function<void()> job);
    void drain();

    QMutex m_mutex;
    QList<std::function<void()>> m_jobs;
    bool m_draining = false;
    // GUI thread only: the last read asked for, while it may still be shared.
    std::shared_ptr<Load> m_openLoad;
    int m_writes = 0;
};
