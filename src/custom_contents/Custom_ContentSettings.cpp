/*
 * Builds the Dock Content tab as one scrolling column: a tile for each dock component, then the
 * persistent-app switches, the hidden and pinned lists side by side, two notes and the import
 * button. A tile click goes to openComponentSettings, which lights the tile, records the index,
 * opens the component sheet if none is open, and schedules the tile's click flag to drop after 100
 * ms. The sheet is held through a QPointer, so it reads null once the sheet is destroyed and the
 * next click opens a new one.
 */
#include "custom_contents/Custom_ContentSettings.h"

#include "custom_contents/ComponentSettingsSheetView.h"
#include "custom_contents/ComponentTile.h"
#include "custom_contents/ContentParts.h"
#include "custom_contents/HiddenAppsSection.h"
#include "custom_contents/PersistentContentSection.h"
#include "custom_settings/SettingRows.h"
#include "items/SettingsKeys.h"
#include "kit/controls/ClearScrollArea.h"
#include "kit/controls/Divider.h"
#include "kit/controls/WideButton.h"
#include "kit/pages/SettingsRow.h"
#include "kit/style/KitFont.h"
#include "platform/time/Scheduler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using namespace std::chrono_literals;

// The look of a tile stays lit this long after a click.
constexpr auto clickFlagDuration = 100ms;
// The platform's standard padding.
constexpr int defaultPadding = 16;

QLabel *note(const QString &text)
{
    QLabel *label = ContentParts::plainLabel(text, KitFont::body(), QStringLiteral("SystemGray"));
    label->setWordWrap(true);
    return label;
}

} // namespace

Custom_ContentSettings::Custom_ContentSettings(const ContentServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    // The pane around the page gives it its margins.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(componentTiles());
    layout->addWidget(new Divider);
    layout->addWidget(persistentAppsSection());

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The column scrolls inside the page instead of growing the window.
    outer->addWidget(clearScrollArea(column, this));
}

QWidget *Custom_ContentSettings::componentTiles()
{
    auto *tiles = new QWidget;
    auto *layout = new QVBoxLayout(tiles);
    layout->setContentsMargins(0, defaultPadding, 0, defaultPadding);
    layout->setSpacing(12);
    // The loop stays within 0 to count - 1, the indices that at() fills, so the dereference always
    // has a value.
    for (int index = 0; index < DockComponent::count; ++index) {
        auto *tile = new ComponentTile(*DockComponent::at(index), tiles);
        // The index is captured by value, so each tile opens its own component.
        connect(tile, &QAbstractButton::clicked, this, [this, index] { openComponentSettings(index); });
        layout->addWidget(tile);
        m_tiles << tile;
    }
    return tiles;
}

void Custom_ContentSettings::openComponentSettings(int index)
{
    // tile() reads the list with value(), which gives null for an index out of range, so an
    // unknown index changes nothing.
    ComponentTile *clicked = tile(index);
    if (!clicked)
        return;
    clicked->setClicked(true);
    // The index is recorded even while a sheet is open; an open sheet is left as it is.
    m_selectedComponent = index;
    if (!m_componentSheet) {
        m_componentSheet = new ComponentSettingsSheetView(m_selectedComponent, m_services, this);
        m_componentSheet->open();
    }
    // After 100 ms the flag drops, and because lowering it skips the animation the tile snaps
    // back, unless it is still hovered.
    m_services.panes.scheduler->singleShot(clickFlagDuration, clicked, [clicked] { clicked->setClicked(false); });
}

QWidget *Custom_ContentSettings::persistentAppsSection()
{
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);

    // Three switches, each bound to its key in the panes' defaults, with dividers between them.
    layout->addWidget(SettingRows::toggleRow(Keys::customDockOnlyShowPersistentApps, *m_services.panes.defaults));
    layout->addWidget(new Divider);
    layout->addWidget(
        SettingRows::toggleRow(Keys::customDockSeparatePersistentAndOpenAppsWithDivider, *m_services.panes.defaults));
    layout->addWidget(new Divider);
    layout->addWidget(SettingRows::toggleRow(Keys::customDockShowPersistentAppsAfterOpen, *m_services.panes.defaults));
    layout->addWidget(new Divider);

    auto *lists = new QHBoxLayout;
    lists->setContentsMargins(0, 0, 0, 0);
    m_hiddenApps = new HiddenAppsSection(m_services);
    m_persistentContent = new PersistentContentSection(m_services);
    // Equal stretch gives the two lists equal widths; top alignment keeps the shorter one from
    // being stretched to the taller one's height.
    lists->addWidget(m_hiddenApps, 1, Qt::AlignTop);
    lists->addWidget(m_persistentContent, 1, Qt::AlignTop);
    layout->addLayout(lists);

    layout->addWidget(note(QStringLiteral("To manage apps in the dock, right-click any application and choose either "
                                          "\"Remove from Dock\" to hide it or \"Keep in Dock\" to always show it.")));
    QLabel *secondNote = note(QStringLiteral(
        "Please note that only the apps marked as \"Keep in Dock\" can be rearranged, as the others can be closed and "
        "won't save their position. Optionally, you can choose to only show persistent apps, hiding other open apps."));
    secondNote->setContentsMargins(0, 0, 0, defaultPadding);
    layout->addWidget(secondNote);

    auto *import = new WideButton(QStringLiteral("Add All Pinned Apps from Native Dock"));
    connect(import, &QAbstractButton::clicked, this, [this] {
        // Services built elsewhere may leave importPinnedApps empty, so the button does nothing
        // then instead of calling an empty function.
        if (m_services.importPinnedApps)
            m_services.importPinnedApps();
    });
    layout->addSpacing(8);
    layout->addWidget(import);
    layout->addSpacing(8);
    return section;
}
