/*
 * Builds the General tab from rows on the shared pane model, then a Dock-less toggle, the tile
 * tools row and three preset buttons. The toggle and presets work on m_dockSettings, a second
 * DockSettings on the same shell runner. Each time the toggle appears, that model is refreshed
 * from the Dock through the job queue, and the result is copied into the pane model's disableDock
 * field. Presets run on the second model, which then hands its whole temporary settings to the
 * pane model.
 */
#include "native/Native_GeneralSettings.h"

#include "items/DockPosition.h"
#include "items/SettingsKeys.h"
#include "kit/controls/StyledButton.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/pages/SettingsRow.h"
#include "kit/style/MinimalButtonStyle.h"
#include "native/DockJobQueue.h"
#include "native/DockLessMode.h"
#include "native/DockSettingsControls.h"
#include "native/DockTileToolsRow.h"
#include "platform/system/NativeDockKeys.h"

#include <QHBoxLayout>

using namespace DockSettingsControls;

Native_GeneralSettings::Native_GeneralSettings(DockSettings &settings, UserDefaults &defaults, QWidget *parent)
    : NativeSettingsPage(parent)
    , m_settings(settings)
    , m_dockSettings(settings.shellRunner())
    , m_selectedPosition(Keys::customDockPosition, defaults)
{
    for (const NativeDockKeys::Key *key : {&NativeDockKeys::dockSize, &NativeDockKeys::dockPosition,
                                           &NativeDockKeys::autoHideDock, &NativeDockKeys::animationSpeed,
                                           &NativeDockKeys::launchpadRows, &NativeDockKeys::launchpadColumns})
        addRow(row(settings, *key));

    SettingsRow *dockLess = row(settings, NativeDockKeys::disableDock);
    // Relies on the row for disableDock holding a ToggleSwitch as its control.
    m_dockLessToggle = static_cast<ToggleSwitch *>(dockLess->control());
    connect(m_dockLessToggle, &ToggleSwitch::appeared, this, &Native_GeneralSettings::reloadNativeDockState);
    // Only the user's flip writes the Dock: a reload, preset or reset that
    // changes the toggle has already written what it shows.
    connect(m_dockLessToggle, &ToggleSwitch::clicked, this, &Native_GeneralSettings::moveNativeDockAside);
    addRow(dockLess);

    addRow(new DockTileToolsRow(settings));
    addRow(presetsRow());
}

void Native_GeneralSettings::reloadNativeDockState()
{
    // Until the Dock's values are in, a flip would write defaults over them.
    m_dockLessToggle->setEnabled(false);
    DockJobQueue::shared().load(m_dockSettings.shellRunner(), this, [this](const DockTempSettings &settings) {
        m_dockSettings.setTempSettings(settings);
        // The pane model gets only this field, so its other unapplied edits stay;
        // showsDockLessMode derives the value from the loaded settings.
        m_settings.setField(&DockTempSettings::disableDock, showsDockLessMode(settings));
        m_dockLessToggle->setEnabled(true);
    });
}

void Native_GeneralSettings::moveNativeDockAside(bool enabled)
{
    // The position text stored under customDockPosition is parsed on each flip, so a position
    // saved in the meantime is the one used.
    m_dockSettings.applyDockLessMode(enabled, DockPosition::fromStoredText(m_selectedPosition.value()));
}

void Native_GeneralSettings::applyNativePreset(void (DockSettings::*preset)())
{
    (m_dockSettings.*preset)();
    // Copies the page model's whole temporary settings, so every field the pane had edited is
    // replaced by the preset's values.
    m_settings.setTempSettings(m_dockSettings.tempSettings());
}

QWidget *Native_GeneralSettings::presetsRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addStretch();
    // The layout is captured by reference and used only while presetsRow runs; each button's own
    // slot keeps the member pointer by value.
    const auto addPreset = [&](const QString &title, const QString &symbol, const QString &tint,
                               void (DockSettings::*preset)()) {
        auto *button = new StyledButton(title, std::make_unique<MinimalButtonStyle>());
        button->setSymbol(symbol, tint);
        connect(button, &StyledButton::clicked, this, [this, preset] { applyNativePreset(preset); });
        layout->addWidget(button);
    };
    addPreset(QStringLiteral("Developer's Favorite"), QStringLiteral("star.fill"), QStringLiteral("SystemGreen"),
              &DockSettings::applyDevelopersFavoritePreset);
    addPreset(QStringLiteral("Plain Mac OS"), QStringLiteral("desktopcomputer"), QStringLiteral("SystemGray"),
              &DockSettings::applyPlainMacOSPreset);
    addPreset(QStringLiteral("Left Aligned Productivity"), QStringLiteral("rectangle.grid.1x2.fill"),
              QStringLiteral("SystemOrange"), &DockSettings::applyLeftAlignedProductivityPreset);
    layout->addStretch();
    return row;
}
