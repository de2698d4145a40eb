#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// Holds the covers a service decodes until the test lets them through, so a
// test knows "still decoding" without a clock: a FIFO the service started
// with environment() reads one byte from before each decode.
class DecodeGate {
public:
    DecodeGate();
    // Lets every decode through for good.
    ~DecodeGate();
    DecodeGate(const DecodeGate &) = delete;
    DecodeGate &operator=(const DecodeGate &) = delete;

    QProcessEnvironment environment() const;
    // Decodes of the process `pid` waiting at the gate now.
    int waiting(qint64 pid) const;
    // Whether `count` decodes of `pid` came to wait at the gate within the time.
    bool waitForWaiting(qint64 pid, int count, int timeoutMs = 60'000) const;
    // Lets `count` more decodes through.
    void pass(int count);

private:
    QTemporaryDir m_dir;
    QString m_path;
    int m_fd = -1;
};
