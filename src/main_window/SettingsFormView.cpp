/*
 * Builds the settings sheet as one column inside a transparent scroll area, and keeps the icon
 * rows' check marks in step with the current-icon setting. Two string settings are kept: the
 * current icon, which the rows mark, and the saved icon, which restoreSavedAppIcon applies again
 * on every show the program makes. setAppIcon turns an icon into an artwork path and asks the
 * application icon service to take it. It records the choice in both settings only when that
 * succeeds. Every outcome is printed to standard output.
 */
#include "main_window/SettingsFormView.h"

#include "items/SettingsKeys.h"
#include "kit/controls/ClearScrollArea.h"
#include "kit/controls/Divider.h"
#include "kit/pages/Bindings.h"
#include "kit/pages/LaunchAtLoginToggle.h"
#include "kit/pages/PaneServices.h"
#include "kit/pages/SettingsRow.h"
#include "kit/style/KitFont.h"
#include "main_window/AppIconRow.h"
#include "main_window/FormParts.h"
#include "platform/look/Palette.h"
#include "platform/xdg/ApplicationIcon.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <iostream>

namespace {

// Writes one line to standard output; std::endl flushes it, so each message appears at once.
void print(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

} // namespace

// The sheet is 650 by 500; the current and saved icon settings read two separate keys from the
// same defaults store.
SettingsFormView::SettingsFormView(const PaneServices &services, QWidget *presenter)
    : SheetFrame(QSize(650, 500), presenter)
    , m_applicationIcon(*services.applicationIcon)
    , m_currentAppIcon(Keys::currentAppIcon, *services.defaults)
    , m_savedAppIcon(Keys::selectedAppIcon, *services.defaults)
    , m_launchAtLogin(new LaunchAtLoginToggle(*services.loginItems))
    , m_hideInMenuBar(new ToggleSwitch)
    , m_okButton(createBottomButton(QStringLiteral("OK")))
{
    // Only the menu-bar toggle is bound to a setting here; the launch-at-login toggle was given
    // the login-items service instead.
    Bindings::bind(m_hideInMenuBar, Setting<bool>(Keys::hideInMenuBar, *services.defaults));
    connect(m_okButton, &QAbstractButton::clicked, this, &SettingsFormView::dismiss);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(createHeader(QStringLiteral("Settings")));
    column->addWidget(FormParts::padded(new Divider, QMargins(0, 8, 0, 8)));
    column->addWidget(settingsRow(QStringLiteral("Launch at login"),
        QStringLiteral("Automatically launch Vantrel when signing into your Mac."), m_launchAtLogin));
    column->addWidget(new Divider);
    column->addWidget(settingsRow(QStringLiteral("Hide Menu Bar Icon"),
        QStringLiteral("Hide the Vantrel icon from the menu bar."), m_hideInMenuBar));
    column->addWidget(new Divider);
    column->addWidget(iconSection());
    column->addStretch();
    column->addWidget(FormParts::padded(m_okButton, QMargins(0, 0, 0, 8)));

    // The sheet's own background shows through.
    body()->addWidget(clearScrollArea(content, this));

    // The rows are marked again whenever the current-icon setting changes, and once now, so the
    // first show is already right.
    m_currentAppIcon.onChanged(this, [this] { markCurrentIcon(); });
    markCurrentIcon();
}

QWidget *SettingsFormView::iconSection()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(FormParts::label(
        QStringLiteral("App Icon"), KitFont::headline(), Palette::color(QStringLiteral("PrimaryText"))));
    column->addWidget(FormParts::label(QStringLiteral("Note: It may take a few seconds for the new icon to apply."),
        KitFont::caption(), Palette::color(QStringLiteral("SystemGray"))));
    // One row per icon case, in allCases order; each tap goes straight to setAppIcon, and the row
    // is kept so markCurrentIcon can check it.
    for (const AppIcon icon : AppIcons::allCases()) {
        auto *row = new AppIconRow(icon);
        connect(row, &AppIconRow::tapped, this, &SettingsFormView::setAppIcon);
        column->addWidget(row);
        m_iconRows << row;
    }
    return section;
}

AppIcon SettingsFormView::currentAppIcon() const
{
    // An empty or unknown stored value falls back to the default icon, so some icon is always
    // reported.
    return AppIcons::fromRawValue(m_currentAppIcon()).value_or(AppIcon::defaultIcon);
}

void SettingsFormView::markCurrentIcon()
{
    const AppIcon current = currentAppIcon();
    // Checks the row whose icon equals the current one and unchecks every other.
    for (AppIconRow *row : std::as_const(m_iconRows))
        row->setChecked(row->icon() == current);
}

void SettingsFormView::setAppIcon(AppIcon icon)
{
    // No asset name stands for the default icon: artwork then stays an empty path, which is handed
    // to setIcon as is and reported as a revert.
    const std::optional<QString> name = AppIcons::appIconAssetName(icon);
    QString artwork;
    if (name) {
        artwork = AppIcons::artworkPath(*name);
        // A named icon whose artwork cannot be found stops here, before the application icon or
        // either setting is touched.
        if (artwork.isEmpty()) {
            print(QStringLiteral("Error: Icon '") + *name + QStringLiteral("' not found."));
            return;
        }
    }
    QString error;
    // On refusal the error text is printed and both settings keep their old values.
    if (!m_applicationIcon.setIcon(artwork, &error)) {
        print(QStringLiteral("Failed to change app icon: ") + error);
        return;
    }
    print(name ? QStringLiteral("App icon changed to ") + *name + QLatin1Char('.')
               : QStringLiteral("Reverted to default icon."));
    // Both settings are written only after the icon was applied, so this method records only icons
    // the service accepted.
    m_currentAppIcon.setValue(AppIcons::rawValue(icon));
    m_savedAppIcon.setValue(AppIcons::rawValue(icon));
}

void SettingsFormView::restoreSavedAppIcon()
{
    const std::optional<AppIcon> saved = AppIcons::fromRawValue(m_savedAppIcon());
    // An unreadable saved value resets the current setting to the default icon, without applying
    // any icon.
    if (!saved) {
        m_currentAppIcon.setValue(AppIcons::rawValue(AppIcon::defaultIcon));
        return;
    }
    // The current setting is written before applying, so the rows mark the saved icon even if
    // applying it then fails.
    m_currentAppIcon.setValue(AppIcons::rawValue(*saved));
    setAppIcon(*saved);
}

void SettingsFormView::showEvent(QShowEvent *event)
{
    SheetFrame::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only
    // shows the program makes apply the saved icon again.
    if (!event->spontaneous())
        restoreSavedAppIcon();
}
