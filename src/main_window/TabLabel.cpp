/*
 * Selected tabs use PrimaryText and others GrayText, read from the palette on each call.
 */
#include "main_window/TabLabel.h"

#include "platform/look/Palette.h"

QColor tabLabelColor(bool selected)
{
    return Palette::color(selected ? QStringLiteral("PrimaryText") : QStringLiteral("GrayText"));
}
