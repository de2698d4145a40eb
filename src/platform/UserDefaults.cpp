/*
 * Keeps the program's settings in a QSettings file and tells listeners when a value really
 * changes. Each write changes m_settings at once, records the value in m_known, asks for one save
 * on the next event-loop pass and emits changed. The FileChangeWatcher calls reload, which rereads
 * the file and compares it with m_known to report keys that others changed or removed. Typed reads
 * go through stored(), which keeps raw values in m_stored until any write, save or reload clears
 * it. The StoredValue converters then turn those values into the requested type, and any
 * registered ValueRange clamps numbers.
 */
#include "platform/UserDefaults.h"

#include "platform/FileChangeWatcher.h"
#include "platform/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace {

// The file gives typed values back as text, so a stored "true" equals true.
bool sameValue(const QVariant &stored, const QVariant &value)
{
    // Values of the same type compare directly. Otherwise they match only when the stored value is
    // a string and the other is not a byte array but has the same text. For example, a stored "1"
    // matches an int 1, so setValue writes nothing for it.
    if (stored.typeId() == value.typeId())
        return stored == value;
    return stored.typeId() == QMetaType::QString && value.typeId() != QMetaType::QByteArray
        && value.canConvert<QString>() && stored.toString() == value.toString();
}

// A function-local static, so every UserDefaults shares one table. The table is built on first
// use, and setValueRanges replaces it as a whole.
QHash<QString, ValueRange> &valueRanges()
{
    static QHash<QString, ValueRange> ranges;
    return ranges;
}

std::optional<ValueRange> rangeOf(const QString &key)
{
    const auto range = valueRanges().constFind(key);
    return range == valueRanges().cend() ? std::nullopt : std::optional(*range);
}

std::unique_ptr<QSettings> openFile(const QString &fileName)
{
    return std::make_unique<QSettings>(fileName, SettingsFile::format());
}

// Where the user's defaults have always been: ~/.config/Vantrel/Vantrel.conf.
QString userFileName()
{
    return QSettings(SettingsFile::format(), QSettings::UserScope, QStringLiteral("Vantrel"), QStringLiteral("Vantrel"))
        .fileName();
}

// Why a save of the file failed, as far as the file system tells.
QString saveError(const QString &fileName)
{
    // Checks causes in turn: the path is a folder, its folder cannot be made, a trial save cannot
    // open, or the file is read-only. If none of these applies, it gives a general message.
    const QFileInfo file(fileName);
    if (file.isDir())
        return QStringLiteral("%1 is a folder").arg(fileName);
    if (!QDir().mkpath(file.path()))
        return QStringLiteral("cannot create the folder %1").arg(file.path());
    QSaveFile probe(fileName);
    if (!probe.open(QIODevice::WriteOnly))
        return probe.errorString();
    // Discards the trial save, so the existing file is left as it was.
    probe.cancelWriting();
    if (file.exists() && !file.isWritable())
        return QStringLiteral("%1 is read-only").arg(fileName);
    return QStringLiteral("%1 could not be written").arg(fileName);
}

} // namespace

UserDefaults::UserDefaults()
    : UserDefaults(openFile(userFileName()))
{
}

UserDefaults::UserDefaults(const QString &fileName)
    : UserDefaults(openFile(fileName))
{
}

// m_known reads through m_settings. This works only because m_settings is declared before m_known,
// and members are initialised in declaration order.
UserDefaults::UserDefaults(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings))
    , m_watcher(new FileChangeWatcher(m_settings->fileName(), this))
    , m_known(storedValues())
{
    connect(m_watcher, &FileChangeWatcher::changed, this, &UserDefaults::reload);
}

UserDefaults::~UserDefaults()
{
    // The zero-delay save is tied to this object and will not run once it is gone, so a pending
    // save is written here.
    if (m_savePending)
        save();
}

QVariant UserDefaults::value(const QString &key, const QVariant &defaultValue) const
{
    return m_settings->value(key, defaultValue);
}

bool UserDefaults::contains(const QString &key) const
{
    return m_settings->contains(key);
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    // An unchanged value causes no write, no save and no signal.
    if (m_settings->contains(key) && sameValue(m_settings->value(key), value))
        return;
    m_settings->setValue(key, value);
    // QSettings takes some spellings of a key as one: a write forgets every key read.
    m_stored.clear();
    // Records the program's own write, so the next reload does not report it as a change made by
    // someone else.
    m_known.insert(key, value);
    scheduleSave();
    emit changed(key);
}

void UserDefaults::remove(const QString &key)
{
    if (!m_settings->contains(key))
        return;
    m_settings->remove(key);
    m_stored.clear();
    m_known.remove(key);
    scheduleSave();
    emit changed(key);
}

QStringList UserDefaults::keys() const
{
    QStringList keys = m_settings->allKeys();
    // The layout key is left out here, so storedValues and reload never track or report it.
    keys.removeOne(SettingsFile::layoutKey());
    return keys;
}

bool UserDefaults::boolValue(const QString &key, bool defaultValue) const
{
    return StoredValue::toBool(stored(key)).value_or(defaultValue);
}

