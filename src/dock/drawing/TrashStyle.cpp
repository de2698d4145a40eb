/*
 * Maps trash style names to image resources, and tile theme names to a two-colour gradient and an
 * image tint. All lookups match names exactly. Unknown style names give an empty image name.
 * Unknown themes, "Dark" among them, get a translucent system-gray gradient. Gradients run either
 * diagonally from corner (0,0) to corner (1,1) of the tile's unit square, or vertically from the
 * top middle to the bottom middle.
 */
#include "dock/drawing/TrashStyle.h"

#include "platform/look/Palette.h"

#include <QHash>

namespace {

// Gradient end points in the tile's unit square, y downwards.
const QPointF topLeading(0, 0);
const QPointF bottomTrailing(1, 1);
const QPointF top(0.5, 0);
const QPointF bottom(0.5, 1);

QColor rgb(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue));
}

// Replaces the palette colour's alpha rather than multiplying it, so the given opacity is the
// final alpha.
QColor systemGray(double opacity)
{
    QColor gray = Palette::color(QStringLiteral("SystemGray"));
    gray.setAlphaF(float(opacity));
    return gray;
}

} // namespace

namespace TrashStyle {

QString trashIconImage(const QString &style)
{
    static const QHash<QString, QString> images{
        {QStringLiteral("macOS Light"), QStringLiteral("MacOSLightTrashCan")},
        {QStringLiteral("macOS Dark"), QStringLiteral("MacOSDarkTrashCan")},
        {QStringLiteral("Classic 3D"), QStringLiteral("ClassicTrashCan")},
        {QStringLiteral("Windows"), QStringLiteral("WindowsTrashCan")},
        {QStringLiteral("Windows 95"), QStringLiteral("Windows95TrashCan")},
        {QStringLiteral("Cartoon 3D (Full)"), QStringLiteral("Cartoon3DFull")},
        {QStringLiteral("Cartoon 3D (Empty)"), QStringLiteral("Cartoon3DEmpty")},
    };
    // QHash::value returns an empty QString for a missing key.
    return images.value(style);
}

QString imagePath(const QString &imageName)
{
    return QStringLiteral(":/images/trash/%1.svg").arg(imageName);
}

Gradient trashBackgroundGradient(const QString &theme)
{
    if (theme == QLatin1String("Light"))
        return {rgb(0.92, 0.92, 0.95), rgb(0.82, 0.82, 0.88), topLeading, bottomTrailing};
    if (theme == QLatin1String("Vibrant"))
        return {rgb(0.35, 0.55, 0.95), rgb(0.65, 0.35, 0.95), top, bottom};
    if (theme == QLatin1String("Earthy"))
        return {rgb(0.68, 0.85, 0.75), rgb(0.58, 0.48, 0.42), topLeading, bottomTrailing};
    if (theme == QLatin1String("Sunrise"))
        return {rgb(0.95, 0.85, 0.35), rgb(0.15, 0.45, 0.55), top, bottom};
    // Steel fades from 40% gray to 70% black, top to bottom.
    if (theme == QLatin1String("Steel"))
        return {systemGray(0.4), QColor::fromRgbF(0, 0, 0, 0.7f), top, bottom};
    if (theme == QLatin1String("Firestorm"))
        return {rgb(0.8, 0.2, 0.2), rgb(1.0, 0.5, 0.0), top, bottom};
    if (theme == QLatin1String("Ocean Blue"))
        return {rgb(0.1, 0.4, 0.8), rgb(0.0, 0.6, 0.6), topLeading, bottomTrailing};
    if (theme == QLatin1String("Golden Amber"))
        return {rgb(0.95, 0.7, 0.3), rgb(0.85, 0.5, 0.1), topLeading, bottomTrailing};
    // The fallback for every unmatched name, "Dark" included: gray at 20% fading to 10%.
    return {systemGray(0.2), systemGray(0.1), topLeading, bottomTrailing};
}

QColor imageTint(const QString &theme)
{
    // Only these two tiles tint the picture gray; every other name, unknown ones included, gets
    // white.
    if (theme == QLatin1String("Dark") || theme == QLatin1String("Light"))
        return systemGray(1.0);
    return Qt::white;
}

} // namespace TrashStyle
