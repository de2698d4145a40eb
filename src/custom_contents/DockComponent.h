#pragma once

#include "platform/settings/Setting.h"

#include <QString>

#include <optional>

// One of the optional parts of the dock that the "Dock Content" tab sets up,
// by index: 0 clock and date, 1 Launchpad, 2 trash can, 3 folders,
// 4 notification badges.
struct DockComponent {
    enum Index { TimeAndDate = 0, Launchpad = 1, TrashCan = 2, Folders = 3, Notifications = 4 };
    static constexpr int count = 5;

    QString title;
    QString description;
    QString symbol;
    // The tile's colour, a name of the palette.
    QString colorName;
    // The key that shows the part in the dock; folders have none.
    std::optional<SettingKey<bool>> flag;

    // The component at `index`; nothing outside 0 to 4.
    static std::optional<DockComponent> at(int index);
};
