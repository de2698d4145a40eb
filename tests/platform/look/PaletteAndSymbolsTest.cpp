/*
 * Checks that a named palette colour changes between a forced dark and a forced light appearance,
 * that every listed symbol loads an icon that draws, and that unknown names give invalid results.
 */
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"
#include "platform/look/Symbols.h"
#include "support/TestRegistry.h"

#include <QTest>

class PaletteAndSymbolsTest : public QObject {
    Q_OBJECT
private slots:
    void colourFollowsTheAppearance()
    {
        Appearance::setOverride(true);
        const QColor dark = Palette::color(QStringLiteral("DarkShadow"));
        Appearance::setOverride(false);
        const QColor light = Palette::color(QStringLiteral("DarkShadow"));
        // The override is cleared before any check, because a failed QVERIFY returns at once and
        // would otherwise leave later tests under a forced appearance.
        Appearance::setOverride(std::nullopt);
        QVERIFY(dark.isValid() && light.isValid());
        QVERIFY(dark != light);
        QVERIFY(!Palette::color(QStringLiteral("NoSuchColour")).isValid());
    }

    // A typo in the symbol table would show an empty icon in the dock or a pane.
    void everySymbolHasAnInstalledIcon()
    {
        for (const QString &name : Symbols::names())
            QVERIFY2(!Symbols::icon(name).pixmap(16).isNull(), qPrintable(name));
        QVERIFY(Symbols::icon(QStringLiteral("no.such.symbol")).isNull());
    }
};

VANTREL_TEST(PaletteAndSymbolsTest)
#include "PaletteAndSymbolsTest.moc"
