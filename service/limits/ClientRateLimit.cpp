#include "service/limits/ClientRateLimit.h"

#include "service/limits/ClientAddress.h"

namespace {

// Clients kept before those with their whole allowance, which say nothing,
// are let go.
constexpr qsizetype clientsBeforeCleaning = 4096;

} // namespace

ClientRateLimit::ClientRateLimit(int count, std::chrono::nanoseconds window, Clock clock)
    : m_count(std::max(1, count))
    , m_window(window)
    , m_interval(window / m_count)
    , m_clock(clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now))
{
}

std::chrono::seconds ClientRateLimit::take(const QHostAddress &client, int cost)
{
    const auto now = m_clock();
    const QMutexLocker locker(&m_mutex);
    if (m_wholeAgain.size() >= clientsBeforeCleaning)
        m_wholeAgain.removeIf([now](const auto &entry) { return entry.value() <= now; });
    auto &wholeAgain = m_wholeAgain[ClientAddress::key(client)];
    wholeAgain = std::max(wholeAgain, now);
    // A cost past the whole allowance takes all of it.
    const auto after = wholeAgain + m_interval * std::min(cost, m_count);
    if (after - now > m_window)
        return std::chrono::ceil<std::chrono::seconds>(after - now - m_window);
    wholeAgain = after;
    return std::chrono::seconds(0);
}
