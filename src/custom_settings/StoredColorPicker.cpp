#include "custom_settings/StoredColorPicker.h"

#include "items/HexColor.h"

#include <QShowEvent>

StoredColorPicker::StoredColorPicker(
    Setting<QString> setting, const QColor &fallback, const QString &fallbackText, QWidget *parent)
    : ColorPicker(fallback, parent)
    , m_setting(std::move(setting))
    , m_fallback(fallback)
    , m_fallbackText(fallbackText)
{
    connect(this, &ColorPicker::colorChanged, this, &StoredColorPicker::storeColor);
}

void StoredColorPicker::loadStoredColor()
{
    setColor(colorFromHex(m_setting.value()).value_or(m_fallback));
}

void StoredColorPicker::showEvent(QShowEvent *event)
{
    ColorPicker::showEvent(event);
    if (!event->spontaneous())
        loadStoredColor();
}

void StoredColorPicker::storeColor(const QColor &color)
{
    m_setting.setValue(hexString(color.toRgb()).value_or(m_fallbackText));
}
