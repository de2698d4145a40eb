#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class UserDefaults;

// One built-in look of the custom dock: the values it writes, key by key in
// the order they are written ("CustomDock" first). Keys a preset leaves out
// keep whatever is stored.
struct CustomDockPreset {
    // Indexes the card's highlight and click state; not the card's place.
    int number;
    QString title;
    QString description;
    QList<QPair<QString, QVariant>> values;

    QColor accentColor() const;

    // A named palette colour, or, when empty, `accent` itself.
    QString accentName;
    QColor accent;
};

namespace CustomDockPresets {

// The four presets in card order: macOS, Windows, Chrome OS, Vantrel.
const QList<CustomDockPreset> &all();

} // namespace CustomDockPresets

// Writes the preset's values in order. `overrides` replaces the value of a key
// the preset writes; keys it does not write stay untouched, and so does a key
// whose value its declaration refuses (another type, a number out of range).
void applyCustomDockPreset(const CustomDockPreset &preset, UserDefaults &defaults,
                           const QHash<QString, QVariant> &overrides = {});
