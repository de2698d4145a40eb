#pragma once

#include "kit/pages/PromptDialog.h"

class QLineEdit;

// The alert that asks for the e-mail address of a newsletter sign-up, dark as
// the onboarding it stands over. "Sign Up" accepts it; "Cancel", Escape and
// closing the window reject it.
class NewsletterAlert : public PromptDialog {
    Q_OBJECT
public:
    explicit NewsletterAlert(const QString &email, QWidget *parent = nullptr);

    QLineEdit *emailField() const { return field(); }

signals:
    void emailEdited(const QString &email);
};
