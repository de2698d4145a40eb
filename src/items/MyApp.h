#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

// An application hidden from the dock for good.
struct MyApp {
    QUuid id;
    // Hidden is an exact match of the running application's name.
    QString name;

    bool operator==(const MyApp &) const = default;

    QJsonObject toJson() const;
    static std::optional<MyApp> fromJson(const QJsonValue &value);
};
