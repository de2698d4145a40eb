#pragma once

#include "custom_contents/AddWebsiteFormView.h"
#include "custom_contents/ContentServices.h"
#include "kit/pages/SheetFrame.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

class DropdownHighlight;
class FramedList;
class SymbolButton;

// "Persistent Dock Content": the pinned items in dock order, dragged to
// reorder, each with an edit and a remove button, and the "Add Dock Content"
// menu that pins an application, a spacer, a website or Launchpad. Rows and
// buttons act on the item they were built for, found by its id.
class PersistentContentSection : public QWidget {
    Q_OBJECT
public:
    explicit PersistentContentSection(const ContentServices &services, QWidget *parent = nullptr);
    ~PersistentContentSection() override;

    FramedList *list() const { return m_list; }
    SymbolButton *addButton() const { return m_addButton; }
    DropdownHighlight &hoveredDropdownItem() const { return *m_hoveredDropdownItem; }
    // The open sheets, if any.
    AddWebsiteFormView *addWebsiteSheet() const { return m_addWebsiteSheet; }
    SheetFrame *editSheet() const { return m_editSheet; }

    void showAddDockContentMenu();
    void handleAddContentSelection(int id);
    void selectItemForEditing(const QUuid &id);

private:
    void rebuild();
    void chooseApplicationToAdd();
    void showAddWebsiteSheet();
    void moveIncludedItems(const QList<qsizetype> &offsets, qsizetype destination);

    ContentServices m_services;
    SymbolButton *m_addButton;
    FramedList *m_list;
    DropdownHighlight *m_hoveredDropdownItem;
    QPointer<QWidget> m_menu;
    QPointer<AddWebsiteFormView> m_addWebsiteSheet;
    QPointer<SheetFrame> m_editSheet;
};
