#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class FileChangeWatcher;
class QSettings;

// The range a numeric key is read within.
struct ValueRange {
    double minimum;
    double maximum;
};

// The application's defaults database, kept in the settings file (see
// SettingsFile). `changed` fires only when a stored value really changes, by
// this program or by anyone who writes the file while it runs. Typed reads,
// which the dock makes many of every second and on every repaint, are
// answered from memory after the first; any write or reload starts afresh.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    // The user's own database (organisation and application "Vantrel").
    UserDefaults();
    // A database kept in the given file, for tests and tools.
    explicit UserDefaults(const QString &fileName);
    ~UserDefaults() override;

    QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    QStringList keys() const;

    // Typed reads that tolerate whatever is stored: a value that cannot be read
    // as the type, or a non-finite number, gives the default; whole numbers
    // saturate instead of overflowing.
    bool boolValue(const QString &key, bool defaultValue) const;
    double doubleValue(const QString &key, double defaultValue) const;
    qint64 intValue(const QString &key, qint64 defaultValue) const;
    QString stringValue(const QString &key, const QString &defaultValue) const;

    // The numeric reads of these keys stay within their ranges, whatever is
    // stored; what is stored stays as it is.
    static void setValueRanges(QHash<QString, ValueRange> ranges);

    // Writes pending changes now and reads what others wrote since.
    void sync();

signals:
    void changed(const QString &key);

private:
    explicit UserDefaults(std::unique_ptr<QSettings> settings);

    void scheduleSave();
    void save();
    void reload();
    QHash<QString, QVariant> storedValues() const;
    const QVariant &stored(const QString &key) const;

    std::unique_ptr<QSettings> m_settings;
    FileChangeWatcher *m_watcher;
    // What the keys held when last read or written, to tell which ones others changed.
    QHash<QString, QVariant> m_known;
    // What QSettings holds for each key the typed reads asked for; invalid when absent.
    mutable QHash<QString, QVariant> m_stored;
    bool m_savePending = false;
};

namespace StoredValue {
std::optional<bool> toBool(const QVariant &value);
std::optional<double> toDouble(const QVariant &value);
std::optional<qint64> toInt(const QVariant &value);
std::optional<QString> toString(const QVariant &value);
} // namespace StoredValue
