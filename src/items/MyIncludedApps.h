#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

// One pinned dock entry: an application, a website, a spacer or the Launchpad
// item. The kind follows from the texts (a spacer is named "Spacer", a
// website's name contains "Website:").
struct MyIncludedApps {
    QUuid id;
    QString name;
    QString bundleIdentifier;
    // The bundle path, a website's URL text, or "Unknown".
    QString filePath;
    // Absolute path of a custom icon file.
    std::optional<QString> iconPath;

    // The bundle identifiers of a website entry and of the Launchpad item.
    static inline const QString websiteIdentifier = QStringLiteral("website");
    static inline const QString launchpadIdentifier = QStringLiteral("com.apple.launchpad.launcher");

    // The stored name that makes an entry a spacer.
    static inline const QString spacerName = QStringLiteral("Spacer");

    bool isSpacer() const { return name == spacerName; }

    bool operator==(const MyIncludedApps &) const = default;

    QJsonObject toJson() const;
    static std::optional<MyIncludedApps> fromJson(const QJsonValue &value);
};
