#pragma once

#include "platform/settings/Setting.h"

#include <QWidget>

class SettingsColumn;

// The "Appearance" tab: the custom dock's background, border, corners,
// spacing, icons and open-app indicator.
class Custom_AppearanceSettings : public QWidget {
    Q_OBJECT
public:
    explicit Custom_AppearanceSettings(QWidget *parent = nullptr);

private:
    QWidget *backgroundSection();
    QWidget *bordersAndSpacingSection();
    QWidget *iconsAndIndicatorsSection();
    void showIndicatorRows();

    Setting<bool> m_openAppsIndicator;
    SettingsColumn *m_iconRows = nullptr;
    QList<QWidget *> m_indicatorRows;
};
