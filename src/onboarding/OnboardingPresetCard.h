#pragma once

#include "items/CustomDockPresets.h"
#include "onboarding/FramedCard.h"

class AnimatedNumber;
class OnboardingFlow;

// One card of the presets page, 280 × 180: an accent strip, the title and the
// description. A card at rest is drawn at 1.03 of its size, a hovered or
// selected one at 1.03 × 1.03, a clicked one shrinks to 0.95 for a moment.
// A click or Space selects its preset; to assistive technology the cards are
// radio buttons, the selected one checked.
class OnboardingPresetCard : public FramedCard {
    Q_OBJECT
public:
    OnboardingPresetCard(const CustomDockPreset &preset, OnboardingFlow &flow, QWidget *parent = nullptr);

    const CustomDockPreset &preset() const { return m_preset; }
    // The two scales it is drawn with now.
    qreal hoverScale() const;
    qreal clickScale() const;

protected:
    // The flow holds the selection: a click asks it, and the card shows its answer.
    void nextCheckState() override { }
    void paintEvent(QPaintEvent *event) override;

private:
    void followFlow();

    CustomDockPreset m_preset;
    OnboardingFlow &m_flow;
    AnimatedNumber *m_hoverScale;
    AnimatedNumber *m_clickScale;
    bool m_wasHovered = false;
    bool m_wasSelected = false;
    bool m_wasClicked = false;
};