double UserDefaults::doubleValue(const QString &key, double defaultValue) const
{
    const std::optional<double> value = StoredValue::toDouble(stored(key));
    const std::optional<ValueRange> range = rangeOf(key);
    if (!value || !range)
        return value.value_or(defaultValue);
    // Clamps only when the value was read and a range exists. With range {0, 1}, a stored "1.5"
    // reads as 1.0, while unreadable text gives the default unclamped.
    return std::clamp(*value, range->minimum, range->maximum);
}

qint64 UserDefaults::intValue(const QString &key, qint64 defaultValue) const
{
    const std::optional<qint64> value = StoredValue::toInt(stored(key));
    const std::optional<ValueRange> range = rangeOf(key);
    if (!value || !range)
        return value.value_or(defaultValue);
    // Clamps to the whole numbers inside the range. With {0.5, 9.7} the bounds become 1 and 9, so
    // a stored 12 reads as 9.
    return std::clamp(*value, qint64(std::ceil(range->minimum)), qint64(std::floor(range->maximum)));
}

QString UserDefaults::stringValue(const QString &key, const QString &defaultValue) const
{
    return StoredValue::toString(stored(key)).value_or(defaultValue);
}

void UserDefaults::setValueRanges(QHash<QString, ValueRange> ranges)
{
    // Ranges apply when values are read and never change what is stored. This also covers values
    // already cached in m_stored.
    valueRanges() = std::move(ranges);
}

void UserDefaults::sync()
{
    // Saves first, so the reload compares the file against this program's own writes.
    if (m_savePending)
        save();
    reload();
}

void UserDefaults::scheduleSave()
{
    // Several writes in one event-loop pass lead to a single save.
    if (m_savePending)
        return;
    m_savePending = true;
    QTimer::singleShot(0, this, &UserDefaults::save);
}

void UserDefaults::save()
{
    // The destructor or sync may already have saved before the timer fires.
    if (!m_savePending)
        return;
    m_savePending = false;
    // Each QSettings keeps the first error it met for good; a fresh one tells
    // about this save alone. It writes the changes of m_settings, which share its file.
    QSettings file(m_settings->fileName(), SettingsFile::format());
    file.sync();
    // Writing merges in what others wrote to the file since it was read.
    m_stored.clear();
    if (file.status() != QSettings::NoError)
        std::cout << "Failed to save settings: " << saveError(file.fileName()).toStdString() << std::endl;
    m_watcher->rearm();
}

void UserDefaults::reload()
{
    // Reads the file again only when it changed on disk since it was last read or written.
    m_settings->sync();
    m_stored.clear();
    const QHash<QString, QVariant> now = storedValues();
    QStringList changedKeys;
    // First pass finds keys that are new or differ. For example, with known {a:1, b:2} and now
    // {a:"1", c:3}, a matches and c is reported.
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto known = m_known.constFind(it.key());
        if (known == m_known.cend() || !sameValue(it.value(), *known))
            changedKeys.append(it.key());
    }
    // Second pass finds keys that disappeared, which reports b in the same example.
    for (auto it = m_known.cbegin(); it != m_known.cend(); ++it) {
        if (!now.contains(it.key()))
            changedKeys.append(it.key());
    }
    // m_known is updated before the signals are sent, so a handler that writes or syncs works from
    // the new state.
    m_known = now;
    for (const QString &key : std::as_const(changedKeys))
        emit changed(key);
}

QHash<QString, QVariant> UserDefaults::storedValues() const
{
    QHash<QString, QVariant> values;
    for (const QString &key : keys())
        values.insert(key, m_settings->value(key));
    return values;
}

const QVariant &UserDefaults::stored(const QString &key) const
{
    if (const auto it = m_stored.constFind(key); it != m_stored.constEnd())
        return *it;
    // A missing key is cached as an invalid QVariant. The converters turn it into nothing, so the
    // caller's default is used.
    return *m_stored.insert(key, m_settings->value(key));
}

namespace StoredValue {

std::optional<bool> toBool(const QVariant &value)
{
    // Numbers are true when non-zero, and non-finite numbers give nothing. Text is trimmed and
    // lowercased, then read as true/yes, false/no or a number. For example, " Yes " gives true,
    // "0.0" gives false and "maybe" gives nothing.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        return number != 0;
    }
    case QMetaType::QString: {
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true" || text == u"yes")
            return true;
        if (text == u"false" || text == u"no")
            return false;
        if (const auto number = toDouble(value))
            return *number != 0;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> toDouble(const QVariant &value)
{
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble(&ok);
        break;
    case QMetaType::QString:
        number = value.toString().trimmed().toDouble(&ok);
        break;
    default:
        return std::nullopt;
    }
    // Rejects text that failed to parse and any infinite or NaN result.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<qint64> toInt(const QVariant &value)
{
    // Int and LongLong, and text holding a whole number, are read exactly without passing through
    // double. This keeps large values that a double would round.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toLongLong();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 whole = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return whole;
    }
    const auto number = toDouble(value);
    if (!number)
        return std::nullopt;
    // Whole numbers saturate at the ends of the 64-bit range.
    constexpr double limit = 9223372036854775807.0;
    if (*number >= limit)
        return std::numeric_limits<qint64>::max();
    if (*number <= -limit)
        return std::numeric_limits<qint64>::min();
    // Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2.
    return static_cast<qint64>(std::trunc(*number));
}

std::optional<QString> toString(const QVariant &value)
{
    // Only text and UTF-8 byte arrays count as strings, and a number gives the default.
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return std::nullopt;
    }
}

} // namespace StoredValue
