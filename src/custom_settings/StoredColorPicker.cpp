/*
 * Ties a colour picker to a hex text setting. It reloads the stored colour when the program shows
 * it and writes each colour change back as hex text.
 */
#include "custom_settings/StoredColorPicker.h"

#include "items/HexColor.h"

#include <QShowEvent>

StoredColorPicker::StoredColorPicker(const SettingKey<QString> &key, UserDefaults &defaults, QWidget *parent)
    : ColorPicker(*colorFromHex(key.defaultValue), parent)
    , m_setting(key, defaults)
    , m_fallback(*colorFromHex(key.defaultValue))
    , m_fallbackText(key.defaultValue)
{
    connect(this, &ColorPicker::colorChanged, this, &StoredColorPicker::storeColor);
}

void StoredColorPicker::loadStoredColor()
{
    // Stored text that names no colour falls back to the key's default colour.
    setColor(colorFromHex(m_setting.value()).value_or(m_fallback));
}

void StoredColorPicker::showEvent(QShowEvent *event)
{
    ColorPicker::showEvent(event);
    // Spontaneous shows come from the window system and keep the colour the picker already holds.
    if (!event->spontaneous())
        loadStoredColor();
}

void StoredColorPicker::storeColor(const QColor &color)
{
    m_setting.setValue(hexString(color.toRgb()).value_or(m_fallbackText));
}
