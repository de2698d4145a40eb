#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The colour a "#RRGGBB" text names (sRGB, opaque), or nothing when the text
// is not of that form.
std::optional<QColor> colorFromHex(const QString &text);

// The "#RRGGBB" text (upper-case digits) of a colour's red, green and blue
// components, or nothing for an invalid colour.
std::optional<QString> hexString(const QColor &color);
