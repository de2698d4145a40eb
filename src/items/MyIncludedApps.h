#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

// One pinned dock entry: an application, a website, a spacer or the Launchpad
// item. A website is made with websiteIdentifier as its bundle identifier.
struct MyIncludedApps {
    // Websites and the Launchpad item are application entries with their own
    // bundle identifiers.
    enum class Kind { Application, Spacer };

    QUuid id;
    QString name;
    QString bundleIdentifier;
    // The bundle path, a website's URL text, or "Unknown".
    QString filePath;
    // Absolute path of a custom icon file.
    std::optional<QString> iconPath;
    // Set where the entry is made; stored beside the texts.
    Kind kind = Kind::Application;

    // The bundle identifiers of a website entry and of the Launchpad item.
    static inline const QString websiteIdentifier = QStringLiteral("website");
    static inline const QString launchpadIdentifier = QStringLiteral("com.apple.launchpad.launcher");

    // A new spacer entry.
    static MyIncludedApps spacer();

    bool isSpacer() const { return kind == Kind::Spacer; }
    bool isWebsite() const { return isWebsiteIdentifier(bundleIdentifier); }
    static bool isWebsiteIdentifier(const std::optional<QString> &bundleIdentifier)
    {
        return bundleIdentifier == websiteIdentifier;
    }

    bool operator==(const MyIncludedApps &) const = default;

    QJsonObject toJson() const;
    static std::optional<MyIncludedApps> fromJson(const QJsonValue &value);
};
