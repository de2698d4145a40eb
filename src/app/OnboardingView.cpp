/*
 * First-run view: a vertical layout holding one centred welcome label.
 */
#include "app/OnboardingView.h"

#include <QLabel>
#include <QVBoxLayout>

OnboardingView::OnboardingView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Welcome to Vantrel"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
