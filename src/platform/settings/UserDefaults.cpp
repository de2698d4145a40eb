#include "platform/settings/UserDefaults.h"

#include "platform/files/FileChangeWatcher.h"
#include "platform/settings/KeyNotifier.h"
#include "platform/settings/SettingsDocument.h"
#include "platform/settings/SettingsFileReader.h"
#include "platform/settings/SettingsFileSaver.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// Long enough for another save of the file to end; after that the save goes on without the lock.
constexpr int lockTimeoutMs = 2000;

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

// "/Dock//Size" and "Dock/Size" are one key, as they always were.
QString normalizedKey(const QString &key)
{
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

// Where the user's defaults have always been: ~/.config/Vantrel/Vantrel.conf.
QString userFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Vantrel/Vantrel.conf");
}

} // namespace

UserDefaults::UserDefaults()
    : UserDefaults(userFileName())
{
}

UserDefaults::UserDefaults(const QString &fileName)
    : UserDefaults(fileName, nullptr)
{
}

UserDefaults::UserDefaults(const QString &fileName, Scheduler &scheduler)
    : UserDefaults(fileName, &scheduler)
{
}

UserDefaults::UserDefaults(const QString &fileName, Scheduler *scheduler)
    : m_ownScheduler(scheduler ? nullptr : std::make_unique<QtScheduler>())
    , m_scheduler(scheduler ? *scheduler : *m_ownScheduler)
    , m_fileName(fileName)
    , m_watcher(new FileChangeWatcher(m_fileName, this))
    , m_reader(new SettingsFileReader(m_fileName, m_scheduler, this))
{
    connect(m_reader, &SettingsFileReader::textRead, this, &UserDefaults::adopt);
    connect(m_reader, &SettingsFileReader::aged, this, &UserDefaults::settle);
    {
        QLockFile lock(lockFileName());
        if (lock.tryLock(lockTimeoutMs))
            SettingsFileSaver::removeLeftovers(m_fileName);
    }
    m_reader->read();
    connect(m_watcher, &FileChangeWatcher::changed, this, &UserDefaults::fileChanged);
    // A change that waits for the event loop's next turn is saved before the program ends.
    if (const QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &UserDefaults::saveBeforeQuit);
}

UserDefaults::~UserDefaults()
{
    saveBeforeQuit();
}

QVariant UserDefaults::value(const QString &key, const QVariant &defaultValue) const
{
    const QString name = normalizedKey(key);
    if (const auto change = m_changes.constFind(name); change != m_changes.cend())
        return change->value_or(defaultValue);
    const QVariant stored = m_document.value(name);
    return stored.isValid() ? stored : defaultValue;
}

bool UserDefaults::contains(const QString &key) const
{
    return value(key).isValid();
}

bool UserDefaults::setValue(const QString &key, const QVariant &value)
{
    const QString name = normalizedKey(key);
    if (name.isEmpty())
        return false;
    // Kept only in memory, the value would be lost at the next start without a word.
    if (!SettingsDocument::canStore(value)) {
        std::cout << "Failed to save settings: " << name.toStdString() << ": cannot store a value of type "
                  << (value.isValid() ? value.metaType().name() : "none") << std::endl;
        return false;
    }
    if (contains(name) && SettingsDocument::sameValue(this->value(name), value))
        return true;
    m_changes.insert(name, value);
    m_savedBeforeQuit = false;
    scheduleSave();
    notify(name);
    return true;
}

void UserDefaults::remove(const QString &key)
{
    const QString name = normalizedKey(key);
    if (!contains(name))
        return;
    m_changes.insert(name, std::nullopt);
    m_savedBeforeQuit = false;
    scheduleSave();
    notify(name);
}

const KeyNotifier *UserDefaults::notifier(const QString &key) const
{
    const QString name = normalizedKey(key);
    KeyNotifier *&notifier = m_notifiers[name];
    if (!notifier)
        notifier = new KeyNotifier(const_cast<UserDefaults *>(this));
    return notifier;
}

void UserDefaults::notify(const QString &key)
{
    if (KeyNotifier *notifier = m_notifiers.value(key))
        emit notifier->changed();
}

QStringList UserDefaults::keys() const
{
    QStringList keys = m_document.keys();
    for (auto change = m_changes.cbegin(); change != m_changes.cend(); ++change) {
        if (!*change)
            keys.removeOne(change.key());
        else if (!keys.contains(change.key()))
            keys.append(change.key());
    }
    keys.sort();
    return keys;
}

bool UserDefaults::boolValue(const QString &key, bool defaultValue) const
{
    return StoredValue::toBool(value(key)).value_or(defaultValue);
}

double UserDefaults::doubleValue(const QString &key, double defaultValue) const
{
    const std::optional<double> value = StoredValue::toDouble(this->value(key));
    const std::optional<ValueRange> range = rangeOf(key);
    if (!value || !range)
        return value.value_or(defaultValue);
    return std::clamp(*value, range->minimum, range->maximum);
}

qint64 UserDefaults::intValue(const QString &key, qint64 defaultValue) const
{
    const std::optional<qint64> value = StoredValue::toInt(this->value(key));
    const std::optional<ValueRange> range = rangeOf(key);
    if (!value || !range)
        return value.value_or(defaultValue);
    return std::clamp(*value, qint64(std::ceil(range->minimum)), qint64(std::floor(range->maximum)));
}

QString UserDefaults::stringValue(const QString &key, const QString &defaultValue) const
{
    return StoredValue::toString(value(key)).value_or(defaultValue);
}

