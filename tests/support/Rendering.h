#pragma once

#include <QAbstractAnimation>
#include <QColor>
#include <QObject>
#include <QPalette>
#include <QVariantAnimation>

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
