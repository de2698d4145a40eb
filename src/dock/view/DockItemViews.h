#pragma once

#include "dock/view/DockItemViewFactory.h"

#include <functional>

class TrashCan;

// The dock's own views of its items: application icons with their menu, the
// trash can, folders and shelf files drawn and acting as the program's dock does.
class DockItemViews : public DockItemViewFactory {
public:
    // `openAppWindow` brings the main window forward (an application menu's "Preferences...").
    DockItemViews(std::function<void()> openAppWindow, TrashCan &trashCan);

    QWidget *createTrashView(const Context &context, QWidget *parent) override;
    QWidget *createFolderView(const Folder &folder, const Context &context, QWidget *parent) override;
    QWidget *createShelfFileView(const QUrl &file, const Context &context, QWidget *parent) override;
    QMenu *createApplicationMenu(const AppInfo &item, const DockViewServices &services, QWidget *parent) override;

private:
    std::function<void()> m_openAppWindow;
    TrashCan &m_trashCan;
};
