/*
 * Main window content: a vertical layout with one centred label showing the program's name.
 */
#include "app/ContentView.h"

#include <QLabel>
#include <QVBoxLayout>

ContentView::ContentView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Vantrel"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
