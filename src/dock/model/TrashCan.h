#pragma once

#include <functional>

class TrashFolder;

// What the dock's trash can does with the user's trash: open it, empty it.
class TrashCan {
public:
    using Alert = std::function<void()>;

    explicit TrashCan(TrashFolder &trash, Alert fullDiskAccessAlert = &TrashCan::showFullDiskAccessAlert);

    // The user's own trash.
    static TrashCan &user();

    // Shows the trash in the file manager.
    void openTrash();
    // Deletes every entry in listing order. The first failure stops it: what was
    // deleted stays deleted, the rest stays, and the user is asked for access.
    void emptyTrash();

    static void showFullDiskAccessAlert();

private:
    TrashFolder &m_trash;
    Alert m_fullDiskAccessAlert;
};
