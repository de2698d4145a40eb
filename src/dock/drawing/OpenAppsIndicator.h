#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>

// The mark under (or beside) a running application's icon.
struct OpenAppsIndicator {
    enum class Shape { Dot, Bar };

    Shape shape = Shape::Dot;
    QSizeF size;
    double scale = 1.0;
    QColor color;
    double opacity = 1.0;

    struct Input {
        QString colorHex;
        bool fullBrightness = false;
        bool rectangular = false;
        bool invertedFocused = false;
        bool isRunning = false;
        bool isFrontmost = false;
        // Above the icon in the row's own frame: the dock at "Right".
        bool above = false;
        double intensity = 1.0;
    };
    static OpenAppsIndicator make(const Input &input);

    // Room the indicator takes across the row: its height and 4 points of padding.
    static constexpr double thickness = 4.0;
    static constexpr double padding = 4.0;
};
