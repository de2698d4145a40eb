/*
 * Maps folder colour names to a hex tint for the folder symbol and to the resource path of the
 * folder artwork. The tint lookup lowercases the name. The artwork name keeps the name's case
 * exactly as given.
 */
#include "dock/drawing/FolderStyle.h"

#include <QHash>

namespace FolderStyle {

QString folderColorHex(const QString &colorName)
{
    static const QHash<QString, QString> tints{
        {QStringLiteral("blue"), QStringLiteral("#539BDA")},   {QStringLiteral("green"), QStringLiteral("#50A86E")},
        {QStringLiteral("lime"), QStringLiteral("#5DAB57")},   {QStringLiteral("yellow"), QStringLiteral("#C4A53D")},
        {QStringLiteral("orange"), QStringLiteral("#C1742A")}, {QStringLiteral("red"), QStringLiteral("#BE3C2F")},
        {QStringLiteral("purple"), QStringLiteral("#7A4398")}, {QStringLiteral("gray"), QStringLiteral("#666666")},
        {QStringLiteral("black"), QStringLiteral("#111111")},
    };
    // Lowercasing makes "Red" and "RED" find the same entry; names not in the table get the blue
    // tint.
    return tints.value(colorName.toLower(), QStringLiteral("#539BDA"));
}

QString folderIconName(const QString &colorName)
{
    // No case change here, so the stored spelling must match the resource file's name.
    return QStringLiteral("Folder-") + colorName;
}

QString imagePath(const QString &folderIcon)
{
    return QStringLiteral(":/images/folders/%1.svg").arg(folderIcon);
}

} // namespace FolderStyle
