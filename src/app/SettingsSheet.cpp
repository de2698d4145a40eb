/*
 * A new value is stored and announced through presentedChanged; setting the same value again emits
 * nothing.
 */
#include "app/SettingsSheet.h"

void SettingsSheet::setPresented(bool presented)
{
    if (presented == m_presented)
        return;
    m_presented = presented;
    emit presentedChanged(presented);
}
