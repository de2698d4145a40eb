/*
 * An override wins; otherwise dark means the application palette's window colour has lightness
 * under 128, and no application means light.
 */
#include "platform/look/Appearance.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
std::optional<bool> darkOverride;
}

namespace Appearance {

bool isDark()
{
    if (darkOverride)
        return *darkOverride;
    if (!qGuiApp)
        return false;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void setOverride(std::optional<bool> dark)
{
    darkOverride = dark;
}

} // namespace Appearance
