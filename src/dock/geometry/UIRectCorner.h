#pragma once

#include <QFlags>

// A set of rectangle corners, y growing downwards.
enum class UIRectCornerFlag : int {
    topLeft = 1,
    topRight = 2,
    bottomLeft = 4,
    bottomRight = 8,
    allCorners = 15,
};
Q_DECLARE_FLAGS(UIRectCorner, UIRectCornerFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(UIRectCorner)
