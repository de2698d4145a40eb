#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The application's defaults database. Values are kept in an INI file through
// QSettings; `changed` fires only when a stored value really changes. Typed
// reads, which the dock makes many of every second and on every repaint, are
// answered from memory after the first; any write or sync starts afresh.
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

    void sync();

signals:
    void changed(const QString &key);

private:
    const QVariant &stored(const QString &key) const;

    std::unique_ptr<QSettings> m_settings;
    // What QSettings holds for each key read so far; invalid when absent.
    mutable QHash<QString, QVariant> m_stored;
};

namespace StoredValue {
std::optional<bool> toBool(const QVariant &value);
std::optional<double> toDouble(const QVariant &value);
std::optional<qint64> toInt(const QVariant &value);
std::optional<QString> toString(const QVariant &value);
} // namespace StoredValue
