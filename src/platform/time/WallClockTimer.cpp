#include "platform/time/WallClockTimer.h"

#include "platform/files/FileChangeWatcher.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <sys/timerfd.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Two readings of the wall clock a tick apart that differ from the monotonic
// clock by more than this: the wall clock was set, or the system slept.
constexpr qint64 jumpThresholdMs = 500;

} // namespace

WallClockTimer::WallClockTimer(std::chrono::seconds alignment, QStringList zoneFiles, QObject *parent)
    : QObject(parent)
    , m_alignment(alignment)
    , m_zoneFiles(std::move(zoneFiles))
{
    m_timerFd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_timerFd >= 0) {
        m_expiry = new QSocketNotifier(m_timerFd, QSocketNotifier::Read, this);
        connect(m_expiry, &QSocketNotifier::activated, this, &WallClockTimer::timerExpired);
    } else {
        m_second.setTimerType(Qt::VeryCoarseTimer);
        m_second.setInterval(1s);
        connect(&m_second, &QTimer::timeout, this, &WallClockTimer::everySecond);
    }
}

WallClockTimer::~WallClockTimer()
{
    // The notifier goes before the descriptor it watches.
    delete m_expiry;
    if (m_timerFd >= 0)
        ::close(m_timerFd);
}

QStringList WallClockTimer::systemZoneFiles()
{
    QStringList files { QStringLiteral("/etc/localtime") };
    if (QFile::exists(QStringLiteral("/etc/timezone")))
        files << QStringLiteral("/etc/timezone");
    return files;
}

QDateTime WallClockTimer::nextBoundary(const QDateTime &time, std::chrono::seconds alignment)
{
    const qint64 step = std::chrono::milliseconds(alignment).count();
    const qint64 local = time.toMSecsSinceEpoch() + qint64(time.toLocalTime().offsetFromUtc()) * 1000;
    const qint64 intoStep = (local % step + step) % step;
    return time.addMSecs(step - intoStep);
}

void WallClockTimer::start()
{
    if (m_active)
        return;
    m_active = true;
    for (const QString &file : std::as_const(m_zoneFiles)) {
        auto *watcher = new FileChangeWatcher(file, this);
        connect(watcher, &FileChangeWatcher::changed, this, &WallClockTimer::zoneFilesChanged);
        m_zoneWatchers << watcher;
    }
    m_zone = zoneContents();
    arm();
}

void WallClockTimer::stop()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_timerFd >= 0) {
        const itimerspec disarmed {};
        ::timerfd_settime(m_timerFd, 0, &disarmed, nullptr);
    } else {
        m_second.stop();
    }
    // Deleted later: stop() may run inside one of their signals.
    for (FileChangeWatcher *watcher : std::exchange(m_zoneWatchers, {})) {
        watcher->disconnect(this);
        watcher->deleteLater();
    }
}

void WallClockTimer::arm()
{
    if (m_timerFd < 0) {
        const QDateTime now = QDateTime::currentDateTime();
        m_nextBoundary = nextBoundary(now, m_alignment);
        m_lastWallClock = now.toMSecsSinceEpoch();
        m_sinceLastTick.start();
        m_second.start();
        return;
    }
    // Cancelled when the wall clock is set. Arming fails with ECANCELED (and
    // arms all the same) when it was set since the boundary was worked out:
    // then the boundary is worked out again.
    int armed = -1;
    do {
        const qint64 due = nextBoundary(QDateTime::currentDateTime(), m_alignment).toMSecsSinceEpoch();
        itimerspec expiry {};
        expiry.it_value.tv_sec = time_t(due / 1000);
        expiry.it_value.tv_nsec = long(due % 1000) * 1000000;
        armed = ::timerfd_settime(m_timerFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &expiry, nullptr);
    } while (armed < 0 && errno == ECANCELED);
}

void WallClockTimer::timerExpired()
{
    quint64 expirations = 0;
    // ECANCELED: the wall clock was set. Nothing to read: stopped meanwhile.
    if (::read(m_timerFd, &expirations, sizeof expirations) < 0 && errno != ECANCELED)
        return;
    // Armed before the signal, so a handler may stop it.
    arm();
    emit fired();
}

void WallClockTimer::everySecond()
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 wallClock = now.toMSecsSinceEpoch();
    const qint64 drift = wallClock - m_lastWallClock - m_sinceLastTick.restart();
    m_lastWallClock = wallClock;
    if (now < m_nextBoundary && std::abs(drift) < jumpThresholdMs)
        return;
    m_nextBoundary = nextBoundary(now, m_alignment);
    emit fired();
}

void WallClockTimer::zoneFilesChanged()
{
    // The folder of a zone file is watched too: most of its changes are others'.
    QByteArray zone = zoneContents();
    if (zone == m_zone)
        return;
    m_zone = std::move(zone);
    arm();
    emit fired();
}

QByteArray WallClockTimer::zoneContents() const
{
    QByteArray contents;
    for (const QString &path : m_zoneFiles) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            contents += file.readAll();
        contents += '\0';
    }
    return contents;
}
