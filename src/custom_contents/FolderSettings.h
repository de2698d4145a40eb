#pragma once

#include "custom_contents/AddFolderSheetView.h"
#include "custom_contents/ContentServices.h"

#include <QPointer>
#include <QWidget>

class FramedList;
class QAbstractButton;

// The folders of the dock: one row per folder with its name and path and a
// button that deletes it, dragged to reorder, and "Add Folder".
class FolderSettings : public QWidget {
    Q_OBJECT
public:
    explicit FolderSettings(const ContentServices &services, QWidget *parent = nullptr);

    FramedList *list() const { return m_list; }
    QAbstractButton *addButton() const { return m_addButton; }
    AddFolderSheetView *addFolderSheet() const { return m_addFolderSheet; }

    void showAddFolderSheet();

private:
    void rebuild();
    void moveFolders(const QList<qsizetype> &offsets, qsizetype destination);

    ContentServices m_services;
    FramedList *m_list;
    QAbstractButton *m_addButton;
    QPointer<AddFolderSheetView> m_addFolderSheet;
};
