#pragma once

#include "items/KeyInfo.h"
#include "platform/settings/Setting.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <variant>

class UserDefaults;

// A theme: the custom dock's look and behaviour as sixty of its settings,
// each present or absent. Its JSON form is one object with a member per
// present setting, named as in members(); readers match members by name.
class CustomDockSettings {
public:
    using Key = Keys::AnyKey;
    struct Member {
        QString name;
        Key key;
    };
    // The theme's members in the order they are read and written: the
    // settings the key table gives a theme member, in the table's order.
    static const QList<Member> &members();

    // Every member present, with the value its key stores, else the key's
    // default; a number outside the range the dock draws within stays as it is.
    static CustomDockSettings read(UserDefaults &defaults);
    // Member by member, leniently: a member that is missing, null or of
    // another JSON type stays absent; members with other names are ignored.
    // Only text that is no JSON object fails, with a description in `error`.
    static std::optional<CustomDockSettings> fromJson(const QByteArray &json, QString *error);

    // Pretty-printed UTF-8; fails on a number that JSON cannot hold.
    std::optional<QByteArray> toJson(QString *error) const;
    // Stores each present member under its key with the member's type and
    // removes the key of each absent one, so its readers fall back to their defaults.
    void write(UserDefaults &defaults) const;

    // A present member's value (QString, bool or double); invalid when absent.
    QVariant value(const QString &name) const { return m_values.value(name); }
    void setValue(const QString &name, const QVariant &value) { m_values.insert(name, value); }

private:
    QHash<QString, QVariant> m_values;
};

// The theme of the user's custom dock as JSON text; nothing when it cannot be encoded.
std::optional<QString> exportCustomDockSettingsJSON(UserDefaults &defaults);
// Writes the theme in `json` into the user's settings; text that does not
// decode changes nothing.
void applyCustomDockSettingsJSON(const QString &json, UserDefaults &defaults);
