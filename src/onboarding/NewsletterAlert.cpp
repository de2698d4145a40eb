/*
 * Prefills the sign-up prompt with the given address and forwards edits of its field as
 * emailEdited.
 */
#include "onboarding/NewsletterAlert.h"

#include <QLineEdit>

NewsletterAlert::NewsletterAlert(const QString &email, QWidget *parent)
    : PromptDialog(QStringLiteral("Newsletter"),
        QStringLiteral(
            "Enter your email to receive relevant notifications and emails about news and updates to Vantrel."),
        QStringLiteral("Sign Up"), parent, true)
{
    setPlaceholder(QStringLiteral("Enter your email"));
    setTextValue(email);
    // textEdited, unlike textChanged, skips programmatic changes.
    connect(field(), &QLineEdit::textEdited, this, &NewsletterAlert::emailEdited);
}
