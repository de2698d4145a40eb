/*
 * Small builders shared by the content pages: a translucent grey, plain labels in palette colours,
 * a label-over-field row, a padded divider, and a link from a rejection counter to a field's red
 * mark. labelledField and spacedDivider return parentless containers that the caller's layout
 * adopts.
 */
#include "custom_contents/ContentParts.h"

#include "custom_contents/FormTextField.h"
#include "kit/controls/Divider.h"
#include "kit/controls/PlainLabel.h"
#include "kit/controls/RejectedAttempts.h"
#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ContentParts {

QColor gray(float alpha)
{
    QColor colour(Qt::gray);
    colour.setAlphaF(alpha);
    return colour;
}

QLabel *plainLabel(const QString &text, const QFont &font, const QString &colorName, QWidget *parent)
{
    return PlainLabel::create(text, font, Palette::color(colorName), parent);
}

QWidget *labelledField(const QString &label, FormTextField *field)
{
    auto *row = new QWidget;
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(plainLabel(label, KitFont::system(13, QFont::Medium), QStringLiteral("SystemGray"), row));
    layout->addWidget(field);
    // The visible label is also the field's accessible name, so the two stay the same text.
    field->setAccessibleName(label);
    return row;
}

QWidget *spacedDivider()
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->addWidget(new Divider(holder));
    return holder;
}

void markWhileCounted(FormTextField *field, RejectedAttempts *attempts)
{
    QObject::connect(
        attempts, &RejectedAttempts::countChanged, field, [field](int count) { field->setMarked(count >= 1); });
}

} // namespace ContentParts
