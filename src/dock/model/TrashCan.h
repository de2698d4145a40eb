#pragma once

#include <QString>

#include <functional>
#include <memory>

class Beep;
class QMessageBox;
class TrashFolder;
class Workspace;

// What the dock's trash can does with the user's trash: open it, empty it.
class TrashCan {
public:
    // Tells the user that emptying failed, and why.
    using Alert = std::function<void(const QString &error)>;

    // `workspace` opens the trash in the file manager; `beep` sounds when emptying fails.
    TrashCan(TrashFolder &trash, Workspace &workspace, Beep &beep,
             Alert emptyFailedAlert = &TrashCan::showEmptyFailedAlert);

    // Shows the trash in the file manager.
    void openTrash();
    // Deletes every entry in listing order. The first failure stops it: what was
    // deleted stays deleted, the rest stays, and the user is shown the error.
    void emptyTrash();

    // The alert for a failed empty: what failed, the error, and one button.
    static std::unique_ptr<QMessageBox> emptyFailedAlert(const QString &error);
    static void showEmptyFailedAlert(const QString &error);

private:
    TrashFolder &m_trash;
    Workspace &m_workspace;
    Beep &m_beep;
    Alert m_emptyFailedAlert;
};
