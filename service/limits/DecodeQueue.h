#pragma once

#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QThreadPool>

#include <chrono>
#include <functional>

// Covers waiting for a decoding thread, bounded in number, per client and in
// time: a cover decoded after its client gave up would be stored for
// nobody, and one client's covers would hold up everyone's.
class DecodeQueue {
public:
    // `capacity` covers at once, waiting or decoding, a quarter of them from
    // one client (ClientAddress::key); none waits longer than `longestWait`.
    DecodeQueue(int threads, int capacity, std::chrono::milliseconds longestWait);
    // Waits for the decodes already running.
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue &) = delete;
    DecodeQueue &operator=(const DecodeQueue &) = delete;

    // Runs `decode` on a decoding thread, or `late` there instead once it
    // waited too long; false, with neither run, when the queue or the
    // client's share of it is full.
    bool start(const QHostAddress &client, std::function<void()> decode, std::function<void()> late);

private:
    void finished(const QByteArray &client);

    int m_capacity;
    std::chrono::milliseconds m_longestWait;
    QMutex m_mutex;
    int m_held = 0;
    QHash<QByteArray, int> m_heldByClient;
    QThreadPool m_pool;
};
