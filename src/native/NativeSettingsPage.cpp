/*
 * Stacks rows 20 px apart with no margin; addRow adds a divider after every row, the last one
 * included.
 */
#include "native/NativeSettingsPage.h"

#include "kit/controls/Divider.h"

#include <QVBoxLayout>

NativeSettingsPage::NativeSettingsPage(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(20);
}

void NativeSettingsPage::addRow(QWidget *row)
{
    m_layout->addWidget(row);
    m_layout->addWidget(new Divider);
}
