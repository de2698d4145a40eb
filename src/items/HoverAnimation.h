#pragma once

#include <QString>

#include <optional>

// What a dock icon does while the pointer rests on it, stored under
// "CustomDockIconHoverAnimation" as its text.
enum class HoverAnimation {
    // The settings pane's "None", stored as the empty text.
    None,
    // "None" as the built-in presets store it: no animation either, but the
    // pane hides the intensity for it and keeps it for the empty text.
    NamedNone,
    Enlarge,
    Shrink,
    MoveUp,
    MoveDown,
    Flip,
    Spin,
    Shadow,
    Backdrop,
    Dim,
    DimOthers,
    RevealTitle,
};

namespace HoverAnimations {

// The text the animation is stored as.
QString storedText(HoverAnimation animation);
// The animation stored as exactly `text`; none for any other text, which
// plays no animation.
std::optional<HoverAnimation> fromStoredText(const QString &text);
// What the dock plays for the stored `text`: None for a text of no animation.
HoverAnimation played(const QString &text);

} // namespace HoverAnimations
