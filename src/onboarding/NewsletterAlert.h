#pragma once

#include <QDialog>

class QLineEdit;

// The alert that asks for the e-mail address of a newsletter sign-up. "Sign Up"
// accepts it; "Cancel", Escape and closing the window reject it.
class NewsletterAlert : public QDialog {
    Q_OBJECT
public:
    explicit NewsletterAlert(const QString &email, QWidget *parent = nullptr);

    QLineEdit *emailField() const { return m_email; }

signals:
    void emailEdited(const QString &email);

private:
    QLineEdit *m_email;
};
