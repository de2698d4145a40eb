/*
 * Lists the folder colours from the appearance palette, finds a name's row and maps stored names
 * back to colours; each call builds the list again, so the colours follow the current appearance.
 */
#include "custom_contents/FolderColor.h"

#include "platform/look/Palette.h"

namespace {

QColor named(const char *name)
{
    return Palette::color(QString::fromLatin1(name));
}

} // namespace

QList<FolderColor> FolderColor::all()
{
    return {
        {QStringLiteral("Red"), named("SystemRed")},
        {QStringLiteral("Orange"), named("SystemOrange")},
        {QStringLiteral("Yellow"), named("SystemYellow")},
        {QStringLiteral("Lime"), named("SystemGreen")},
        {QStringLiteral("Green"), named("SystemGreen")},
        {QStringLiteral("Blue"), named("SystemBlue")},
        {QStringLiteral("Purple"), named("SystemPurple")},
        {QStringLiteral("Gray"), named("SystemGray")},
        {QStringLiteral("Black"), QColor(Qt::black)},
    };
}

int FolderColor::indexOf(const QString &name)
{
    const QList<FolderColor> colors = all();
    for (qsizetype i = 0; i < colors.size(); ++i) {
        if (colors.at(i).name == name)
            return int(i);
    }
    // An unknown name selects the first row, Red.
    return 0;
}

QColor FolderColor::colorFromName(const QString &name)
{
    const QString key = name.toLower();
    // Lime shares green's palette colour, so it is told apart here by 70% opacity, while `all()`
    // gives Lime's row the full green dot.
    if (key == QLatin1String("lime")) {
        QColor lime = named("SystemGreen");
        lime.setAlphaF(0.7f);
        return lime;
    }
    for (const FolderColor &color : all()) {
        if (color.name.toLower() == key)
            return color.dot;
    }
    // "Teal", say, ends here as blue.
    return named("SystemBlue");
}
