#pragma once

#include "dock/model/FileShelf.h"
#include "dock/view/DockExtrasFactory.h"

#include <functional>

class TrashCan;

// The dock's extra items of one dock view: the trash can, folders, file
// shelf, clock, the application and background menus and file drops.
class DockExtraViews : public DockExtrasFactory {
    Q_OBJECT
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

    QList<QUrl> shelfFiles() const override;
    bool acceptsDrop(const QMimeData *data) const override;
    void handleFileDrop(const QMimeData *data) override;
    QWidget *createDropZone(bool vertical, QWidget *parent) override;
    void viewShown() override;

    FileShelf &shelf() { return m_shelf; }

private:
    Actions m_actions;
    TrashCan &m_trashCan;
    UserDefaults &m_defaults;
    FileShelf m_shelf;
};
