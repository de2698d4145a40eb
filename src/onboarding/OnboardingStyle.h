#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

// The onboarding's look. It is always dark: it draws the dark variant of every
// named colour itself, whatever the desktop's appearance.
namespace OnboardingStyle {

// The standard padding and stack spacing of the pages.
constexpr int defaultPadding = 16;
constexpr int defaultSpacing = 8;

// A named palette colour in its dark variant.
QColor color(const QString &name);
QColor red();
QColor green();
QColor gray();
QColor withAlpha(QColor colour, qreal alpha);

QFont font(int size, QFont::Weight weight = QFont::Normal);

// `picture`, a transparent picture of `widget` at its pixel ratio drawn by
// `draw`, made again only when the widget's size or ratio changed: for
// looks that stay while the window repaints every frame.
const QImage &widgetPicture(QImage &picture, const QWidget *widget, const std::function<void(QPainter &)> &draw);

} // namespace OnboardingStyle
