#pragma once

#include "items/ItemJson.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QObject;
class UserDefaults;

// One list of records kept as a JSON array (UTF-8 data) under a user-defaults
// key. A stored value that does not decode loads as an empty list; its bytes are
// copied to "<key>.unreadable" before the next save replaces them.
class StoredList {
public:
    StoredList(UserDefaults &defaults, QString key);

    template <typename Record>
    QList<Record> load()
    {
        const std::optional<QJsonArray> array = readArray();
        if (!array)
            return {};
        std::optional<QList<Record>> records = ItemJson::decodeList<Record>(*array);
        if (!records) {
            keepUnreadable();
            return {};
        }
        return *records;
    }

    template <typename Record>
    void save(const QList<Record> &records)
    {
        write(ItemJson::encodeList(records));
    }

    const QString &key() const { return m_key; }

    // Calls `reload` while `context` lives whenever the key changes other than
    // by this list's own saves: elsewhere in the program, or in the file by hand.
    void onChangedElsewhere(QObject *context, std::function<void()> reload);

private:
    std::optional<QJsonArray> readArray();
    void keepUnreadable();
    void write(const QJsonArray &array);

    UserDefaults &m_defaults;
    QString m_key;
    std::optional<QVariant> m_unreadable;
    bool m_saving = false;
};
