#pragma once

#include <QIcon>
#include <QString>

#include <optional>

// One application running now, as the workspace reports it.
struct RunningApplication {
    enum class ActivationPolicy { Regular, Accessory, Prohibited };

    std::optional<QString> localizedName;
    // The desktop-file id on Linux.
    std::optional<QString> bundleIdentifier;
    // The path of the application's bundle (its desktop file on Linux).
    std::optional<QString> bundlePath;
    ActivationPolicy activationPolicy = ActivationPolicy::Regular;
    bool hidden = false;
    // Null when the application reports no icon. The workspace hands out the
    // same icon object for an application on every refresh.
    QIcon icon;
    qint64 processId = 0;

    bool isRegular() const { return activationPolicy == ActivationPolicy::Regular; }
    bool operator==(const RunningApplication &other) const;
};
