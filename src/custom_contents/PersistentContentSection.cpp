/*
 * Shows the pinned dock items as draggable rows and lets the user add, edit, remove and reorder
 * them, all through the included-apps store held in the shared services. The store's changed
 * signal drives rebuild, which hands the list a fresh set of rows, so every row button holds its
 * item's id rather than a row or pointer. Adding goes through a popover menu whose choice comes
 * back to handleAddContentSelection. The website and edit sheets sit in guarded pointers, so at
 * most one of each is open. The menu is tracked so the destructor can take it out of the popover
 * it shares with the main window.
 */
#include "custom_contents/PersistentContentSection.h"

#include "custom_contents/AddDockContentMenu.h"
#include "custom_contents/AddWebsiteFormView.h"
#include "custom_contents/ContentParts.h"
#include "custom_contents/EditAppFormView.h"
#include "custom_contents/FramedList.h"
#include "custom_contents/LaunchpadItem.h"
#include "custom_contents/SymbolButton.h"
#include "items/IncludedAppsManager.h"
#include "items/MoveOffsets.h"
#include "kit/popovers/DropdownHighlight.h"
#include "kit/popovers/PopoverState.h"
#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Spacers and websites are no applications: their names are drawn in grey.
bool isPlaceholder(const MyIncludedApps &item)
{
    return item.isSpacer() || item.isWebsite();
}

// Spacer and website names go in the palette's grey, all others in the primary label colour.
QLabel *nameLabel(const MyIncludedApps &item, QWidget *parent)
{
    return ContentParts::plainLabel(item.name, KitFont::body(),
        isPlaceholder(item) ? QStringLiteral("SystemGray") : QStringLiteral("PrimaryLabel"), parent);
}

} // namespace

