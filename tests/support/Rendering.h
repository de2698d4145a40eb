#pragma once

#include <QAbstractAnimation>
#include <QColor>
#include <QObject>
#include <QPalette>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

// For pictures of widgets that are looked at.
namespace Rendering {

// Runs every animation under `root` to its end, so the picture shows where
// each control settles.
inline void settleAnimations(QObject *root)
{
    for (QVariantAnimation *animation : root->findChildren<QVariantAnimation *>()) {
        if (animation->state() == QAbstractAnimation::Running)
            animation->setCurrentTime(animation->duration());
    }
}

// The contrast ratio of two opaque colours, from 1 (none) to 21 (black on
// white); text wants at least 4.5.
inline double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// A dark desktop palette, to go with Appearance::setOverride(true).
inline QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(28, 28, 31));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(38, 38, 42));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(44, 44, 48));
    palette.setColor(QPalette::ButtonText, Qt::white);
    return palette;
}

} // namespace Rendering