void UserDefaults::setValueRanges(QHash<QString, ValueRange> ranges)
{
    valueRanges() = std::move(ranges);
}

QString UserDefaults::readFailure() const
{
    return m_reader->failure();
}

void UserDefaults::sync()
{
    flush();
    m_reader->read();
}

void UserDefaults::flush()
{
    if (!m_changes.isEmpty())
        save(Save::Now);
}

// Once at quit, with the application or without it, unless changed since.
void UserDefaults::saveBeforeQuit()
{
    if (m_savedBeforeQuit)
        return;
    m_savedBeforeQuit = true;
    if (!m_changes.isEmpty())
        save(Save::Last);
}

void UserDefaults::scheduleSave()
{
    if (m_savePending)
        return;
    m_savePending = true;
    QTimer::singleShot(0, this, [this] { save(Save::Soon); });
}

void UserDefaults::save(Save when)
{
    m_savePending = false;
    if (m_changes.isEmpty())
        return;
    // Other writers of the file who take its lock wait for this save, and it for theirs.
    QLockFile lock(lockFileName());
    lock.tryLock(lockTimeoutMs);
    QString unreadable;
    using Read = SettingsFileReader::Read;
    const Read read = when == Save::Last ? m_reader->readSettled(&unreadable) : m_reader->read(&unreadable);
    if (read == Read::Unsettled && when == Save::Soon) {
        m_savePending = true;
        if (!m_settleTask)
            m_settleTask = m_scheduler.singleShot(settleTime, this, [this] { settle(); });
        return;
    }
    // What the file holds unread would be lost with a save; the changes stay in memory.
    if (read == Read::Unreadable) {
        reportSaveFailure(unreadable, when);
        return;
    }
    for (auto change = m_changes.cbegin(); change != m_changes.cend(); ++change) {
        if (*change)
            m_document.setValue(change.key(), **change);
        else
            m_document.remove(change.key());
    }
    const QByteArray text = m_document.compose();
    if (text != m_reader->text()) {
        if (const std::optional<QString> error = SettingsFileSaver::replace(m_fileName, text)) {
            m_watcher->rearm();
            reportSaveFailure(*error, when);
            return;
        }
    }
    // The values set keep their types in memory, as they were given.
    m_reader->written(text);
    m_document = {};
    m_document = SettingsDocument::parse(text);
    for (auto change = m_changes.cbegin(); change != m_changes.cend(); ++change) {
        if (*change)
            m_document.setValue(change.key(), **change);
    }
    m_changes.clear();
    m_saveFailure.clear();
    m_watcher->rearm();
}

// The changes stay in memory and are tried again a while later; a retry that
// fails as the last one did says nothing new, the last save always speaks.
void UserDefaults::reportSaveFailure(const QString &reason, Save when)
{
    if (reason != m_saveFailure || when == Save::Last)
        std::cout << "Failed to save settings: " << reason.toStdString() << std::endl;
    m_saveFailure = reason;
    if (!m_retryTask && when != Save::Last) {
        m_retryTask = m_scheduler.singleShot(retryTime, this, [this] {
            m_retryTask.reset();
            save(Save::Soon);
        });
    }
}

void UserDefaults::fileChanged()
{
    if (!m_settleTask)
        m_settleTask = m_scheduler.singleShot(settleTime, this, [this] { settle(); });
}

void UserDefaults::settle()
{
    if (m_settleTask)
        m_scheduler.cancel(*m_settleTask);
    m_settleTask.reset();
    // Changes that wait, for a save under way or one that failed, go in with what the file now says.
    if (!m_changes.isEmpty())
        save(Save::Soon);
    else if (m_reader->read() == SettingsFileReader::Read::Unsettled)
        fileChanged();
}

void UserDefaults::adopt(const QByteArray &text)
{
    SettingsDocument before = std::exchange(m_document, SettingsDocument::parse(text));
    reportSkippedLines();
    // Only keys someone listens to are compared; one with a change not yet
    // saved keeps the value this program gave it.
    for (auto it = m_notifiers.cbegin(); it != m_notifiers.cend(); ++it) {
        if (m_changes.contains(it.key()))
            continue;
        const QVariant was = before.value(it.key());
        const QVariant is = m_document.value(it.key());
        if (was.isValid() != is.isValid() || (is.isValid() && !SettingsDocument::sameValue(is, was)))
            emit it.value()->changed();
    }
}

// One line for each line of the file that is no setting the program reads,
// when it is read anew; the lines already told of are not told again.
void UserDefaults::reportSkippedLines()
{
    qsizetype count = 0;
    const QList<SettingsDocument::SkippedLine> lines = m_document.skippedLines(maximumReportedLines, &count);
    QSet<size_t> reported;
    for (const SettingsDocument::SkippedLine &line : lines) {
        const size_t id = qHashMulti(0, line.textHash, line.reason);
        reported.insert(id);
        if (!m_reportedLines.contains(id))
            std::cout << "Skipped line " << line.number << " of " << m_fileName.toStdString() << ": "
                      << line.reason.toStdString() << std::endl;
    }
    if (count > lines.size() && count != m_reportedLineCount)
        std::cout << "Skipped " << count - lines.size() << " more lines of " << m_fileName.toStdString() << std::endl;
    m_reportedLines = reported;
    m_reportedLineCount = count;
}

QString UserDefaults::lockFileName() const
{
    return m_fileName + QStringLiteral(".lock");
}
