#pragma once

#include "platform/xdg/ApplicationIcon.h"

#include <QStringList>

// Records the artwork asked for; a set `refusal` makes every change fail with it.
class FakeApplicationIcon : public ApplicationIcon {
public:
    bool setIcon(const QString &artwork, QString *error) override
    {
        calls << artwork;
        if (!refusal.isEmpty()) {
            *error = refusal;
            return false;
        }
        current = artwork;
        return true;
    }

    QString current;
    QString refusal;
    QStringList calls;
};
