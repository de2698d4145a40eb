#pragma once

class QMessageBox;
class QWidget;

// "An error has occurred. Please try again." with one OK button, over the
// form; it changes nothing else and goes with the form.
QMessageBox *showErrorAlert(QWidget *form);
