#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

// A folder shown in the dock.
struct Folder {
    QUuid id;
    QString name;
    // Absolute path; the key of the duplicate check.
    QString path;
    // The colour's name as chosen when the folder was added, such as "Blue".
    QString color;
    // A system symbol chosen for the folder.
    std::optional<QString> icon;

    bool operator==(const Folder &) const = default;

    QJsonObject toJson() const;
    static std::optional<Folder> fromJson(const QJsonValue &value);
};
