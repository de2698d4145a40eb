#pragma once

#include <optional>

// Light or dark appearance of the desktop.
namespace Appearance {

// Taken from the application palette's window colour unless overridden.
bool isDark();
// Forces an appearance (tests, the dark onboarding); nullopt follows the desktop.
void setOverride(std::optional<bool> dark);

} // namespace Appearance
