#pragma once

#include "dock/model/DockItemSource.h"

class FolderManager;

// The folders of the dock, after a divider while there are any.
class FolderItems : public DockItemSource {
    Q_OBJECT
public:
    explicit FolderItems(FolderManager &folders, QObject *parent = nullptr);

    QList<DockItem> items() const override;

private:
    FolderManager &m_folders;
};
