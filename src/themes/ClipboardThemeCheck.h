#pragma once

#include <QString>

class QClipboard;
class ThemeInstaller;

// A theme shared as text: the prefix followed by its theme ID.
inline const QString clipboardThemePrefix = QStringLiteral("vantrel_theme_");

// Installs the theme whose text is on the clipboard, run each time the
// program becomes active. After a successful install the clipboard is
// emptied if it still holds that text; other texts are never printed or touched.
void checkClipboardForTheme(QClipboard &clipboard, ThemeInstaller &installer);
