#pragma once

#include "items/HoverAnimation.h"

#include <QColor>
#include <QPointF>
#include <QString>

// What the dock's hover effect does to an icon in one state. Offsets are in
// the icon's row frame, y downwards.
struct HoverEffect {
    double scale = 1.0;
    // Turns about the vertical axis through the icon's centre.
    double flipDegrees = 0.0;
    double spinDegrees = 0.0;
    double opacity = 1.0;
    QPointF offset;
    QColor shadowColor = Qt::transparent;
    double shadowRadius = 0.0;
    QPointF shadowOffset;
    bool backdrop = false;
    bool revealTitle = false;

    // The effect of the icon family for an animation.
    static HoverEffect named(HoverAnimation animation, bool hovered, double intensity);
    // The scale of the icon family's effect: only Enlarge and Shrink scale.
    static double scaleFor(HoverAnimation animation, bool hovered, double intensity);
    // A side dock draws its row as a column: offsets made in the row's frame
    // reach the screen turned a quarter turn clockwise.
    HoverEffect turnedClockwise() const;
    // The state `progress` of the way from `from` to `to` (beyond 1 while a
    // spring overshoots). Flags follow `to` once any progress is made.
    static HoverEffect blend(const HoverEffect &from, const HoverEffect &to, double progress);
};

// The shape behind a hovered icon for the Backdrop animation.
namespace HoverBackdrop {
double cornerRadius(const QString &shape);
double opacity(double intensity);
double edge(double iconSize);
constexpr double hoveredScale = 1.05;
} // namespace HoverBackdrop

// The desktop's neutral gray, used for shadows, backdrops and the indicator fallback.
QColor systemGray();
