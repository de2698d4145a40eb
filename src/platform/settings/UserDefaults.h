#pragma once

#include "platform/settings/SettingsDocument.h"
#include "platform/settings/SettingsFileReader.h"
#include "platform/settings/SettingsFileWriter.h"
#include "platform/settings/StoredValue.h"
#include "platform/time/Scheduler.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class KeyNotifier;

// The range a numeric key is read within.
struct ValueRange {
    double minimum;
    double maximum;
};

// The application's defaults database, kept in the settings file (see
// SettingsDocument). A key's notifier fires only when its stored value really
// changes, by this program or by anyone who writes the file while it runs. Reads are
// answered from memory; a change is saved on the next turn of the event loop,
// merged under the file's lock into the file as it then is, by a worker thread.
//
// Others may rewrite the file in place, so a read can catch it half written.
// Nothing is based on such a read (see SettingsFileReader): after a change
// notice the file is read once it has settled. How changes are saved, and
// tried again when they cannot be, is SettingsFileWriter's.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    // The user's own database (organisation and application "Vantrel").
    UserDefaults();
    // A database kept in the given file, for tests and tools; the time the
    // file takes to settle is measured on `scheduler` where one is given.
    explicit UserDefaults(const QString &fileName);
    UserDefaults(const QString &fileName, Scheduler &scheduler);
    ~UserDefaults() override;

    QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    bool contains(const QString &key) const;
    // False, with a line printed and nothing changed, for a value of a type
    // the file cannot hold (see SettingsDocument::canStore).
    bool setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    QStringList keys() const;

    // Fires on the real changes of `key` only; one per key, made on first
    // request and kept as long as the database.
    const KeyNotifier *notifier(const QString &key) const;

    // Typed reads that tolerate whatever is stored: a value that cannot be read
    // as the type, or a non-finite number, gives the default; whole numbers
    // saturate instead of overflowing. A number read with a range stays
    // within it, whatever is stored; what is stored stays as it is.
    bool boolValue(const QString &key, bool defaultValue) const;
    double doubleValue(const QString &key, double defaultValue, std::optional<ValueRange> range = {}) const;
    qint64 intValue(const QString &key, qint64 defaultValue, std::optional<ValueRange> range = {}) const;
    QString stringValue(const QString &key, const QString &defaultValue) const;

    // Why the file could not be read when it was last tried ("path: reason"),
    // empty while it reads. Its values are then unknown, which is not the
    // same as none: a file that cannot be read is no first run.
    QString readFailure() const;
    // Why changes could not be saved when it was last tried ("path: reason"),
    // empty once they are; until then they are kept here and tried again.
    QString saveFailure() const;

    // Writes pending changes now and reads what others wrote since. With no
    // time left to wait, a file caught half written is merged as last read whole.
    void sync();

    // How long after a change notice the file is read.
    static constexpr std::chrono::milliseconds settleTime = SettingsFileWriter::settleTime;
    // How long a read that lost text must stay the file's text before it counts.
    static constexpr std::chrono::milliseconds lostTextTime = SettingsFileReader::lostTextTime;
    // How long after a failed save it is tried again.
    static constexpr std::chrono::milliseconds retryTime = SettingsFileWriter::retryTime;
    // The largest file read as settings; no settings file comes near it.
    static constexpr qint64 maximumFileSize = SettingsFileReader::maximumFileSize;
    // The skipped lines of the file told of one by one; the rest are counted.
    static constexpr qsizetype maximumReportedLines = 100;

signals:
    void saveFailureChanged();

private:
    void adopt(const std::shared_ptr<const SettingsDocument> &document);
    void reportSkippedLines();
    void notify(const QString &key);

    UserDefaults(const QString &fileName, Scheduler *scheduler);

    std::unique_ptr<Scheduler> m_ownScheduler;
    Scheduler &m_scheduler;
    QString m_fileName;
    SettingsFileReader *m_reader;
    // The file as last read whole or written.
    std::shared_ptr<const SettingsDocument> m_document = std::make_shared<SettingsDocument>();
    SettingsFileWriter *m_writer;
    mutable QHash<QString, KeyNotifier *> m_notifiers;
    // The skipped lines last told of, and how many there were.
    QSet<size_t> m_reportedLines;
    qsizetype m_reportedLineCount = 0;
};
