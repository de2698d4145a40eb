#pragma once

#include "kit/pages/PaneServices.h"
#include "platform/settings/Setting.h"

#include <QWidget>

class DropdownList;
class SettingsColumn;

// The "Interactions" tab: revealing and hiding the custom dock, its hover
// label and reserved space, the reveal keys, and the icons' hover effects
// and sounds.
class Custom_InteractionSettings : public QWidget {
    Q_OBJECT
public:
    explicit Custom_InteractionSettings(const PaneServices &services, QWidget *parent = nullptr);

    DropdownList &hoverAnimationList() const { return *m_hoverAnimationList; }

private:
    const PaneServices m_services;
    void forceShowDockWhenRevealOff(bool revealOnHover) const;
    QWidget *basicInteractionSection();
    QWidget *hoverEffectsSection();
    QWidget *additionalEffectsSection();
    void updateConditionalRows();

    Setting<bool> m_reserveScreenSpace;
    Setting<QString> m_iconHoverAnimation;
    Setting<bool> m_fullWidth;
    Setting<QString> m_selectedPosition;
    DropdownList *m_hoverAnimationList;
    SettingsColumn *m_basicRows = nullptr;
    SettingsColumn *m_hoverRows = nullptr;
    QWidget *m_multiplierRow = nullptr;
    QWidget *m_intensityRow = nullptr;
    QWidget *m_backdropShapeRow = nullptr;
};
