/*
 * Stacks rows in a margin-free vertical layout and adds a padded divider for each row according to
 * the mode. It records which divider belongs to which row, so setRowShown can hide or show both
 * together.
 */
#include "custom_settings/SettingsColumn.h"

#include "kit/controls/Divider.h"

#include <QVBoxLayout>

SettingsColumn::SettingsColumn(int spacing, Dividers dividers, int dividerPadding, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_dividers(dividers)
    , m_dividerPadding(dividerPadding)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
}

void SettingsColumn::addRow(QWidget *row)
{
    QWidget *divider = nullptr;
    // In Between mode the first row gets no divider and each later row gets one above it; in
    // AfterEach every row gets one below. Three rows give two dividers and three dividers
    // respectively.
    if (m_dividers == Dividers::AfterEach || m_rowCount > 0)
        divider = Divider::padded(m_dividerPadding);
    if (divider && m_dividers == Dividers::Between)
        m_layout->addWidget(divider);
    m_layout->addWidget(row);
    if (divider && m_dividers == Dividers::AfterEach)
        m_layout->addWidget(divider);
    // A row without a divider maps to null, which setRowShown skips.
    m_dividerOf.insert(row, divider);
    ++m_rowCount;
}

void SettingsColumn::addWidget(QWidget *widget)
{
    m_layout->addWidget(widget);
}

void SettingsColumn::setRowShown(QWidget *row, bool shown)
{
    row->setHidden(!shown);
    if (QWidget *divider = m_dividerOf.value(row))
        divider->setHidden(!shown);
}
