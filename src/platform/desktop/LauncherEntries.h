#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

// What applications publish about their launchers (com.canonical.Unity.LauncherEntry),
// kept by desktop-file id.
class LauncherEntries : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Takes in the properties an application sent for `appUri`
    // ("application://<id>.desktop"); properties not sent keep their values.
    // `sender` is the bus name it came from.
    void update(const QString &appUri, const QVariantMap &properties, const QString &sender = {});
    // Drops what `sender` published: it left the bus.
    void forgetSender(const QString &sender);

    // The count shown on the application's launcher: nothing when none was
    // published or it is not to be shown.
    std::optional<qint64> shownCount(const QString &desktopId) const;
    // Every shown count, by desktop-file id.
    QHash<QString, qint64> shownCounts() const;

    // The desktop-file id in a launcher entry's address; empty when it names none.
    static QString desktopIdOf(const QString &appUri);

signals:
    void changed();

private:
    struct Entry {
        std::optional<qint64> count;
        bool countVisible = false;
        QString sender;
    };

    QHash<QString, Entry> m_entries;
};
