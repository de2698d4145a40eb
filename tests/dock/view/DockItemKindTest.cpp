/*
 * Checks that a dock item's kind comes from the pinned entry, not from an application's name. Each
 * data row may add a pinned spacer and may run a client named "Spacer", then builds a DockView
 * over the fixture. It compares three things: which application or spacer items in the view's
 * content are spacers, in order; the names the application icons show; and how many entries the
 * applications' row lays out.
 */
#include "DockViewFixture.h"

#include "dock/model/DockItemModel.h"
#include "dock/icons/AppIconView.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockItemsRow.h"
#include "dock/view/DockView.h"
#include "support/TestRegistry.h"

#include <QTest>

// A spacer is a pinned entry that says it is one; an application's name
// never makes one, so an X client whose class is "Spacer" is an application.
class DockItemKindTest : public QObject {
    Q_OBJECT
private slots:
    void kindComesFromThePinnedEntry_data()
    {
        QTest::addColumn<bool>("pinnedSpacer");
        QTest::addColumn<bool>("runningSpacer");
        // One flag per application or spacer item, in content order, true where that item is a
        // spacer.
        QTest::addColumn<QList<bool>>("itemIsSpacer");
        QTest::addColumn<QStringList>("icons");
        QTest::newRow("running client named Spacer") << false << true << QList<bool>{false} << QStringList{"Spacer"};
        QTest::newRow("pinned spacer") << true << false << QList<bool>{true} << QStringList{};
        // The pinned spacer comes before the running client, so the flags read {true, false}, and
        // only the client gets an icon.
        QTest::newRow("both") << true << true << QList<bool>{true, false} << QStringList{"Spacer"};
    }

    void kindComesFromThePinnedEntry()
    {
        QFETCH(bool, pinnedSpacer);
        QFETCH(bool, runningSpacer);
        QFETCH(QList<bool>, itemIsSpacer);
        QFETCH(QStringList, icons);

        DockViewFixture fixture;
        if (pinnedSpacer)
            fixture.included.addSpacer();
        if (runningSpacer)
            fixture.run(QStringLiteral("Spacer"));
        DockView view(fixture.services(), fixture.items());
        QList<bool> counted;
        // Only the two kinds under test are collected, so a divider, trash or other kind in the
        // content does not disturb the list.
        for (const DockItemKind kind : view.items().content().items) {
            if (kind == DockItemKind::Application || kind == DockItemKind::Spacer)
                counted << (kind == DockItemKind::Spacer);
        }
        QCOMPARE(counted, itemIsSpacer);

        QStringList shown;
        for (const AppIconView *icon : view.appList()->appIcons())
            shown << icon->appName();
        QCOMPARE(shown, icons);
        // The row lays out the spacer as well as the icons, so its size follows itemIsSpacer and
        // not icons: 2 for "both", against one icon.
        QCOMPARE(view.appList()->row()->entries().size(), itemIsSpacer.size());
    }
};

VANTREL_TEST(DockItemKindTest)

#include "DockItemKindTest.moc"
