#pragma once

#include <QObject>

// Turns SIGTERM and SIGINT (a logout, `kill`, Ctrl+C) into a signal on the
// event loop, so that the program can quit the way it does from its menu,
// saving first, instead of dying where it stands. One at a time per process;
// the system's handling comes back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received();

private:
    void readPending();

    int m_pipe[2] = { -1, -1 };
};
