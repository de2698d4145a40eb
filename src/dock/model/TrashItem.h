#pragma once

#include "dock/model/DockItemSource.h"

class UserDefaults;

// The trash can, while "CustomDockShowTrash" is on.
class TrashItem : public DockItemSource {
    Q_OBJECT
public:
    explicit TrashItem(UserDefaults &defaults, QObject *parent = nullptr);

    QList<DockItem> items() const override;

private:
    UserDefaults &m_defaults;
};
