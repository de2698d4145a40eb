/*
 * Builds the small widgets the forms share: a grey caption over a field, a padded divider, and the
 * link that marks a field red while rejected attempts are counted.
 */
#include "custom_contents/FormParts.h"

#include "custom_contents/FormTextField.h"
#include "kit/Divider.h"
#include "kit/KitFont.h"
#include "kit/RejectedAttempts.h"
#include "platform/Palette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace FormParts {

QWidget *labelledField(const QString &label, FormTextField *field)
{
    // Made without a parent for the caller's layout to take; adding `field` here moves the field
    // into this row.
    auto *row = new QWidget;
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *title = new QLabel(label, row);
    title->setTextFormat(Qt::PlainText);
    title->setFont(KitFont::system(13, QFont::Medium));
    QPalette colours = title->palette();
    colours.setColor(QPalette::WindowText, Palette::color(QStringLiteral("SystemGray")));
    title->setPalette(colours);
    layout->addWidget(title);
    layout->addWidget(field);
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
    // With `field` as context the link ends when the field is destroyed; a count back at 0 clears
    // the mark.
    QObject::connect(attempts, &RejectedAttempts::countChanged, field, [field](int count) { field->setMarked(count >= 1); });
}

} // namespace FormParts
