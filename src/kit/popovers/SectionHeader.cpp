/*
 * Shows the title in capitals, keeps the unchanged title for title(), and sets a demi-bold face at
 * the caption's pixel size in grey.
 */
#include "kit/popovers/SectionHeader.h"

#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"

SectionHeader::SectionHeader(const QString &title, QWidget *parent)
    : QLabel(parent)
    , m_title(title)
{
    setTextFormat(Qt::PlainText);
    setText(title.toUpper());
    setFont(KitFont::system(KitFont::caption().pixelSize(), QFont::DemiBold));
    // The bottom margin is 4 pixels larger than the top, leaving extra room below the caption.
    setContentsMargins(8, 6, 8, 6 + 4);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Palette::color(QStringLiteral("SystemGray")));
    setPalette(colours);
}
