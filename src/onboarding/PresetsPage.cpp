/*
 * Builds the presets page: a centred title, a 50-point gap, then one card per entry of
 * CustomDockPresets::all() in a two-column grid, with stretch below to push the content up.
 */
#include "onboarding/PresetsPage.h"

#include "items/CustomDockPresets.h"
#include "onboarding/CinematicText.h"
#include "onboarding/OnboardingPresetCard.h"

#include <QGridLayout>
#include <QVBoxLayout>

PresetsPage::PresetsPage(OnboardingFlow &flow, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        CinematicText::title(*flow.services().scheduler, QStringLiteral("Presets?"), this), 0, Qt::AlignHCenter);
    layout->addSpacing(50);

    // Two by two in the table's card order; the cards' margins make the 30
    // points between them.
    auto *cards = new QGridLayout;
    cards->setSpacing(0);
    const QList<CustomDockPreset> &presets = CustomDockPresets::all();
    for (qsizetype i = 0; i < presets.size(); ++i)
        cards->addWidget(new OnboardingPresetCard(presets.at(i), flow, this), int(i / 2), int(i % 2));
    layout->addLayout(cards);
    layout->setAlignment(cards, Qt::AlignHCenter);
    layout->addStretch();
}
