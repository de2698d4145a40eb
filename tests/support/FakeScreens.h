#pragma once

#include "platform/desktop/Screens.h"

// Displays a test lays out; call changed() after changing them, mainChanged()
// after changing the main one.
class FakeScreens : public Screens {
public:
    QList<DisplayInfo> list{{QStringLiteral("one"), QRectF(0, 0, 1440, 900)}};
    // Index into `list`; -1 for no main display.
    int mainIndex = 0;

    QList<DisplayInfo> displays() const override { return list; }
    std::optional<DisplayInfo> mainDisplay() const override
    {
        if (mainIndex < 0 || mainIndex >= list.size())
            return std::nullopt;
        return list.at(mainIndex);
    }
    void changed() { emit parametersChanged(); }
    void mainChanged() { emit mainDisplayChanged(); }
};
