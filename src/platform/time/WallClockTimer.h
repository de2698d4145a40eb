#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>

class FileChangeWatcher;
class QSocketNotifier;

// Fires at every whole multiple of an alignment of local time (for a minute:
// at second 0), and at once whenever the wall clock jumps (set by hand or by
// the network, resumed from suspend) or the time zone changes. Between these
// it does not wake the process.
class WallClockTimer : public QObject {
    Q_OBJECT
public:
    // `zoneFiles` are the files that name the system's time zone.
    explicit WallClockTimer(
        std::chrono::seconds alignment, QStringList zoneFiles = systemZoneFiles(), QObject *parent = nullptr);
    ~WallClockTimer() override;

    // Safe to call while fired() is being emitted.
    void start();
    void stop();
    bool isActive() const { return m_active; }

    static QStringList systemZoneFiles();
    // The first instant after `time` that is a whole multiple of `alignment` in local time.
    static QDateTime nextBoundary(const QDateTime &time, std::chrono::seconds alignment);

signals:
    void fired();

private:
    void arm();
    void timerExpired();
    void everySecond();
    void zoneFilesChanged();
    QByteArray zoneContents() const;

    std::chrono::seconds m_alignment;
    QStringList m_zoneFiles;
    bool m_active = false;

    int m_timerFd = -1;
    QSocketNotifier *m_expiry = nullptr;

    // Without a timer that follows the wall clock, a whole-second tick looks
    // for a new boundary or a jump of the wall clock against the monotonic one.
    QTimer m_second;
    QDateTime m_nextBoundary;
    qint64 m_lastWallClock = 0;
    QElapsedTimer m_sinceLastTick;

    QList<FileChangeWatcher *> m_zoneWatchers;
    QByteArray m_zone;
};
