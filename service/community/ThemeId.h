#pragma once

#include <QString>

// The ID under which a community dock is shared: 12 letters and digits.
namespace ThemeId {

inline constexpr int length = 12;

// A fresh ID from the system's secure random source.
QString generate();

bool isWellFormed(const QString &id);

} // namespace ThemeId
