#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

// The system Dock's preferences that the native panes edit, each declared
// once: its key in the com.apple.dock domain, the type `defaults write` is
// given, its default (what a Dock never customised holds, and what a read
// that finds nothing gives), the range and step of its slider, its row's
// title and caption, and the words its picker offers. Plain C++: the panes
// read it (src/native binds each to a field of DockTempSettings), and so do
// the stand-in tools, whose desktop docks map the domain keys to their own
// settings (src/platform/desktopdock, one class for each dock).
namespace NativeDockKeys {

// How `defaults write` is told the value.
enum class Type { Float, Int, Bool, String };

// The values a slider offers.
struct Range {
    double minimum;
    double maximum;
    double step;
};

struct Key {
    std::string_view domainKey;
    Type type;
    // Of the setting: a number, a flag or a word.
    std::variant<double, bool, std::string_view> defaultValue;
    std::optional<Range> range = std::nullopt;
    std::string_view title;
    std::string_view caption;
    std::span<const std::string_view> choices = {};

    constexpr double number() const { return std::get<double>(defaultValue); }
    constexpr bool flag() const { return std::get<bool>(defaultValue); }
    constexpr std::string_view word() const { return std::get<std::string_view>(defaultValue); }
};

// autohide-delay, in seconds, carries two settings: the Dock-less mode's
// delay, after which the Dock never comes back on its own, and, when the key
// is absent, the system's usual delay; 0 is neither.
constexpr double dockLessDelay = 1000;
constexpr double usualDelay = 0.5;

inline constexpr std::string_view minimizeEffects[] { "genie", "scale", "suck" };
inline constexpr std::string_view dockPositions[] { "left", "bottom", "right" };

// clang-format off
inline constexpr Key animationSpeed {
    .domainKey = "autohide-time-modifier", .type = Type::Float, .defaultValue = 0.5, .range = Range { 0, 1, 0.1 },
    .title = "Animation Speed", .caption = "Adjust the speed at which the Dock appears and disappears.",
};
inline constexpr Key hideShowDelay {
    .domainKey = "autohide-delay", .type = Type::Float, .defaultValue = true,
    .title = "Hide/Show Delay",
    .caption = "By default, macOS has a short delay before revealing the dock. Disable to remove it.",
};
inline constexpr Key singleApp {
    .domainKey = "single-app", .type = Type::Bool, .defaultValue = false,
    .title = "Single App Mode", .caption = "Only keep the active app visible in the foreground, hiding  all others.",
};
inline constexpr Key activeAppsOnly {
    .domainKey = "static-only", .type = Type::Bool, .defaultValue = false,
    .title = "Only Show Active Apps",
    .caption = "Show only the running apps in the dock. "
               "(Note: Disabling this requires manually re-adding all dock items.)",
};
inline constexpr Key scrollGestures {
    .domainKey = "scroll-to-open", .type = Type::Bool, .defaultValue = false,
    .title = "Use Scroll Gestures",
    .caption = "Swipe up with two fingers on any app in the dock to reveal all other windows of that app.",
};
inline constexpr Key indicateHiddenApps {
    .domainKey = "showhidden", .type = Type::Bool, .defaultValue = false,
    .title = "Indicate Hidden Apps", .caption = "Dim the icons of hidden apps in the Dock.",
};
inline constexpr Key indicateActiveApps {
    .domainKey = "show-process-indicators", .type = Type::Bool, .defaultValue = true,
    .title = "Show Active Apps Indicator", .caption = "Show a small dot below all open apps to easily differenciate.",
};
inline constexpr Key minimizeEffect {
    .domainKey = "mineffect", .type = Type::String, .defaultValue = std::string_view("genie"),
    .title = "Minimize Effect", .caption = "Select the animation effect for minimizing windows.",
    .choices = minimizeEffects,
};
inline constexpr Key magnification {
    .domainKey = "magnification", .type = Type::Bool, .defaultValue = false,
    .title = "Magnification", .caption = "Enable magnification when hovering over Dock icons.",
};
inline constexpr Key magnificationSize {
    .domainKey = "largesize", .type = Type::Float, .defaultValue = 64.0, .range = Range { 64, 128, 1 },
    .title = "Magnification Size", .caption = "Adjust the size of the magnified Dock icons.",
};
inline constexpr Key dockSize {
    .domainKey = "tilesize", .type = Type::Float, .defaultValue = 64.0, .range = Range { 16, 128, 1 },
    .title = "Dock Size", .caption = "Adjust the size of the Dock.",
};
inline constexpr Key dockPosition {
    .domainKey = "orientation", .type = Type::String, .defaultValue = std::string_view("bottom"),
    .title = "Dock Position", .caption = "Set the position of the Dock on the screen.",
    .choices = dockPositions,
};
inline constexpr Key minimizeToApp {
    .domainKey = "minimize-to-application", .type = Type::Bool, .defaultValue = false,
    .title = "Minimize to Application", .caption = "Minimize windows into their application\u2019s icon.",
};
inline constexpr Key showRecentApps {
    .domainKey = "show-recents", .type = Type::Bool, .defaultValue = true,
    .title = "Show Recent Applications", .caption = "Show recent applications in the Dock.",
};
inline constexpr Key autoHideDock {
    .domainKey = "autohide", .type = Type::Bool, .defaultValue = false,
    .title = "Automatically Hide and Show the Dock", .caption = "Automatically hide and show the Dock.",
};
inline constexpr Key launchpadRows {
    .domainKey = "springboard-rows", .type = Type::Int, .defaultValue = 5.0, .range = Range { 3, 10, 1 },
    .title = "Launchpad Rows", .caption = "Adjust the number of rows in Launchpad.",
};
inline constexpr Key launchpadColumns {
    .domainKey = "springboard-columns", .type = Type::Int, .defaultValue = 7.0, .range = Range { 3, 10, 1 },
    .title = "Launchpad Columns", .caption = "Adjust the number of columns in Launchpad.",
};
inline constexpr Key disableDock {
    .domainKey = "autohide-delay", .type = Type::Float, .defaultValue = false,
    .title = "Dock-less Mode",
    .caption = "Completely disable the native macOS dock, preventing it from reappearing with mouse movement.",
};
// clang-format on

// In the order they are read: the order the apply line writes them in, but
// for autohide-delay, which is read again last for Dock-less mode.
inline constexpr std::array<const Key *, 18> all { &animationSpeed, &hideShowDelay, &singleApp, &activeAppsOnly,
    &scrollGestures, &indicateHiddenApps, &indicateActiveApps, &minimizeEffect, &magnification, &magnificationSize,
    &dockSize, &dockPosition, &minimizeToApp, &showRecentApps, &autoHideDock, &launchpadRows, &launchpadColumns,
    &disableDock };

} // namespace NativeDockKeys
