#pragma once

#include <QColor>
#include <QString>

class FormTextField;
class RejectedAttempts;
class QFont;
class QLabel;
class QWidget;

// Pieces the contents pages and sheets share.
namespace ContentParts {

// Qt's grey at `alpha`: the outlines and faint fills of the lists and sheets.
QColor gray(float alpha);
// Text shown as it stands (never read as markup), in a font and a named colour.
QLabel *plainLabel(const QString &text, const QFont &font, const QString &colorName, QWidget *parent = nullptr);
// "Title", "URL", "Name": the label over a field (13 medium, grey), spacing 4;
// the label names the field to a screen reader.
QWidget *labelledField(const QString &label, FormTextField *field);
// A divider with 8 above and below.
QWidget *spacedDivider();
// The field turns red while the counter is 1 or more.
void markWhileCounted(FormTextField *field, RejectedAttempts *attempts);

} // namespace ContentParts
