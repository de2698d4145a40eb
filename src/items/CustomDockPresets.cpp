/*
 * Defines the built-in dock presets and writes a preset's settings into the user defaults. The
 * settings live in one table whose rows hold a key and an optional value for each preset. column()
 * takes one preset's values from that table in row order and skips the keys that preset leaves
 * unset. all() builds the four presets once. applyCustomDockPreset writes each value, lets the
 * caller override single keys, and keeps only what the key's info accepts.
 */
#include "items/CustomDockPresets.h"

#include "items/SettingsKeys.h"
#include "platform/look/Palette.h"
#include "platform/settings/UserDefaults.h"

#include <optional>

namespace {

// One row of the value table: the key and its value in each preset's column
// (macOS, Windows, Chrome OS, Vantrel); no value leaves the key alone.
struct Row {
    QString key;
    std::optional<QVariant> macOS, windows, chromeOS, vantrel;
};

// T is given explicitly at each call, as in row<double>. Neither `none` nor a bare literal can
// deduce std::optional<T>, so SettingKey<T> ties the values to the key's type.
template <typename T>
Row row(const SettingKey<T> &key, std::optional<T> macOS, std::optional<T> windows, std::optional<T> chromeOS,
        std::optional<T> vantrel)
{
    auto variant = [](const std::optional<T> &value) -> std::optional<QVariant> {
        // An unset value stays unset, so column() skips the key instead of writing a null variant.
        if (!value)
            return std::nullopt;
        return QVariant::fromValue(*value);
    };
    return {key.key(), variant(macOS), variant(windows), variant(chromeOS), variant(vantrel)};
}

using S = QString;
// Converts to an empty optional of whatever type the row uses.
constexpr auto none = std::nullopt;

const QList<Row> &rows()
{
    using namespace Keys;
    // Built on the first call and kept for the life of the process. Row order is the order in
    // which applyCustomDockPreset writes the values.
    static const QList<Row> table{
        row<bool>(customDock, true, true, true, true),
        row<S>(customDockPosition, S("Bottom Center"), S("Bottom Center"), S("Bottom Center"), S("Bottom Center")),
        row<bool>(customDockMirrorDisplay, true, true, true, true),
        row<double>(customDockOffset, 5.0, 0.0, 0.0, 25.0),
        row<bool>(customDockFullWidth, false, true, true, false),
        row<double>(customDockWidthMultiplier, 1.0, 1.0, 1.0, 1.0),
        row<S>(customDockAppAlignment, S("Center"), S("Start"), S("Center"), S("Center")),
        row<S>(customDockTimeAlignment, S("Center"), S("End"), S("End"), S("Center")),
        row<bool>(customDockOpenAppsIndicator, true, true, true, true),
        row<bool>(customDockShowBorderAroundDock, true, false, false, true),
        row<double>(customDockOpacity, 0.75, 1.0, 0.7, 0.85),
        row<double>(customDockCornerRadius, 16.0, 0.0, 32.0, 48.0),
        row<double>(customDockAppSpacing, 0.0, 4.0, 15.0, 8.0),
        row<S>(customDockBackgroundColor, S("#212121"), S("#121212"), S("#121212"), S("#212121")),
        row<bool>(customDockBlendBackground, true, false, false, false),
        row<S>(customDockTimeColor, none, S("#ffffff"), S("#ffffff"), S("#ffffff")),
        row<double>(customDockIconSize, 64.0, 48.0, 48.0, 52.0),
        row<S>(customDockIconHoverAnimation, S("Enlarge"), S("None"), S("Backdrop"), S("Shadow")),
        row<double>(customDockIconHoverAnimationDuration, 0.25, 0.0, 0.3, 0.25),
        row<S>(customDockIconHoverBackdropShape, none, none, S("circle"), none),
        row<bool>(customDockCircularIcons, false, false, true, true),
        row<bool>(customDockShowTime, false, true, true, true),
        row<bool>(customDockShowDate, false, true, true, true),
        row<bool>(customDockShowLaunchpad, true, true, true, true),
        row<bool>(customDockShowTrash, true, true, true, true),
        row<bool>(customDockColonInsteadOfDot, none, true, false, false),
        row<bool>(customDockShowPersistentAppsAfterOpen, false, false, false, false),
        row<bool>(customDockOnlyShowPersistentApps, false, false, false, false),
        row<bool>(customDockSeparatePersistentAndOpenAppsWithDivider, true, false, false, true),
        row<double>(customDockTimeFontSizeAdjustment, none, 0.0, -3.0, -3.0),
        row<S>(customDockTimeFontWeight, none, S("Light"), S("Light"), S("Light")),
        row<S>(customDockTimeFontDesign, none, S("Default"), S("Default"), S("Rounded")),
        row<bool>(customDockTimeIsItalic, none, false, false, false),
        row<bool>(customDockTimeIsUppercase, none, false, false, false),
        row<double>(customDockTimeLetterSpacing, none, 1.0, 1.0, 1.0),
        row<bool>(customDockTimeTextShadow, none, false, false, false),
        row<S>(customDockOpenAppsIndicatorColor, S("#8e8e93"), S("#8e8e93"), S("#8e8e93"), S("#8e8e93")),
        row<bool>(customDockShowAppNameHoverLabel, true, false, false, true),
        row<bool>(customDockRectangularOpenAppsIndicator, false, false, false, false),
        row<bool>(customDockInvertedFocusedOpenAppsIndicator, false, false, true, false),
    };
    return table;
}

// The member pointer picks the preset's column. Example: column(&Row::windows) holds
// customDockTimeColor "#ffffff", while column(&Row::macOS) leaves that key out, so applying macOS
// keeps the user's time colour.
QList<QPair<QString, QVariant>> column(std::optional<QVariant> Row::*preset)
{
    QList<QPair<QString, QVariant>> values;
    for (const Row &row : rows()) {
        // Binds a reference to the optional; the condition is true only when it holds a value.
        if (const std::optional<QVariant> &value = row.*preset)
            values.append({row.key, *value});
    }
    return values;
}

} // namespace

