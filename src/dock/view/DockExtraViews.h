#pragma once

#include "dock/view/DockItemViewFactory.h"
#include "platform/Platform.h"

#include <functional>

class TrashCan;

// The views of the dock's extra items of one dock view: the trash can,
// folders, file shelf and clock, the application and background menus and
// the file drop zone.
class DockExtraViews : public DockItemViewFactory {
public:
    struct Actions {
        // Brings the main window forward ("Preferences...").
        std::function<void()> openAppWindow;
        // Ends the program ("Quit" of the background menu).
        std::function<void()> terminateApp;
    };

    explicit DockExtraViews(Actions actions, TrashCan &trashCan, UserDefaults &defaults = Platform::defaults());

    QWidget *createTrashView(const Context &context, QWidget *parent) override;
    QWidget *createFolderView(const Folder &folder, const Context &context, QWidget *parent) override;
    QWidget *createShelfFileView(const QUrl &file, const Context &context, QWidget *parent) override;
    QWidget *createClockView(const Context &context, QWidget *parent) override;

    QMenu *createAppContextMenu(const AppInfo &item, QWidget *parent) override;
    QMenu *createBackgroundMenu(QWidget *parent) override;

    QWidget *createDropZone(bool vertical, QWidget *parent) override;

private:
    Actions m_actions;
    TrashCan &m_trashCan;
    UserDefaults &m_defaults;
};
