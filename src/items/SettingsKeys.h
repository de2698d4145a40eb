/*
 * Declares each custom-dock setting once through declare(): its stored key, a default whose type
 * fixes the setting's type, and an options block of effects, range, theme member and pane text.
 * The block's designated fields appear as effects, range, themeMember, label, caption,
 * defaultText, fractionDigits, and C++ requires designators in the struct's declaration order, so
 * a new field must keep that order. Fields a setting does not need are simply left out. `using
 * enum DockEffect` lets the flags be written bare and joined with |. The plain SettingKey entries
 * at the end carry only a key, a default and at most a range, with no effects or pane text.
 */
#pragma once

#include "items/KeyInfo.h"

// Every user-defaults key of the program with its type and default. Readers
// bind to these: `Setting<double> iconSize(Keys::customDockIconSize, defaults);`, and
// a declared number's reads keep within its range.
//
// Each custom-dock setting is declared here once, like a KConfigXT entry:
// its key, type and default; what the dock does again when it changes; the
// range its reads stay within and its slider's step; the member of a shared
// theme that carries it; and the settings pane's row (title, caption, and a
// slider's default text and digits). A setting with a pane control takes a
// declaration here, its row on the page and its reader.
namespace Keys {

using enum DockEffect;

// One block a setting, as written: clang-format would bury the fields.
// clang-format off

// Position and layout.
inline const auto customDock = declare("CustomDock", false, {
    .effects = Reveal | Frames,
    .label = "Enable Custom Dock",
    .caption = "Enable or disable the custom dock.",
});
// The default "Bottom Center" is stored as text. This key carries seven effect flags, the most of
// any key here, and it is the only one whose effects include both Reveal and Indicator.
inline const auto customDockPosition = declare("CustomDockPosition", QStringLiteral("Bottom Center"), {
    .effects = Rows | Layout | Background | Indicator | Clock | Reveal | Frames,
    .themeMember = "selectedPosition",
    .label = "Position",
    .caption = "Change the position of the custom dock.",
});
// This setting defaults to true, and its only effect flag is Frames.
inline const auto customDockMirrorDisplay = declare("CustomDockMirrorDisplay", true, {
    .effects = Frames,
    .themeMember = "showDockOnAllDisplays",
    .label = "Show Dock on All Displays",
    .caption = "Display the custom dock on all connected monitors, or restrict it to the primary display only.",
});
// The range reads as {min, max, step}: steps of 5 from 0 to 100 give 21 stops, and the default 25
// is the fifth step above 0.
inline const auto customDockOffset = declare("CustomDockOffset", 25.0, {
    .effects = Layout | Background | Reveal | Frames,
    .range = NumberRange { 0, 100, 5 },
    .themeMember = "offset",
    .label = "Position Offset",
    .caption = "Move the dock closer or further from the screen edge.",
    .defaultText = "Default: 25",
});
// Only Layout and Frames are set here, while the width multiplier below sets Frames alone.
inline const auto customDockFullWidth = declare("CustomDockFullWidth", false, {
    .effects = Layout | Frames,
    .themeMember = "fullWidth",
    .label = "Full Width",
    .caption = "Switch the dock to a full width taskbar.",
});
// Steps of 0.05 from 1 to 2 give 21 stops. Two fraction digits let the slider show a value such as
// 1.05, which one digit would round.
inline const auto customDockWidthMultiplier = declare("CustomDockWidthMultiplier", 1.0, {
    .effects = Frames,
    .range = NumberRange { 1, 2, 0.05 },
    .themeMember = "widthMultiplier",
    .label = "Width Multiplier",
    .caption = "Adjust the dock width if it appears too small or too wide.",
    .defaultText = "Default: 1",
    .fractionDigits = 2,
});
// Alignments are stored as plain text. "Center" is also the default of the time alignment below.
inline const auto customDockAppAlignment = declare("CustomDockAppAlignment", QStringLiteral("Center"), {
    .effects = Layout,
    .themeMember = "appAlignment",
    .label = "App Alignment",
    .caption = "Change the alignment of apps in the dock.",
});
// This key marks Clock as well as Layout, unlike app alignment, which marks Layout only.
inline const auto customDockTimeAlignment = declare("CustomDockTimeAlignment", QStringLiteral("Center"), {
    .effects = Layout | Clock,
    .themeMember = "timeAlignment",
    .label = "Date & Time Alignment",
    .caption = "Change the alignment of date and time in the dock.",
});

// Appearance.
inline const auto customDockOpacity = declare("CustomDockOpacity", 0.5, {
    .effects = Background,
    .range = NumberRange { 0, 1, 0.05 },
    .themeMember = "customDockOpacity",
    .label = "Background Opacity",
    .caption = "Change the background opacity of the dock.",
    .defaultText = "Default: 0.5",
    .fractionDigits = 2,
});
// The value is a double 16.0, with steps of 2 over 0–48 giving 25 stops.
// customDockCornerRadiusWhole reads the same stored key as a whole number with this same range and
// an integer default of 16, so both readers agree when nothing is stored.
inline const auto customDockCornerRadius = declare("CustomDockCornerRadius", 16.0, {
    .effects = Layout | Background,
    .range = NumberRange { 0, 48, 2 },
    .themeMember = "cornerRadius",
    .label = "Corner Radius",
    .caption = "Change the corner radius of the dock.",
    .defaultText = "Default: 16",
});
// Whole-number steps from 0 to 45 give 46 stops.
inline const auto customDockAppSpacing = declare("CustomDockAppSpacing", 20.0, {
    .effects = Rows | Layout | Frames,
    .range = NumberRange { 0, 45, 1 },
    .themeMember = "appSpacing",
    .label = "App Spacing",
    .caption = "Change the spacing between apps in the dock.",
    .defaultText = "Default: 20",
});
// Steps of 2 from 24 to 72 give 25 stops, and the default 40 is the eighth step above 24.
inline const auto customDockIconSize = declare("CustomDockIconSize", 40.0, {
    .effects = Rows | Layout | Background | Clock | Frames,
    .range = NumberRange { 24, 72, 2 },
    .themeMember = "iconSize",
    .label = "App Icon Size",
    .caption = "Change the size of apps in the dock.",
    .defaultText = "Default: 40",
});
// Colours are stored as "#rrggbb" text, which is why the theme member's name ends in Hex.
inline const auto customDockBackgroundColor = declare("CustomDockBackgroundColor", QStringLiteral("#000000"), {
    .effects = Background,
    .themeMember = "backgroundColorHex",
    .label = "Background Color",
    .caption = "Change the background color of the dock.",
});
// Like the background colour and the border switch, this key sets only the Background effect.
inline const auto customDockBlendBackground = declare("CustomDockBlendBackground", true, {
    .effects = Background,
    .themeMember = "blendBackground",
    .label = "Blend Background",
    .caption = "Blends the dock with the content behind it, including wallpaper and open apps. (Note: Best with low "
               "transparency and will override any background color.)",
});
// A caption may span lines as adjacent string literals, which the compiler joins into one string.
inline const auto customDockShowBorderAroundDock = declare("CustomDockShowBorderAroundDock", true, {
    .effects = Background,
    .themeMember = "showBorderAroundDock",
    .label = "Show Border Around Dock",
    .caption = "Show a beautiful thin, subtle border around the dock to better separate it from other background "
               "content.",
});
// This is the only key whose effect is IconShape.
inline const auto customDockCircularIcons = declare("CustomDockCircularIcons", false, {
    .effects = IconShape,
    .themeMember = "circularIcons",
    .label = "Circular App Icons",
    .caption = "Display app icons as circles instead of the default square shape. (Some icons work better than "
               "others.)",
});
// Switching the dots on or off also marks Rows, Layout, Background and Frames, not just the
// Indicator flag that the colour and style keys below set.
inline const auto customDockOpenAppsIndicator = declare("CustomDockOpenAppsIndicator", true, {
    .effects = Rows | Layout | Background | Indicator | Frames,
    .themeMember = "openAppsIndicator",
    .label = "Open App Indicator",
    .caption = "Show a small dot below all open apps.",
});
// The long declarations from here on are split after the name. Each indicator key that follows
// sets only Indicator.
inline const auto customDockOpenAppsIndicatorColor
    = declare("CustomDockOpenAppsIndicatorColor", QStringLiteral("#8e8e93"), {
          .effects = Indicator,
          .themeMember = "openAppsIndicatorColorHex",
          .label = "Open App Indicator Color",
          .caption = "Change the color of the open apps indicator dot.",
      });
// This key has no theme member. Its caption states the default, which has to stay in step with the
// false given here.
inline const auto customDockOpenAppsIndicatorFullBrightness
    = declare("CustomDockOpenAppsIndicatorFullBrightness", false, {
          .effects = Indicator,
          .label = "Brighter Open App Indicator",
          .caption = "When off, only the active app's dot is bright; when on, all dots remain fully bright. "
                     "(Default is off)",
      });
// false keeps the dot and true gives the rectangle.
inline const auto customDockRectangularOpenAppsIndicator = declare("CustomDockRectangularOpenAppsIndicator", false, {
    .effects = Indicator,
    .themeMember = "rectangularOpenAppsIndicator",
    .label = "Rectangular Open App Indicator",
    .caption = "Toggle whether the open app indicator beneath the icon should be a rectangle or dot.",
});
// The caption ties the look to circular icons, but the declaration lists only Indicator, not
// IconShape.
inline const auto customDockInvertedFocusedOpenAppsIndicator
    = declare("CustomDockInvertedFocusedOpenAppsIndicator", false, {
          .effects = Indicator,
          .themeMember = "invertedFocusedOpenAppsIndicator",
          .label = "Inverted Focused App Indicator",
          .caption = "Toggle to invert the indicator style for the foreground app. With this setting enabled, if you "
                     "use circular icons, the active app is highlighted with a rectangular bar; if you use "
                     "rectangular icons, it appears as a dot.",
      });

// Clock.
inline const auto customDockShowTime = declare("CustomDockShowTime", true, {
    .effects = Rows | Layout | Clock | Frames,
    .themeMember = "showTimeInDock",
});
// The show-time switch above declares no label or caption, while this date switch has both.
inline const auto customDockShowDate = declare("CustomDockShowDate", true, {
    .effects = Rows | Layout | Clock | Frames,
    .themeMember = "showDateInDock",
    .label = "Show Date",
    .caption = "Display the current date next to the time in the dock.",
});
// The default is lower-case "digital", unlike the capitalised defaults of most text keys.
inline const auto customDockClockStyle = declare("CustomDockClockStyle", QStringLiteral("digital"), {
    .effects = Rows | Layout | Clock | Frames,
    .themeMember = "clockStyle",
    .label = "Clock Style",
    .caption = "Choose between a digital or analog clock.",
});
// This is hex text like the other colours, white by default.
inline const auto customDockTimeColor = declare("CustomDockTimeColor", QStringLiteral("#ffffff"), {
    .effects = Clock,
    .themeMember = "timeColorHex",
    .label = "Text Color",
    .caption = "Change the color of the time label. (Requires that 'Show Time' is enabled)",
});
// false keeps the dot separator, as in 12.30, and true gives 12:30.
inline const auto customDockColonInsteadOfDot = declare("CustomDockColonInsteadOfDot", false, {
    .effects = Clock,
    .themeMember = "showColonInsteadOfDot",
    .label = "Use Colon (:) as Time Separator",
    .caption = "Display a colon (:) instead of a dot (.) to separate hours and minutes in the dock time label.",
});
// Like the brightness switch, this key declares no theme member.
inline const auto customDockUse12HourFormat = declare("CustomDockUse12HourFormat", false, {
    .effects = Clock,
    .label = "12-Hour Time Format",
    .caption = "Enable to display time in 12-hour format with AM/PM instead of 24-hour format.",
});
// Besides letter spacing, this is the only range here with a negative minimum. Whole steps from
// −10 to 20 give 31 stops.
inline const auto customDockTimeFontSizeAdjustment = declare("CustomDockTimeFontSizeAdjustment", 0.0, {
    .effects = Clock,
    .range = NumberRange { -10, 20, 1 },
    .themeMember = "timeFontSizeAdjustment",
    .label = "Font Size Adjustment",
    .caption = "Fine-tune the time label size.",
    .defaultText = "Default: 0",
});
// Half steps from −1 to 5 give 13 stops, and one fraction digit shows them as −0.5, 0.0 and 0.5.
inline const auto customDockTimeLetterSpacing = declare("CustomDockTimeLetterSpacing", 0.0, {
    .effects = Clock,
    .range = NumberRange { -1, 5, 0.5 },
    .themeMember = "timeLetterSpacing",
    .label = "Letter Spacing",
    .caption = "Adjust spacing between characters.",
    .defaultText = "Default: 0",
    .fractionDigits = 1,
});
// Weight and design are free text, defaulting to "Regular" and "Default".
inline const auto customDockTimeFontWeight = declare("CustomDockTimeFontWeight", QStringLiteral("Regular"), {
    .effects = Clock,
    .themeMember = "timeFontWeight",
    .label = "Font Weight",
    .caption = "Change the font weight for the time label.",
});
inline const auto customDockTimeFontDesign = declare("CustomDockTimeFontDesign", QStringLiteral("Default"), {
    .effects = Clock,
    .themeMember = "timeFontDesign",
    .label = "Font Design",
    .caption = "Choose a design style for the time label.",
});
inline const auto customDockTimeIsItalic = declare("CustomDockTimeIsItalic", false, {
    .effects = Clock,
    .themeMember = "timeIsItalic",
    .label = "Italic",
    .caption = "Enable italic style for the time label. (Does not work with rounded font design)",
});
inline const auto customDockTimeIsUppercase = declare("CustomDockTimeIsUppercase", false, {
    .effects = Clock,
    .themeMember = "timeIsUppercase",
    .label = "Uppercase",
    .caption = "Display time in uppercase.",
});
// This is the last of the clock block. Every key from the time colour down to here sets Clock
// alone.
inline const auto customDockTimeTextShadow = declare("CustomDockTimeTextShadow", false, {
    .effects = Clock,
    .themeMember = "timeTextShadow",
    .label = "Text Shadow",
    .caption = "Enable shadow for the time label text.",
});

// Contents.
inline const auto customDockShowTrash = declare("CustomDockShowTrash", true, {
    .effects = Rows | Layout | Frames,
    .themeMember = "showTrashInDock",
});
// This key shares the Badge effect with the badge keys at the end.
inline const auto customDockShowNotifications = declare("CustomDockShowNotifications", true, {
    .effects = Badge,
    .themeMember = "showNotifications",
});
// It sets only Rows, without the Frames flag that the persistent-app switches below also carry.
inline const auto customDockShowLaunchpad = declare("CustomDockShowLaunchpad", true, {
    .effects = Rows,
    .themeMember = "showLaunchpadInDock",
});
// This switch and the two after it each set Rows and Frames and default to false.
inline const auto customDockShowPersistentAppsAfterOpen = declare("CustomDockShowPersistentAppsAfterOpen", false, {
    .effects = Rows | Frames,
    .themeMember = "showPersistentAppsAfterOpen",
    .label = "Show Persistent Apps After Open",
    .caption = "Enable to show apps marked as \"Keep in Dock\" after all open applications, instead of before.",
});
inline const auto customDockOnlyShowPersistentApps = declare("CustomDockOnlyShowPersistentApps", false, {
    .effects = Rows | Frames,
    .themeMember = "onlyShowPersistentApps",
    .label = "Only Show Persistent Apps",
    .caption = "Hide non-persistent apps, showing only those marked \"Keep in Dock\".",
});
inline const auto customDockSeparatePersistentAndOpenAppsWithDivider
    = declare("CustomDockSeparatePersistentAndOpenAppsWithDivider", false, {
          .effects = Rows | Frames,
          .themeMember = "separatePersistentAndOpenAppsWithDivider",
          .label = "Show Divider Between Persistent and Open Apps",
          .caption = "Enable a divider to visually separate persistent apps from running apps in the dock.",
      });
// Written by the file shelf; it shows at most three files and counts no more.
inline const auto customDockTemporaryFilesCount = declare<qint64>("CustomDockTemporaryFilesCount", 0, {
    .effects = Frames,
    .range = NumberRange { 0, 3 },
});

// Behaviour.
inline const auto customDockRevealOnHover = declare("CustomDockRevealOnHover", false, {
    .effects = Reveal | Frames,
    .themeMember = "onlyRevealOnHover",
    .label = "Hide/Show based on mouse position",
    .caption = "Automatically hide the dock and reveal based on mouse position.",
});
// Modifier keys are stored as one comma-separated string, "Option, Command" by default.
inline const auto customDockRevealModifierKey
    = declare("CustomDockRevealModifierKey", QStringLiteral("Option, Command"), {
          .effects = Reveal,
          .themeMember = "revealModifierKey",
          .label = "Reveal Modifier Key",
          .caption = "Hold down a modifier key to instantly reveal the dock. Useful for storing files and preventing "
                     "unwanted hiding.",
      });
// This key has no theme member. Steps of 0.05 over 0–1 give 21 stops, and two fraction digits show
// the default 0.1 as "0.10", as its default text does.
inline const auto customDockDebounceTime = declare("CustomDockDebounceTime", 0.1, {
    .effects = Reveal,
    .range = NumberRange { 0, 1, 0.05 },
    .label = "Dock Activation Delay",
    .caption = "Time before the dock appears after hovering. (Useful for preventing accidental triggers.)",
    .defaultText = "Default: 0.10",
    .fractionDigits = 2,
});
// It has the same range and digits as the activation delay, and the default 0.15 is the third step
// above 0.
inline const auto customDockHideShowAnimationDuration = declare("CustomDockHideShowAnimationDuration", 0.15, {
    .effects = Reveal,
    .range = NumberRange { 0, 1, 0.05 },
    .themeMember = "dockHideShowAnimationDuration",
    .label = "Dock Hide/Show Speed",
    .caption = "Duration of the hide/show dock animation",
    .defaultText = "Default: 0.15",
    .fractionDigits = 2,
});
// This setting is off by default. It and its multiplier below both set Frames only.
inline const auto customDockReserveScreenSpace = declare("CustomDockReserveScreenSpace", false, {
    .effects = Frames,
    .themeMember = "reserveScreenSpace",
    .label = "Reserve Screen Space",
    .caption = "Prevents any windows from overlapping the dock. Note: Works best when auto hide is disabled.",
});
// Steps of 0.1 over 0–2 give 21 stops, and one fraction digit shows the default as 1.0.
inline const auto customDockReservedScreenSpaceMultiplier = declare("CustomDockReservedScreenSpaceMultiplier", 1.0, {
    .effects = Frames,
    .range = NumberRange { 0, 2, 0.1 },
    .themeMember = "reservedSpaceMultiplier",
    .label = "Reserved Space Multiplier",
    .caption = "Adjust the reserved space between the dock and any windows. A value of 1.0 keeps the default "
               "spacing, 0 eliminates spacing, and 2 doubles it.",
    .defaultText = "Default: 1.0",
    .fractionDigits = 1,
});
// Stored as HoverAnimation's text.
inline const auto customDockIconHoverAnimation = declare("CustomDockIconHoverAnimation", QStringLiteral("Enlarge"), {
    .effects = Rows | Hover,
    .themeMember = "iconHoverAnimation",
    .label = "Icon Hover Animation",
    .caption = "Change the animation for hovering over apps in the dock.",
});
// Steps of 0.05 over 0–1 give 21 stops, as for the other durations.
inline const auto customDockIconHoverAnimationDuration = declare("CustomDockIconHoverAnimationDuration", 0.1, {
    .effects = Hover,
    .range = NumberRange { 0, 1, 0.05 },
    .themeMember = "iconHoverAnimationDuration",
    .label = "Icon Hover Animation Duration",
    .caption = "Duration of the icon hover animation",
    .defaultText = "Default: 0.1",
    .fractionDigits = 2,
});
// This is the narrowest range here: 0.9 to 1.2 in steps of 0.01 gives 31 stops, and the default
// 1.0 is the tenth step above 0.9.
inline const auto customDockIconHoverAnimationIntensity = declare("CustomDockIconHoverAnimationIntensity", 1.0, {
    .effects = Hover,
    .range = NumberRange { 0.9, 1.2, 0.01 },
    .themeMember = "iconHoverAnimationIntensity",
    .label = "Icon Hover Intensity",
    .caption = "Control the strength of the hover effect. For example, if \"Enlarge\" is selected, it sets how much "
               "the icon scales on hover.",
    .defaultText = "Default: 1.0",
    .fractionDigits = 2,
});
// The shape is stored in lower case, "square" by default.
inline const auto customDockIconHoverBackdropShape
    = declare("CustomDockIconHoverBackdropShape", QStringLiteral("square"), {
          .effects = Hover,
          .themeMember = "iconHoverBackdropShape",
          .label = "Icon Hover Backdrop Shape",
          .caption = "Choose between a complete circle or a rounded square for the shape of the hover backdrop.",
      });
// The two sound switches, the volume and the hover label declare no effects, matching the empty
// sets they get in customDockKeys.
inline const auto customDockIconHoverPlaySound = declare("CustomDockIconHoverPlaySound", false, {
    .themeMember = "playSoundOnIconHover",
    .label = "Play Sound on Icon Hover",
    .caption = "Plays a subtle sound every time you hover over an icon in the dock.",
});
inline const auto customDockIconClickPlaySound = declare("CustomDockIconClickPlaySound", false, {
    .themeMember = "playSoundOnIconClick",
    .label = "Play Sound on Icon Click",
    .caption = "Plays a subtle sound every time you click on an icon in the dock.",
});
// The slider's text names another default than the key's.
inline const auto customDockIconHoverSoundVolume = declare("CustomDockIconHoverSoundVolume", 0.5, {
    .range = NumberRange { 0, 1, 0.1 },
    .themeMember = "iconHoverSoundVolume",
    .label = "Sound Volume",
    .caption = "Volume of the sound that's played when hovering or clicking on an icon in the dock.",
    .defaultText = "Default: 0.2",
    .fractionDigits = 1,
});
// This setting defaults to true and, like the sound keys, has no effect flags.
inline const auto customDockShowAppNameHoverLabel = declare("CustomDockShowAppNameHoverLabel", true, {
    .themeMember = "showAppNameHoverLabel",
    .label = "Hover Label",
    .caption = "Show a small label for the app you are currently hovering over in the dock.",
});

// Trash.
inline const auto customDockShowTrashBackground = declare("CustomDockShowTrashBackground", true, {
    .effects = Layout | Trash,
    .themeMember = "showTrashBackground",
    .label = "Show Background",
    .caption = "Show a gray background behind the trash icon to look like an app.",
});
// The icon and the background theme set only Trash. The size and the background switch also set
// Layout.
inline const auto customDockTrashIcon = declare("CustomDockTrashIcon", QStringLiteral("Minimalist"), {
    .effects = Trash,
    .themeMember = "selectedTrashIcon",
    .label = "Trash Icon",
    .caption = "Change the icon of the trash can.",
});
// Steps of 0.05 from 0.1 to 0.85 give 16 stops, and the default 0.6 is the tenth step above 0.1.
inline const auto customDockTrashSize = declare("CustomDockTrashSize", 0.6, {
    .effects = Layout | Trash,
    .range = NumberRange { 0.1, 0.85, 0.05 },
    .themeMember = "trashIconSize",
    .label = "Trash Can Size",
    .caption = "Modify the trash can size and its padding within the background icon.",
    .defaultText = "Default: 0.6",
    .fractionDigits = 2,
});
// The background theme is stored as text, "Dark" by default.
inline const auto customDockTrashBackgroundTheme = declare("CustomDockTrashBackgroundTheme", QStringLiteral("Dark"), {
    .effects = Trash,
    .themeMember = "selectedTrashBackgroundTheme",
    .label = "Background Theme",
    .caption = "Choose between a dark or light background behind the trash can.",
});

// Badges.
inline const auto customDockNotificationBadgeSize
    = declare("CustomDockNotificationBadgeSize", QStringLiteral("Medium"), {
          .effects = Badge,
          .themeMember = "notificationBadgeSize",
          .label = "Badge Size",
          .caption = "Change how large the notification badges are.",
      });
// Corners are stored as text such as "Top Right".
inline const auto customDockNotificationBadgePosition
    = declare("CustomDockNotificationBadgePosition", QStringLiteral("Top Right"), {
          .effects = Badge,
          .themeMember = "notificationBadgePosition",
          .label = "Badge Alignment",
          .caption = "Change which corner of the app the notification badge is displayed at.",
      });
// The badge colour is stored by name ("Red"), not as hex like the dock's other colours.
inline const auto customDockNotificationBadgeColor
    = declare("CustomDockNotificationBadgeColor", QStringLiteral("Red"), {
          .effects = Badge,
          .themeMember = "notificationBadgeColor",
          .label = "Background Color",
          .caption = "Change the background color of the notification badges.",
      });
// Each badge key from size down to border sets Badge alone and defaults to text or false.
inline const auto customDockNotificationBadgeBoldFont = declare("CustomDockNotificationBadgeBoldFont", false, {
    .effects = Badge,
    .themeMember = "notificationBadgeBoldFont",
    .label = "Bold Font Weight",
    .caption = "Toggle whether the badge number is bold or thin.",
});
inline const auto customDockNotificationBadgeSquareIcon = declare("CustomDockNotificationBadgeSquareIcon", false, {
    .effects = Badge,
    .themeMember = "notificationBadgeSquareIcon",
    .label = "Square Badge Icon",
    .caption = "Change the badge icon to a rounded square instead of a circle.",
});
inline const auto customDockNotificationBadgeBorder = declare("CustomDockNotificationBadgeBorder", false, {
    .effects = Badge,
    .themeMember = "notificationBadgeBorder",
    .label = "Border",
    .caption = "Show a thin white border around the badge.",
});

// clang-format on

// The dock view reads the corner radius as a whole number; the settings store a Double.
inline const SettingKey<qint64> customDockCornerRadiusWhole{"CustomDockCornerRadius", 16, customDockCornerRadius.range};

// The application.
inline const SettingKey<bool> finishedSetup{"FinishedSetup", false};
// Like finishedSetup, this is a plain key with only a name and a default, and it takes no effects
// or pane text.
inline const SettingKey<bool> hideInMenuBar{"HideInMenuBar", false};
// Which pane the main window shows: exactly "Native" for the native Dock's, anything else the custom dock's.
inline const SettingKey<QString> appFocus{"AppFocus", QString()};
// Both icon keys default to "AppIcon", so when nothing is stored the two read the same.
inline const SettingKey<QString> currentAppIcon{"CurrentAppIcon", QStringLiteral("AppIcon")};
inline const SettingKey<QString> selectedAppIcon{"SelectedAppIcon", QStringLiteral("AppIcon")};

// The makers' web service: the form and submission endpoints, and the theme lookup.
// Each is an origin (scheme, host, optional port); see WebService.
inline const SettingKey<QString> webServiceURL{"WebServiceURL", QStringLiteral("https://api.vantrel.app")};
// The theme lookup has its own origin, separate from the web service's.
inline const SettingKey<QString> themeServiceURL{"ThemeServiceURL", QStringLiteral("https://themes.vantrel.app")};

} // namespace Keys
