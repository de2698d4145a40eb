/*
 * Turns an application's running state and indicator settings into a shape, size, scale, colour
 * and opacity. An application that is not running still gets a shape, but with zero opacity.
 */
#include "dock/drawing/OpenAppsIndicator.h"

#include "dock/geometry/HoverEffect.h"
#include "items/HexColor.h"

OpenAppsIndicator OpenAppsIndicator::make(const Input &input)
{
    OpenAppsIndicator indicator;
    // Hex text that cannot be parsed falls back to the system gray.
    indicator.color = colorFromHex(input.colorHex).value_or(systemGray());
    // Half alpha unless full brightness is on or the application is frontmost.
    indicator.color.setAlphaF(input.fullBrightness || input.isFrontmost ? 1.0f : 0.5f);
    indicator.opacity = input.isRunning ? 1.0 : 0.0;

    // Below the icon, the frontmost application can take the other shape.
    const bool inverted = !input.above && input.invertedFocused && input.isFrontmost;
    // The inversion swaps the configured shape, dot for bar and bar for dot.
    const bool bar = inverted ? !input.rectangular : input.rectangular;
    if (bar) {
        indicator.shape = Shape::Bar;
        // Only a frontmost bar that was not inverted grows from 20 to 28 points long.
        indicator.size = {!inverted && input.isFrontmost ? 28.0 : 20.0, 4.0};
    } else {
        indicator.shape = Shape::Dot;
        indicator.size = {4.0, 4.0};
        // A running, frontmost dot is scaled by the intensity: an intensity of 1 gives a scale of
        // 1.2.
        if (!inverted && input.isRunning && input.isFrontmost)
            indicator.scale = input.intensity * 1.2;
    }
    return indicator;
}
