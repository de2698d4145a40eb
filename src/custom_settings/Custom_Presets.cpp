/*
 * Lays out the built-in presets as cards, two to a row, with a button below that opens the
 * community presets site. Clicking a card marks it selected and clears the others. It then turns
 * the custom dock on, writes the preset's values into the shared defaults, and asks the dock to
 * show itself.
 */
#include "custom_settings/Custom_Presets.h"

#include "custom_settings/PresetCard.h"
#include "items/CustomDockPresets.h"
#include "items/ProductSite.h"
#include "items/SettingsKeys.h"
#include "kit/controls/WideButton.h"
#include "platform/desktop/Workspace.h"
#include "platform/system/NotificationCenter.h"
#include "platform/time/Scheduler.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

constexpr int cardSpacing = 30;

} // namespace

Custom_Presets::Custom_Presets(const PaneServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    auto *grid = new QGridLayout;
    // The cards' own margins hold their scale and shadow; their frames stand 30 apart.
    grid->setSpacing(cardSpacing - 2 * PresetCard::margin);
    // The top and bottom sit 16 from the card frames, less the margin each card carries inside
    // itself.
    grid->setContentsMargins(0, 16 - PresetCard::margin, 0, 16 - PresetCard::margin);
    const QList<CustomDockPreset> &presets = CustomDockPresets::all();
    for (qsizetype i = 0; i < presets.size(); ++i) {
        auto *card = new PresetCard(presets.at(i));
        connect(card, &PresetCard::clicked, this, [this, card] { selectCustomPreset(card); });
        // Each card goes to row i/2 and column i%2. The fifth preset (i = 4) lands in row 2,
        // column 0, and an odd count leaves the last row's right column empty.
        grid->addWidget(card, int(i / 2), int(i % 2));
        m_cards.append(card);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto *browse = new WideButton(QStringLiteral("Browse Community Presets"));
    connect(browse, &QAbstractButton::clicked, this, &Custom_Presets::openCommunityPresetsPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    // One card margin already lies between the last frame and the button, so subtracting it leaves
    // 30 between them.
    layout->setSpacing(cardSpacing - PresetCard::margin);
    layout->addLayout(grid);
    layout->addWidget(browse);
}

void Custom_Presets::selectCustomPreset(PresetCard *card)
{
    const CustomDockPreset &preset = card->preset();
    // The clicked state is set now and cleared 100 ms later by the scheduler, with the card passed
    // as context.
    card->setClicked(true);
    m_selectedPreset = preset.number;
    // The card losing the selection eases back with a spring; the clicked one
    // follows its own click.
    for (PresetCard *each : m_cards) {
        if (each != card)
            each->setSelected(false, true);
    }
    card->setSelected(true);
    Setting<bool>(Keys::customDock, *m_services.defaults).setValue(true);
    applyCustomDockPreset(preset, *m_services.defaults);
    // The dock appears with the look just written.
    m_services.notifications->post(QStringLiteral("ForceShowDock"));
    m_services.scheduler->singleShot(100ms, card, [card] { card->setClicked(false); });
}

void Custom_Presets::openCommunityPresetsPage() const
{
    const QUrl page = ProductSite::communityPresets();
    // An invalid site URL opens nothing.
    if (page.isValid())
        m_services.workspace->openUrl(page);
}
