#pragma once

#include "kit/pages/PaneServices.h"
#include <QList>
#include <QWidget>

class PresetCard;
struct CustomDockPreset;

// The "Presets" tab: the built-in looks as cards, each applying its values
// to the custom dock's keys with one click, and a way to community presets.
// No card is highlighted when the page opens: nothing records which preset
// the keys came from.
class Custom_Presets : public QWidget {
    Q_OBJECT
public:
    explicit Custom_Presets(const PaneServices &services, QWidget *parent = nullptr);

    const QList<PresetCard *> &cards() const { return m_cards; }
    int selectedPreset() const { return m_selectedPreset; }

    // Switches the custom dock on, writes the preset's values and shows the dock.
    void selectCustomPreset(PresetCard *card);
    void openCommunityPresetsPage() const;

private:
    const PaneServices m_services;
    QList<PresetCard *> m_cards;
    int m_selectedPreset = -1;
};
