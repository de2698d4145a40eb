#pragma once

#include <QString>

class FormTextField;
class RejectedAttempts;
class QWidget;

// Pieces the website and edit forms share.
namespace FormParts {

// "Title", "URL", "Name": the label over a field (13 medium, grey), spacing 4.
QWidget *labelledField(const QString &label, FormTextField *field);
// A divider with 8 above and below.
QWidget *spacedDivider();
// The field turns red while the counter is 1 or more.
void markWhileCounted(FormTextField *field, RejectedAttempts *attempts);

} // namespace FormParts