PersistentContentSection::PersistentContentSection(const ContentServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_addButton(new SymbolButton(QStringLiteral("plus.circle.fill"), QStringLiteral("SystemGray"), 16, this))
    , m_list(new FramedList(200, true, this))
    , m_hoveredDropdownItem(new DropdownHighlight(0, this))
{
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(ContentParts::plainLabel(
        QStringLiteral("Persistent Dock Content"), KitFont::headline(), QStringLiteral("PrimaryLabel"), this));
    header->addStretch();
    m_addButton->setAccessibleName(QStringLiteral("Add Dock Content"));
    header->addWidget(m_addButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addLayout(header);
    layout->addWidget(m_list);

    connect(m_addButton, &QAbstractButton::clicked, this, &PersistentContentSection::showAddDockContentMenu);
    connect(m_list, &FramedList::moved, this, &PersistentContentSection::moveIncludedItems);
    // Any change to the store, from this page or elsewhere, rebuilds every row.
    connect(m_services.included, &ItemStore::changed, this, &PersistentContentSection::rebuild);
    // Fills the list once at start, before any change signal has fired.
    rebuild();
}

PersistentContentSection::~PersistentContentSection()
{
    // The main window's popover outlives this page: a menu of the page goes with it.
    PopoverState &popover = *m_services.panes.popover;
    // Both checks are needed: the menu may already be gone, or the popover may now show another
    // page's content, which must be left alone.
    if (m_menu && popover.content() == m_menu) {
        popover.setPresented(false);
        popover.setContent(nullptr);
    }
}

void PersistentContentSection::rebuild()
{
    QList<QWidget *> rows;
    for (const MyIncludedApps &item : m_services.included->includedApps()) {
        QWidget *row = FramedList::makeRow(item.name);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(8, 4, 8, 4);
        // The whole row is dragged; the handle only shows that it can be.
        auto *handle = new QLabel(row);
        handle->setPixmap(SymbolPainter::pixmap(QStringLiteral("line.horizontal.3"),
            Palette::color(QStringLiteral("SystemGray")), 14, row->devicePixelRatioF()));
        line->addWidget(handle);
        line->addWidget(nameLabel(item, row), 1);
        auto *edit = new SymbolButton(QStringLiteral("pencil"), QStringLiteral("PrimaryLabel"), 14, row);
        edit->setAccessibleName(QStringLiteral("Edit ") + item.name);
        auto *remove = new SymbolButton(QStringLiteral("minus.circle.fill"), QStringLiteral("SystemRed"), 16, row);
        remove->setAccessibleName(QStringLiteral("Remove ") + item.name);
        line->addWidget(edit);
        line->addWidget(remove);
        // The id is copied into the lambdas so each button acts on its item after the list has
        // been reordered; an index would point at another item.
        const QUuid id = item.id;
        connect(edit, &QAbstractButton::clicked, this, [this, id] { selectItemForEditing(id); });
        connect(remove, &QAbstractButton::clicked, this, [this, id] { m_services.included->removeIncludedApp(id); });
        rows << row;
    }
    // The list takes the whole new set at once; rows from the previous build are not kept or
    // reused here.
    m_list->setRows(rows);
}

// The list reports the dragged rows' positions and the drop position; the store gets the reordered
// list and then saves it, so each drag is persisted at once.
void PersistentContentSection::moveIncludedItems(const QList<qsizetype> &offsets, qsizetype destination)
{
    IncludedAppsManager &included = *m_services.included;
    included.setIncludedApps(moveOffsets(included.includedApps(), offsets, destination));
    included.saveIncludedApps();
}

void PersistentContentSection::showAddDockContentMenu()
{
    PopoverState &popover = *m_services.panes.popover;
    // The callback may run after this page is gone, so it checks a guarded pointer instead of
    // using this directly.
    const QPointer<PersistentContentSection> section(this);
    auto *menu = new AddDockContentMenu(*m_hoveredDropdownItem, [section, &popover](int id) {
        // The menu may outlive the page in the main window's popover.
        if (section)
            section->handleAddContentSelection(id);
        else if (id == -1)
            popover.hidePopover();
    });
    menu->setFixedWidth(300);
    // Remembered so the destructor can tell whether the popover still shows this menu.
    m_menu = menu;
    const QRectF button = popover.frameInHost(m_addButton);
    // The 300-by-420 box stands 10 points left of the button and 210 above its top: a button at
    // (500, 300) puts the box at (190, 90).
    popover.present(menu, QSizeF(300, 420), QPointF(button.x() - 310, button.y() - 210));
}

// Known choices and -1 (a dismissal) close the popover after acting; any other id returns early
// and leaves it open.
void PersistentContentSection::handleAddContentSelection(int id)
{
    PopoverState &popover = *m_services.panes.popover;
    switch (id) {
    case AddDockContentMenu::App:
        chooseApplicationToAdd();
        break;
    case AddDockContentMenu::Spacer:
        m_services.included->addSpacer();
        break;
    case AddDockContentMenu::Website:
        showAddWebsiteSheet();
        break;
    case AddDockContentMenu::Launchpad:
        LaunchpadItem::add(*m_services.included);
        break;
    case -1:
        break;
    default:
        return;
    }
    popover.hidePopover();
}

void PersistentContentSection::chooseApplicationToAdd()
{
    // With no application chooser among the services, choosing an app does nothing.
    if (!m_services.choosers.application)
        return;
    // The chooser runs while this page may be destroyed, so the result is used only if the page
    // still exists and something was chosen.
    const QPointer<PersistentContentSection> alive(this);
    const std::optional<InstalledApplication> chosen = m_services.choosers.application(window());
    if (!alive || !chosen)
        return;
    m_services.included->addIncludedApp(chosen->name, chosen->identifier, chosen->path);
}

void PersistentContentSection::showAddWebsiteSheet()
{
    // A second request while the sheet is open is ignored; the guarded pointer clears itself once
    // the sheet is deleted.
    if (m_addWebsiteSheet)
        return;
    m_addWebsiteSheet = new AddWebsiteFormView(m_services, this);
    m_addWebsiteSheet->open();
}

void PersistentContentSection::selectItemForEditing(const QUuid &id)
{
    // Only one edit sheet at a time, as with the website sheet.
    if (m_editSheet)
        return;
    const QList<MyIncludedApps> &apps = m_services.included->includedApps();
    const bool pinned
        = std::any_of(apps.cbegin(), apps.cend(), [&](const MyIncludedApps &app) { return app.id == id; });
    // The id may belong to an item removed since the row was built; then a placeholder sheet
    // saying nothing is selected opens and deletes itself on close.
    if (pinned) {
        m_editSheet = new EditAppFormView(m_services, id, this);
    } else {
        m_editSheet = new SheetFrame(QSize(550, 460), this);
        m_editSheet->setAttribute(Qt::WA_DeleteOnClose);
        auto *text = new QLabel(QStringLiteral("No item selected."), m_editSheet);
        text->setAlignment(Qt::AlignCenter);
        m_editSheet->body()->addWidget(text);
    }
    m_editSheet->open();
}
