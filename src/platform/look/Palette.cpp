/*
 * Resolves a colour name to one of two fixed QColor values, light or dark, from a table built on
 * first use. The one-argument color asks Appearance::isDark at every call, so an override set
 * later applies to the next lookup. The two-argument form picks the variant outright.
 */
#include "platform/look/Palette.h"

#include "platform/look/Appearance.h"

#include <QHash>

namespace {

// These are the two variants of one name. A fourth QColor argument is alpha out of 255, so 217 is
// about 85 % opaque and 26 about 10 %.
struct NamedColour {
    QColor light;
    QColor dark;
};

// A function-local static, built once on the first call and shared by every later lookup. Names
// match exactly, case included.
const QHash<QString, NamedColour> &colours()
{
    static const QHash<QString, NamedColour> colours{
        {QStringLiteral("DarkShadow"), {QColor(0, 0, 0, 46), QColor(255, 255, 255, 38)}},
        {QStringLiteral("DropdownHoveredColored"), {QColor(0, 122, 255, 38), QColor(10, 132, 255, 64)}},
        {QStringLiteral("NewBackgroundLighter"), {QColor(255, 255, 255), QColor(40, 40, 44)}},
        {QStringLiteral("PrimaryLabel"), {QColor(0, 0, 0, 217), QColor(255, 255, 255, 217)}},
        {QStringLiteral("PrimaryText"), {QColor(28, 28, 30), QColor(242, 242, 247)}},
        {QStringLiteral("GrayText"), {QColor(110, 110, 115), QColor(152, 152, 157)}},
        {QStringLiteral("Separator"), {QColor(0, 0, 0, 26), QColor(255, 255, 255, 26)}},
        {QStringLiteral("SystemBlue"), {QColor(0, 122, 255), QColor(10, 132, 255)}},
        {QStringLiteral("SystemGreen"), {QColor(52, 199, 89), QColor(48, 209, 88)}},
        {QStringLiteral("SystemRed"), {QColor(255, 59, 48), QColor(255, 69, 58)}},
        {QStringLiteral("SystemOrange"), {QColor(255, 149, 0), QColor(255, 159, 10)}},
        {QStringLiteral("SystemYellow"), {QColor(255, 204, 0), QColor(255, 214, 10)}},
        {QStringLiteral("LighterShadow"), {QColor(0, 0, 0, 20), QColor(255, 255, 255, 20)}},
        {QStringLiteral("SecondaryBackground"), {QColor(236, 236, 238), QColor(44, 44, 48)}},
        {QStringLiteral("DropdownBackground"), {QColor(250, 250, 252), QColor(38, 38, 42)}},
        {QStringLiteral("NewBackground"), {QColor(246, 246, 248), QColor(28, 28, 31)}},
        {QStringLiteral("SystemGray"), {QColor(142, 142, 147), QColor(142, 142, 147)}},
        {QStringLiteral("Shadow"), {QColor(0, 0, 0, 31), QColor(255, 255, 255, 31)}},
        {QStringLiteral("OnboardingButton"), {QColor(232, 232, 236), QColor(44, 44, 48)}},
        {QStringLiteral("LighterOnboardingButton"), {QColor(240, 240, 243), QColor(58, 58, 63)}},
        {QStringLiteral("HoveredSecondaryBackground"), {QColor(226, 226, 230), QColor(54, 54, 58)}},
        {QStringLiteral("OnboardingSecondaryCard"), {QColor(238, 238, 242), QColor(34, 34, 38)}},
        {QStringLiteral("OnboardingBackground"), {QColor(250, 250, 252), QColor(16, 16, 18)}},
        {QStringLiteral("SecondaryLabel"), {QColor(60, 60, 67, 153), QColor(235, 235, 245, 153)}},
        {QStringLiteral("SystemPurple"), {QColor(175, 82, 222), QColor(191, 90, 242)}},
        {QStringLiteral("SystemPink"), {QColor(255, 45, 85), QColor(255, 55, 95)}},
        {QStringLiteral("SystemTeal"), {QColor(48, 176, 199), QColor(64, 200, 224)}},
        {QStringLiteral("SystemIndigo"), {QColor(88, 86, 214), QColor(94, 92, 230)}},
        {QStringLiteral("SystemBrown"), {QColor(162, 132, 94), QColor(172, 142, 104)}},
    };
    return colours;
}

} // namespace

namespace Palette {

// The appearance is asked for anew each time, so results are not cached per name.
QColor color(const QString &name)
{
    return color(name, Appearance::isDark());
}

// An unknown name gives a default-constructed QColor, which is invalid, so callers can test
// isValid() or call contains() first. Example: color("SystemBlue", true) gives 10, 132, 255.
QColor color(const QString &name, bool dark)
{
    const auto it = colours().constFind(name);
    if (it == colours().constEnd())
        return {};
    return dark ? it->dark : it->light;
}

// True for exactly the names that color() resolves to a valid colour.
bool contains(const QString &name)
{
    return colours().contains(name);
}

} // namespace Palette
