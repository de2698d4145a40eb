#pragma once

#include "kit/pages/PaneServices.h"
#include "platform/settings/Setting.h"

#include <QWidget>

class SettingsColumn;

// The "Appearance" tab: the custom dock's background, border, corners,
// spacing, icons and open-app indicator.
class Custom_AppearanceSettings : public QWidget {
    Q_OBJECT
public:
    explicit Custom_AppearanceSettings(const PaneServices &services, QWidget *parent = nullptr);

private:
    const PaneServices m_services;
    QWidget *backgroundSection();
    QWidget *bordersAndSpacingSection();
    QWidget *iconsAndIndicatorsSection();
    void showIndicatorRows();

    Setting<bool> m_openAppsIndicator;
    SettingsColumn *m_iconRows = nullptr;
    QList<QWidget *> m_indicatorRows;
};
