/*
 * Opens a window-modal warning over the form that deletes itself once it is closed.
 */
#include "custom_contents/ErrorAlert.h"

#include <QMessageBox>

QMessageBox *showErrorAlert(QWidget *form)
{
    const QString title = QStringLiteral("An error has occurred. Please try again.");
    // The same sentence serves as window title and message.
    auto *alert = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::Ok, form);
    alert->setTextFormat(Qt::PlainText);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->open();
    return alert;
}
