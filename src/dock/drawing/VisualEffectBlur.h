#pragma once

#include <QColor>

class QPainter;
class QPainterPath;

// The blurred material behind a window. Without a blur of the desktop behind
// the window it is a translucent fill of the material's tint.
struct VisualEffectBlur {
    enum class Material { FullScreenUI = 15 };
    enum class BlendingMode { BehindWindow = 0 };

    Material material = Material::FullScreenUI;
    BlendingMode blendingMode = BlendingMode::BehindWindow;

    QColor tint(bool dark) const;
    void paint(QPainter &painter, const QPainterPath &shape, double opacity, bool dark) const;
};
