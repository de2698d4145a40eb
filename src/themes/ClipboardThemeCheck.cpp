#include "themes/ClipboardThemeCheck.h"

#include "themes/ThemeInstaller.h"

#include <QClipboard>

#include <iostream>

void checkClipboardForTheme(QClipboard &clipboard, ThemeInstaller &installer)
{
    const QString text = clipboard.text();
    // Anything else on the clipboard (a copied password, say) stays unread in any log.
    if (!text.startsWith(clipboardThemePrefix))
        return;
    std::cout << "Clipboard contents: " << text.toStdString() << std::endl;

    const QString themeID = QString(text).remove(clipboardThemePrefix);
    if (themeID.isEmpty()) {
        std::cout << "Clipboard contains invalid theme format." << std::endl;
        return;
    }
    std::cout << "Detected valid theme ID: " << themeID.toStdString() << std::endl;

    // The user may have copied something else while the theme was downloading.
    installer.installCommunityDock(themeID, [&clipboard, text] {
        if (clipboard.text() == text)
            clipboard.clear();
    });
}
