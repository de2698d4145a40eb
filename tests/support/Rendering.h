#pragma once

#include <QAbstractAnimation>
#include <QColor>
#include <QLabel>
#include <QObject>
#include <QPalette>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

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

// What is wrong with the labels shown under `root`, one line each: a text cut
// off by its label's size, or drawn in a colour that hardly stands out from
// `background` (a contrast under 2, below even the faint captions: dark text
// on a dark fill, say).
inline QStringList labelFaults(const QWidget *root, const std::optional<QColor> &background)
{
    QStringList faults;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(root) || label->text().isEmpty())
            continue;
        const QString name = QStringLiteral("\"%1\"").arg(label->text().left(40));
        // A wrapped text is cut when a line of it goes missing.
        const bool cut = label->wordWrap()
            ? label->height() < label->heightForWidth(label->width()) - label->fontMetrics().height() / 2
            : label->width() < label->sizeHint().width();
        if (cut)
            faults << name + QStringLiteral(" is cut off");
        if (!background)
            continue;
        QColor colour = label->palette().color(label->foregroundRole());
        const qreal alpha = colour.alphaF();
        colour = QColor::fromRgbF(colour.redF() * alpha + background->redF() * (1 - alpha),
            colour.greenF() * alpha + background->greenF() * (1 - alpha),
            colour.blueF() * alpha + background->blueF() * (1 - alpha));
        if (contrastRatio(colour, *background) < 2)
            faults << name + QStringLiteral(" in %1 on %2").arg(colour.name(), background->name());
    }
    return faults;
}

// Whether a click at the middle of `widget` lands on it inside `window`.
inline bool inReachOfThePointer(QWidget *window, QWidget *widget)
{
    const QPoint middle = widget->mapTo(window, widget->rect().center());
    const QWidget *hit = window->childAt(middle);
    return window->rect().contains(middle) && hit && (hit == widget || widget->isAncestorOf(hit));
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