QColor CustomDockPreset::accentColor() const
{
    // A named palette colour wins when a name is set. Vantrel has an empty name, so it uses its
    // literal colour (0, 0.7, 0.65).
    return accentName.isEmpty() ? accent : Palette::color(accentName);
}

namespace CustomDockPresets {

const QList<CustomDockPreset> &all()
{
    // List position is not id order: Chrome OS, third here, has id 3 and Vantrel, fourth, has id
    // 2. A preset must therefore be found by id, not by index.
    static const QList<CustomDockPreset> presets{
        {0, QStringLiteral("macOS"),
         QStringLiteral("A sleek, floating dock with centered icons, replicating the look of the native macOS dock."),
         column(&Row::macOS), QStringLiteral("SystemBlue"), {}},
        {1, QStringLiteral("Windows"),
         QStringLiteral("A full-width dock with icons aligned to the left and the time displayed on the right, "
                        "similar to the Windows taskbar."),
         column(&Row::windows), QStringLiteral("SystemRed"), {}},
        {3, QStringLiteral("Chrome OS"),
         QStringLiteral("A semi-transparent, full-width dock with centered icons and rounded corners, inspired by "
                        "Chrome OS."),
         column(&Row::chromeOS), QStringLiteral("SystemYellow"), {}},
        {2, QStringLiteral("Vantrel"),
         QStringLiteral("An all custom, floating dock with a semi-transparent background and rounded corners.."),
         column(&Row::vantrel), QString(), QColor::fromRgbF(0.0f, 0.7f, 0.65f)},
    };
    return presets;
}

} // namespace CustomDockPresets

void applyCustomDockPreset(const CustomDockPreset &preset, UserDefaults &defaults,
                           const QHash<QString, QVariant> &overrides)
{
    for (const auto &[key, presetValue] : preset.values) {
        // An override replaces the preset's value for the same key. Example: {customDockOffset:
        // 10} with the macOS preset writes 10 instead of 5.0. Override keys that the preset does
        // not set are never written.
        const QVariant value = overrides.value(key, presetValue);
        const Keys::KeyInfo *info = Keys::keyInfo(key);
        // An unknown key, or a value its info rejects, is skipped and does not fall back to the
        // preset's value. A rejected override therefore leaves that setting as it was.
        if (info && info->accepts(value))
            defaults.setValue(key, value);
    }
}
