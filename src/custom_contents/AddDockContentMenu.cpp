/*
 * Builds the "Add Dock Content" dropdown: a section header, three item rows, a spaced divider,
 * then the Launchpad row. All rows share one highlight and one selection handler, and each row
 * gives the handler its own id.
 */
#include "custom_contents/AddDockContentMenu.h"

#include "kit/controls/Divider.h"
#include "kit/popovers/SectionHeader.h"
#include "platform/look/Palette.h"

#include <QVBoxLayout>

AddDockContentMenu::AddDockContentMenu(
    DropdownHighlight &highlight, DropdownItem::Handler handleAddContentSelection, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    layout->addWidget(new SectionHeader(QStringLiteral("Add Dock Content")));
    // The lambda captures `layout`, `highlight` and the handler by reference, so every row joins
    // the same layout and shares the same highlight. Every row gets `lastItem` set to Launchpad
    // (3), the highest id in the enum, even though it is added last after the divider.
    const auto item = [&](int id, const char *title, const char *icon, const char *colorName) {
        DropdownItem::Row row;
        row.title = QString::fromUtf8(title);
        row.icon = QString::fromLatin1(icon);
        row.iconColor = Palette::color(QString::fromLatin1(colorName));
        row.itemID = id;
        row.lastItem = Launchpad;
        layout->addWidget(new DropdownItem(row, highlight, handleAddContentSelection));
    };
    item(App, "App...", "app.dashed", "SystemBlue");
    item(Spacer, "Spacer", "rectangle.portrait.arrowtriangle.2.outward", "SystemGray");
    item(Website, "Website...", "link", "SystemPink");
    layout->addSpacing(4);
    layout->addWidget(new Divider);
    layout->addSpacing(4);
    item(Launchpad, "Launchpad", "square.grid.2x2", "SystemGreen");
}
