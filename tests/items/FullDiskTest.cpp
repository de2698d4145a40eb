/*
 * Saves an icon for "Mail", fills the small disk, then saves a different icon under the same name
 * and expects that save to fail while the first file survives untouched. It runs only inside the
 * folder that SmallDisk provides.
 */
#include "items/AppIconCache.h"
#include "items/IncludedAppsManager.h"
#include "support/CapturedOutput.h"
#include "support/FakeWorkspace.h"
#include "support/SmallDisk.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

// An item's icon saved again over its earlier copy on a disk with no room left.
class FullDiskTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // An empty folder means no small disk was set up, so the test is skipped instead of
        // filling the real disk.
        if (SmallDisk::folder().isEmpty())
            QSKIP("run under tools/with-small-disk.sh");
    }

    void itemIconStaysWhole()
    {
        TemporaryDefaults defaults;
        FakeWorkspace workspace;
        AppIconCache icons(workspace);
        IncludedAppsManager included(defaults, workspace, icons, SmallDisk::folder());
        const QByteArray before(6000, 'a');
        const std::optional<QString> path = included.saveAppIcon(before, QStringLiteral("Mail"));
        QVERIFY(path);
        SmallDisk disk;
        QVERIFY(disk.fill(0));

        CapturedOutput output;
        QCOMPARE(included.saveAppIcon(QByteArray(6000, 'b'), QStringLiteral("Mail")), std::nullopt);
        QFile saved(*path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), before);
        // Listing hidden files too shows that the failed save left no second file beside Mail.png.
        QCOMPARE(QDir(QFileInfo(*path).path()).entryList(QDir::Files | QDir::Hidden), QStringList { "Mail.png" });
        QCOMPARE(output.lines(),
                 QStringList { QStringLiteral("Failed to save icon: %1: No space left on device").arg(*path) });
    }
};

VANTREL_TEST(FullDiskTest)
#include "FullDiskTest.moc"
