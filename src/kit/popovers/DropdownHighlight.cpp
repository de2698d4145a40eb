/*
 * Holds one int and emits changed only when setValue gives it a different value.
 */
#include "kit/popovers/DropdownHighlight.h"

DropdownHighlight::DropdownHighlight(int value, QObject *parent)
    : QObject(parent)
    , m_value(value)
{
}

void DropdownHighlight::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit changed(m_value);
}
