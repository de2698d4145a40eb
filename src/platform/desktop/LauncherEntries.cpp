/*
 * Keeps each application's launcher count, whether that count is shown, and the bus name that last
 * updated it, keyed by desktop-file id. update merges the sent properties into an entry and
 * forgetSender drops the entries of a name that left; both emit changed. shownCount and
 * shownCounts return only counts that are set and marked visible.
 */
#include "platform/desktop/LauncherEntries.h"

void LauncherEntries::update(const QString &appUri, const QVariantMap &properties, const QString &sender)
{
    const QString id = desktopIdOf(appUri);
    if (id.isEmpty())
        return;
    // operator[] creates a hidden entry with no count, so an update that carries neither property
    // still records the id and its sender.
    Entry &entry = m_entries[id];
    entry.sender = sender;
    const QVariant count = properties.value(QStringLiteral("count"));
    // A count of any other type, such as a double or a string, leaves the previous count in place.
    switch (count.typeId()) {
    // The protocol sends a 64-bit number; smaller whole numbers are read too.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        entry.count = count.toLongLong();
        break;
    default:
        break;
    }
    const QVariant visible = properties.value(QStringLiteral("count-visible"));
    if (visible.typeId() == QMetaType::Bool)
        entry.countVisible = visible.toBool();
    emit changed();
}

void LauncherEntries::forgetSender(const QString &sender)
{
    // An empty sender would match entries that were updated without one, so it removes nothing;
    // changed is emitted only when an entry was removed.
    if (sender.isEmpty()
        || !m_entries.removeIf([&](const QHash<QString, Entry>::iterator &entry) { return entry->sender == sender; }))
        return;
    emit changed();
}

std::optional<qint64> LauncherEntries::shownCount(const QString &desktopId) const
{
    const auto entry = m_entries.constFind(desktopId);
    if (entry == m_entries.cend() || !entry->countVisible)
        return std::nullopt;
    return entry->count;
}

QHash<QString, qint64> LauncherEntries::shownCounts() const
{
    QHash<QString, qint64> counts;
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
        // An entry marked visible for which no count was ever published is left out.
        if (entry->countVisible && entry->count)
            counts.insert(entry.key(), *entry->count);
    }
    return counts;
}

QString LauncherEntries::desktopIdOf(const QString &appUri)
{
    static const QString scheme = QStringLiteral("application://");
    static const QString suffix = QStringLiteral(".desktop");
    QString id = appUri.startsWith(scheme) ? appUri.mid(scheme.size()) : appUri;
    if (id.endsWith(suffix))
        id.chop(suffix.size());
    return id.contains(QLatin1Char('/')) ? QString() : id;
}
