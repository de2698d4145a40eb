#include "DockViewFixture.h"

#include "dock/icons/AppIconView.h"
#include "items/DockBadge.h"
#include "platform/desktop/LauncherEntries.h"
#include "platform/desktop/LauncherEntryAccessibility.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace std::chrono_literals;

// An application icon of the dock over the desktop's badge labels: the counts
// applications publish for their desktop entries.
class PublishedBadgeTest : public QObject {
    Q_OBJECT
private slots:
    // A count published while the icon is shown comes with the next read,
    // and goes once the application hides it.
    void publishedCountComesAndGoes()
    {
        DockViewFixture fixture;
        const QString path = fixture.home.filePath(QStringLiteral("org.example.Mail.desktop"));
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        auto entries = std::make_shared<LauncherEntries>();
        LauncherEntryAccessibility accessibility(entries);
        DockViewServices services = fixture.services(true);
        services.badgeCount = [&](const QString &file) { return dockBadgeCount(file, DockBadgeServices{accessibility}); };
        services.badgeCountSettled
            = [&](const QString &file) { return dockBadgeCountSettled(file, DockBadgeServices{accessibility}); };

        AppIconView icon(services);
        icon.setFilePath(path);
        icon.show();
        QVERIFY(!icon.showsBadge());

        const QString uri = QStringLiteral("application://org.example.Mail.desktop");
        entries->update(uri, {{QStringLiteral("count"), qint64(5)}, {QStringLiteral("count-visible"), true}});
        fixture.scheduler.advance(10s);
        QCOMPARE(icon.badgeCount(), qint64(5));
        QVERIFY(icon.showsBadge());

        entries->update(uri, {{QStringLiteral("count-visible"), false}});
        fixture.scheduler.advance(10s);
        QCOMPARE(icon.badgeCount(), qint64(0));
        QVERIFY(!icon.showsBadge());
    }
};

VANTREL_TEST(PublishedBadgeTest)
#include "PublishedBadgeTest.moc"
