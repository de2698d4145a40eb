/*
 * Checks the mapping between tab enums and their titles. fromRawValue must match a title exactly,
 * and allCases must list every tab once, in a fixed order whose titles map back to the same tab.
 */
#include "kit/pages/CustomTab.h"
#include "kit/pages/NativeTab.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QTest>

class TabsTest : public QObject {
    Q_OBJECT
private slots:
    void customTabFromTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<CustomTab>>("tab");
        using T = std::optional<CustomTab>;
        // Only the exact title matches: a plural, a different letter case, a trailing space or an
        // empty string gives no tab.
        QTest::newRow("singular title") << "Dock Content" << T(CustomTab::contents);
        QTest::newRow("plural") << "Dock Contents" << T();
        QTest::newRow("lower case") << "general" << T();
        QTest::newRow("trailing space") << "Presets " << T();
        QTest::newRow("empty") << "" << T();
        QTest::newRow("last tab") << "Community Docks" << T(CustomTab::communityDocks);
    }

    void customTabFromTitle()
    {
        QFETCH(QString, title);
        QFETCH(std::optional<CustomTab>, tab);
        QCOMPARE(CustomTabs::fromRawValue(title), tab);
    }

    // The order gives the keyboard shortcuts, and every title leads back to its tab.
    void orderAndRoundTrip()
    {
        QStringList nativeTitles;
        for (NativeTab tab : NativeTabs::allCases()) {
            nativeTitles.append(NativeTabs::rawValue(tab));
            // Each title read back must give the same tab it came from.
            QCOMPARE(NativeTabs::fromRawValue(NativeTabs::rawValue(tab)), std::optional<NativeTab>(tab));
        }
        QCOMPARE(nativeTitles, (QStringList{"General", "Magnification", "Appearance", "Interactions"}));

        QStringList customTitles;
        for (CustomTab tab : CustomTabs::allCases()) {
            customTitles.append(CustomTabs::rawValue(tab));
            QCOMPARE(CustomTabs::fromRawValue(CustomTabs::rawValue(tab)), std::optional<CustomTab>(tab));
        }
        QCOMPARE(customTitles, (QStringList{"General", "Appearance", "Interactions", "Dock Content", "Presets",
                                            "Community Docks"}));
        // Six distinct values in the set show that allCases repeats no tab.
        QCOMPARE(QSet<CustomTab>(CustomTabs::allCases().cbegin(), CustomTabs::allCases().cend()).size(), 6);
    }
};

VANTREL_TEST(TabsTest)
#include "TabsTest.moc"
