#include "service/limits/ClientWriteLimit.h"

#include "service/limits/ClientAddress.h"

namespace {

constexpr std::chrono::nanoseconds window = std::chrono::minutes(1);
// Clients kept before those with their whole allowance, which say nothing,
// are let go.
constexpr qsizetype clientsBeforeCleaning = 4096;

} // namespace

ClientWriteLimit::ClientWriteLimit(int writesPerMinute, Clock clock)
    : m_perMinute(std::max(1, writesPerMinute))
    , m_interval(window / m_perMinute)
    , m_clock(clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now))
{
}

std::chrono::seconds ClientWriteLimit::take(const QHostAddress &client, int cost)
{
    const auto now = m_clock();
    const QMutexLocker locker(&m_mutex);
    if (m_wholeAgain.size() >= clientsBeforeCleaning)
        m_wholeAgain.removeIf([now](const auto &entry) { return entry.value() <= now; });
    auto &wholeAgain = m_wholeAgain[ClientAddress::key(client)];
    wholeAgain = std::max(wholeAgain, now);
    // A cost past the whole allowance takes all of it.
    const auto after = wholeAgain + m_interval * std::min(cost, m_perMinute);
    if (after - now > window)
        return std::chrono::ceil<std::chrono::seconds>(after - now - window);
    wholeAgain = after;
    return std::chrono::seconds(0);
}
