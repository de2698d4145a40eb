#pragma once

#include "kit/controls/ColorPicker.h"
#include "platform/settings/Setting.h"

// A colour well over a "#RRGGBB" key, whose default must name a colour. Each
// time it comes on screen it shows the stored colour, or the default's when
// the text names none; every change of its colour is stored as sRGB hex text,
// the default text when the colour gives none.
class StoredColorPicker : public ColorPicker {
    Q_OBJECT
public:
    StoredColorPicker(const SettingKey<QString> &key, UserDefaults &defaults, QWidget *parent = nullptr);

    void loadStoredColor();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void storeColor(const QColor &color);

    Setting<QString> m_setting;
    QColor m_fallback;
    QString m_fallbackText;
};
