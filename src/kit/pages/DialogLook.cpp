/*
 * Gives a dialog frameless dialog flags and a palette built from named colours resolved for one
 * appearance. The same mapping of roles goes into the Active and Inactive groups, so the dialog
 * looks alike focused or not, and the Disabled group only gets grey text. setWindowFlags comes
 * first because changing a window's flags hides it, which is why this runs before the dialog is
 * shown.
 */
#include "kit/pages/DialogLook.h"

#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"

#include <QDialog>

namespace DialogLook {

void apply(QDialog *dialog, std::optional<bool> dark)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Resolved once, so every colour below comes from the same appearance.
    const bool isDark = dark.value_or(Appearance::isDark());
    // Every name is looked up with the chosen appearance rather than the desktop's current one.
    const auto colour = [isDark](const char *name) { return Palette::color(QString::fromLatin1(name), isDark); };
    QPalette colours = dialog->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Window, colour("NewBackground"));
        colours.setColor(group, QPalette::WindowText, colour("PrimaryText"));
        colours.setColor(group, QPalette::Base, colour("OnboardingButton"));
        colours.setColor(group, QPalette::AlternateBase, colour("SecondaryBackground"));
        colours.setColor(group, QPalette::Text, colour("PrimaryText"));
        colours.setColor(group, QPalette::PlaceholderText, colour("GrayText"));
        colours.setColor(group, QPalette::Button, colour("LighterOnboardingButton"));
        colours.setColor(group, QPalette::ButtonText, colour("PrimaryText"));
        colours.setColor(group, QPalette::Highlight, colour("SystemBlue"));
        // Highlighted text stays white in both appearances, over the blue highlight.
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
        colours.setColor(group, QPalette::Light, colour("HoveredSecondaryBackground"));
        colours.setColor(group, QPalette::Midlight, colour("SecondaryBackground"));
        colours.setColor(group, QPalette::Mid, colour("SystemGray"));
        colours.setColor(group, QPalette::Dark, colour("GrayText"));
    }
    // The Disabled group keeps the dialog's other disabled roles; only its three text roles are
    // set to grey.
    colours.setColor(QPalette::Disabled, QPalette::WindowText, colour("GrayText"));
    colours.setColor(QPalette::Disabled, QPalette::Text, colour("GrayText"));
    colours.setColor(QPalette::Disabled, QPalette::ButtonText, colour("GrayText"));
    dialog->setPalette(colours);
    // Without this a frameless dialog would not fill its background with the Window colour set
    // above.
    dialog->setAutoFillBackground(true);
}

} // namespace DialogLook
