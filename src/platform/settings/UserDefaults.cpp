/*
 * Answers settings from an in-memory document overlaid with the writer's unsaved changes, every
 * key normalised first. All constructors go through the private one, which makes its own scheduler
 * when none is given, then a reader and a writer over the same file and the shared m_document
 * pointer. The reader's textRead feeds adopt, which swaps in the new document and fires the
 * notifiers of keys whose value really changed. setValue and remove hand changes to the writer and
 * fire the key's notifier at once; the typed reads convert through StoredValue and clamp to a
 * range.
 */
#include "platform/settings/UserDefaults.h"

#include "platform/files/RegularFile.h"
#include "platform/settings/KeyNotifier.h"
#include "platform/settings/SettingsDocument.h"
#include "platform/settings/SettingsFileReader.h"
#include "platform/settings/SettingsFileSave.h"
#include "platform/settings/SettingsFileWriter.h"

#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

namespace {

// "/Dock//Size" and "Dock/Size" are one key, as they always were.
QString normalizedKey(const QString &key)
{
    // Empty segments are dropped; a key of only slashes becomes empty, which setValue refuses.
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

// m_ownScheduler is declared before m_scheduler, so it exists when the reference binds to it;
// m_document is likewise built before m_writer takes a reference to it.
UserDefaults::UserDefaults(const QString &fileName, Scheduler *scheduler)
    : m_ownScheduler(scheduler ? nullptr : std::make_unique<QtScheduler>())
    , m_scheduler(scheduler ? *scheduler : *m_ownScheduler)
    , m_fileName(fileName)
    , m_reader(new SettingsFileReader(m_fileName, m_scheduler, this))
    , m_writer(new SettingsFileWriter(m_fileName, *m_reader, m_document, m_scheduler, this))
{
    // Connected before the first read, so the document it yields reaches adopt.
    connect(m_reader, &SettingsFileReader::textRead, this, &UserDefaults::adopt);
    connect(m_writer, &SettingsFileWriter::saveFailureChanged, this, &UserDefaults::saveFailureChanged);
    m_reader->read();
}

// Saved here rather than by the writer's own end, while what a save's read
// tells of can still be compared with this database's values.
UserDefaults::~UserDefaults()
{
    m_writer->saveBeforeQuit();
}

QVariant UserDefaults::value(const QString &key, const QVariant &defaultValue) const
{
    const QString name = normalizedKey(key);
    // An unsaved change wins over the file: a pending removal gives defaultValue even while the
    // file still holds the key.
    if (const std::optional<QVariant> *change = m_writer->unsavedChange(name))
        return change->value_or(defaultValue);
    const QVariant stored = m_document->value(name);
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
    // An equal value queues nothing and fires no notifier, yet still counts as success.
    if (contains(name) && SettingsDocument::sameValue(this->value(name), value))
        return true;
    // The writer holds the change before listeners hear of it, so a listener reading value(name)
    // sees the new value.
    m_writer->change(name, value);
    notify(name);
    return true;
}

void UserDefaults::remove(const QString &key)
{
    const QString name = normalizedKey(key);
    // Removing an absent key neither queues a change nor fires.
    if (!contains(name))
        return;
    m_writer->change(name, std::nullopt);
    notify(name);
}

const KeyNotifier *UserDefaults::notifier(const QString &key) const
{
    const QString name = normalizedKey(key);
    // operator[] inserts an empty slot on first request, filled right after; the notifier is
    // parented to the database, which needs the const_cast.
    KeyNotifier *&notifier = m_notifiers[name];
    if (!notifier)
        notifier = new KeyNotifier(const_cast<UserDefaults *>(this));
    return notifier;
}

void UserDefaults::notify(const QString &key)
{
    // value() inserts nothing, so a key nobody listens to fires nothing.
    if (KeyNotifier *notifier = m_notifiers.value(key))
        emit notifier->changed();
}

QStringList UserDefaults::keys() const
{
    QStringList keys = m_document->keys();
    const SettingsFileWriter::Changes changes = m_writer->unsavedChanges();
    // Unsaved changes are layered over the file's keys: file keys [a, b] with changes {b: removed,
    // c: 1} give [a, c].
    for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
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

double UserDefaults::doubleValue(const QString &key, double defaultValue, std::optional<ValueRange> range) const
{
    const std::optional<double> value = StoredValue::toDouble(this->value(key));
    if (!value || !range)
        return value.value_or(defaultValue);
    return std::clamp(*value, range->minimum, range->maximum);
}

qint64 UserDefaults::intValue(const QString &key, qint64 defaultValue, std::optional<ValueRange> range) const
{
    const std::optional<qint64> value = StoredValue::toInt(this->value(key));
    if (!value || !range)
        return value.value_or(defaultValue);
    // Bounds are rounded inward: a range of 0.5 to 3.5 becomes 1 to 3, so a stored 7 reads as 3.
    return std::clamp(*value, qint64(std::ceil(range->minimum)), qint64(std::floor(range->maximum)));
}

QString UserDefaults::stringValue(const QString &key, const QString &defaultValue) const
{
    return StoredValue::toString(value(key)).value_or(defaultValue);
}

QString UserDefaults::readFailure() const
{
    return m_reader->failure();
}

QString UserDefaults::saveFailure() const
{
    return m_writer->saveFailure();
}

void UserDefaults::sync()
{
    // Saved first, so the read that follows starts from the file this program just wrote.
    m_writer->saveNow();
    m_reader->read();
}

void UserDefaults::adopt(const std::shared_ptr<const SettingsDocument> &document)
{
    // The old document is kept until every listened key has been compared against it.
    std::shared_ptr<const SettingsDocument> before = std::exchange(m_document, document);
    reportSkippedLines();
    // Only keys someone listens to are compared; one with a change not yet
    // saved keeps the value this program gave it.
    for (auto it = m_notifiers.cbegin(); it != m_notifiers.cend(); ++it) {
        if (m_writer->unsavedChange(it.key()))
            continue;
        const QVariant was = before->value(it.key());
        const QVariant is = m_document->value(it.key());
        // A key appearing or disappearing counts as a change, as does a different value.
        if (was.isValid() != is.isValid() || (is.isValid() && !SettingsDocument::sameValue(is, was)))
            emit it.value()->changed();
    }
    SettingsFileSave::letGo(std::move(before));
}

// One line for each line of the file that is no setting the program reads,
// when it is read anew; the lines already told of are not told again.
void UserDefaults::reportSkippedLines()
{
    qsizetype count = 0;
    // count receives the total of skipped lines, of which at most maximumReportedLines come back
    // listed.
    const QList<SettingsDocument::SkippedLine> lines = m_document->skippedLines(maximumReportedLines, &count);
    QSet<size_t> reported;
    for (const SettingsDocument::SkippedLine &line : lines) {
        // Identified by text and reason rather than line number, so a line that only moves is not
        // told of again.
        const size_t id = qHashMulti(0, line.textHash, line.reason);
        reported.insert(id);
        if (!m_reportedLines.contains(id))
            std::cout << "Skipped line " << line.number << " of " << m_fileName.toStdString() << ": "
                      << line.reason.toStdString() << std::endl;
    }
    // The summary is printed only when the total differs from last time: 130 skipped with 100
    // listed prints "30 more" once.
    if (count > lines.size() && count != m_reportedLineCount)
        std::cout << "Skipped " << count - lines.size() << " more lines of " << m_fileName.toStdString() << std::endl;
    // Replaced rather than merged, so a line that disappears and later returns is told of again.
    m_reportedLines = reported;
    m_reportedLineCount = count;
}
