/*
 * Lays out one settings entry: a wrapping title with its control beside it on the right, and a
 * wrapping caption underneath. The label colours come from named Palette entries and are set again
 * whenever the application palette changes. settingsRow builds a row without a parent, for a
 * layout to take in.
 */
#include "kit/SettingsRow.h"

#include "kit/KitFont.h"
#include "platform/Palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *plainLabel(const QString &text, const QFont &font)
{
    auto *label = new QLabel(text);
    // PlainText shows markup-like text, such as "<b>", as typed rather than as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    return label;
}

} // namespace

SettingsRow::SettingsRow(const QString &title, const QString &description, QWidget *control, QWidget *parent)
    : QWidget(parent)
    , m_title(plainLabel(title, KitFont::headline()))
    , m_caption(plainLabel(description, KitFont::caption()))
    , m_control(control)
{
    auto *titleLine = new QHBoxLayout;
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleLine->setSpacing(8);
    // The title's stretch of 1 takes the spare width and wraps, while the control's 0 keeps its
    // hint. Vertical centring aligns them when the title wraps.
    titleLine->addWidget(m_title, 1, Qt::AlignVCenter);
    titleLine->addWidget(m_control, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout(this);
    // 5 px above and below the row, and 5 px between the title line and the caption.
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(5);
    column->addLayout(titleLine);
    column->addWidget(m_caption);

    applyColours();
}

void SettingsRow::changeEvent(QEvent *event)
{
    // The labels carry explicit WindowText colours, which an application palette change leaves
    // unchanged, so they are looked up again here.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}

void SettingsRow::applyColours()
{
    // Only WindowText is replaced; the label's other palette roles are kept.
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, Palette::color(QStringLiteral("PrimaryLabel")));
    m_title->setPalette(titlePalette);
    QPalette captionPalette = m_caption->palette();
    captionPalette.setColor(QPalette::WindowText, Palette::color(QStringLiteral("SystemGray")));
    m_caption->setPalette(captionPalette);
}

SettingsRow *settingsRow(const QString &title, const QString &description, QWidget *control)
{
    return new SettingsRow(title, description, control);
}
