#include "onboarding/NewsletterAlert.h"

#include "kit/pages/DialogLook.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NewsletterAlert::NewsletterAlert(const QString &email, QWidget *parent)
    : QDialog(parent)
    , m_email(new QLineEdit(email, this))
{
    setWindowTitle(QStringLiteral("Newsletter"));
    setWindowModality(Qt::WindowModal);
    // Over the onboarding, which is always dark.
    DialogLook::apply(this, true);

    auto *title = new QLabel(QStringLiteral("Newsletter"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *message = new QLabel(
        QStringLiteral(
            "Enter your email to receive relevant notifications and emails about news and updates to Vantrel."),
        this);
    message->setWordWrap(true);
    m_email->setPlaceholderText(QStringLiteral("Enter your email"));
    connect(m_email, &QLineEdit::textEdited, this, &NewsletterAlert::emailEdited);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *signUp = buttons->addButton(QStringLiteral("Sign Up"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    signUp->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addWidget(m_email);
    layout->addWidget(buttons);
    setFixedWidth(320);
}
