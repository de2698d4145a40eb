#include "kit/pages/SettingsRow.h"

#include "kit/controls/PlainLabel.h"
#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SettingsRow::SettingsRow(const QString &title, const QString &description, QWidget *control, QWidget *parent)
    : QWidget(parent)
    , m_title(PlainLabel::wrapped(title, KitFont::headline()))
    , m_caption(PlainLabel::wrapped(description, KitFont::caption()))
    , m_control(control)
{
    // The title and caption are drawn beside the control; a screen reader
    // reads them as the control's name and description.
    m_control->setAccessibleName(title);
    m_control->setAccessibleDescription(description);

    auto *titleLine = new QHBoxLayout;
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleLine->setSpacing(8);
    titleLine->addWidget(m_title, 1, Qt::AlignVCenter);
    titleLine->addWidget(m_control, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(5);
    column->addLayout(titleLine);
    column->addWidget(m_caption);

    applyColours();
}

// A new desktop palette reaches a row inside a window as a palette change.
void SettingsRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}

void SettingsRow::applyColours()
{
    PlainLabel::setColour(m_title, Palette::color(QStringLiteral("PrimaryLabel")));
    PlainLabel::setColour(m_caption, Palette::color(QStringLiteral("SystemGray")));
}

SettingsRow *settingsRow(const QString &title, const QString &description, QWidget *control)
{
    return new SettingsRow(title, description, control);
}
