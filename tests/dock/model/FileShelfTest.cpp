/*
 * Tests FileShelf, which keeps up to three temporary file entries and mirrors how many are shelved
 * in the user defaults under CustomDockTemporaryFilesCount. Each test builds one or more shelves
 * over a fresh TemporaryDefaults store, feeds them drops, adds or removes, and then compares each
 * shelf's list with the stored count. Shelves over one store share that count, so the limit of
 * three holds across all of them together. syncTemporaryFilesCount resets the stored count to the
 * list of the shelf it is called on.
 */
#include "dock/model/FileShelf.h"
#include "items/SettingsKeys.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds a local file URL under one fixed folder, so rows can name files by their last part alone.
QUrl file(const QString &name)
{
    return QUrl::fromLocalFile(QStringLiteral("/home/u/") + name);
}

// Reads the shared count; the -1 fallback tells a key that was never written apart from a real
// count of zero.
qint64 count(const UserDefaults &defaults)
{
    return defaults.intValue(QStringLiteral("CustomDockTemporaryFilesCount"), -1);
}

} // namespace

class FileShelfTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs what is dropped with what the shelf keeps: only local file URLs, in their
    // order, at most three, with duplicates kept and a folder taken like any file.
    void dropTakesFileUrlsOnlyUpToThree_data()
    {
        QTest::addColumn<QList<QUrl>>("dropped");
        QTest::addColumn<QList<QUrl>>("shelved");

        const QUrl web(QStringLiteral("https://example.org/a.txt"));
        // Four files are dropped and only the first three fit.
        QTest::newRow("four files") << QList<QUrl>{file("a"), file("b"), file("c"), file("d")}
                                    << QList<QUrl>{file("a"), file("b"), file("c")};
        // The drop is still accepted because it holds one local file; the web URL is simply not
        // shelved.
        QTest::newRow("web link skipped") << QList<QUrl>{web, file("a")} << QList<QUrl>{file("a")};
        QTest::newRow("same file twice") << QList<QUrl>{file("a"), file("a")} << QList<QUrl>{file("a"), file("a")};
        QTest::newRow("folder") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/u/Music/"))}
                                << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/u/Music/"))};
    }

    void dropTakesFileUrlsOnlyUpToThree()
    {
        QFETCH(QList<QUrl>, dropped);
        QFETCH(QList<QUrl>, shelved);

        // A fresh store per row, so the count starts unwritten and ends equal to what this row
        // shelved.
        TemporaryDefaults defaults;
        FileShelf shelf(defaults);
        QMimeData data;
        data.setUrls(dropped);
        // acceptsDrop is static and must pass for every row, since each row holds at least one
        // local file.
        QVERIFY(FileShelf::acceptsDrop(&data));
        shelf.handleFileDrop(&data);
        QCOMPARE(shelf.temporaryFileList(), shelved);
        // The stored count follows the size of the kept list, for example 3 after the four-file
        // drop.
        QCOMPARE(count(defaults), shelved.size());
    }

    // Plain text that reads like a path, a drop of web links only, and no data at all are each
    // refused.
    void dragWithoutFilesIsRefused()
    {
        QMimeData text;
        text.setText(QStringLiteral("/home/u/a"));
        QVERIFY(!FileShelf::acceptsDrop(&text));
        QMimeData web;
        web.setUrls({QUrl(QStringLiteral("https://example.org"))});
        QVERIFY(!FileShelf::acceptsDrop(&web));
        QVERIFY(!FileShelf::acceptsDrop(nullptr));
    }

    void removingMakesRoomAndTakesTheFirstOfEqualEntries()
    {
        TemporaryDefaults defaults;
        FileShelf shelf(defaults);
        // The spy counts changed signals; "c" arrives as the fourth add on a full shelf, and the
        // count of 3 shows that a refused add emits nothing.
        QSignalSpy changed(&shelf, &FileShelf::changed);
        for (const char *name : {"a", "b", "a", "c"})
            shelf.addFileToShelf(file(name));
        QCOMPARE(shelf.temporaryFileList(), (QList<QUrl>{file("a"), file("b"), file("a")}));
        QCOMPARE(changed.count(), 3);

        // Of the two equal "a" entries only the first goes, leaving b then a.
        shelf.removeFileFromShelf(file("a"));
        QCOMPARE(shelf.temporaryFileList(), (QList<QUrl>{file("b"), file("a")}));
        QCOMPARE(count(defaults), 2);
        // Removing a file that is not shelved changes neither the count nor the signals: the spy
        // went from 3 to 4 for the first removal only.
        shelf.removeFileFromShelf(file("missing"));
        QCOMPARE(count(defaults), 2);
        QCOMPARE(changed.count(), 4);

        // The freed slot takes "c", appended at the end.
        shelf.addFileToShelf(file("c"));
        QCOMPARE(shelf.temporaryFileList().last(), file("c"));
    }

    void sharedCountLimitsEveryShelf()
    {
        TemporaryDefaults defaults;
        FileShelf first(defaults);
        FileShelf second(defaults);
        first.addFileToShelf(file("a"));
        first.addFileToShelf(file("b"));
        second.addFileToShelf(file("c"));
        second.addFileToShelf(file("d"));
        // Two adds from first and one from second reach three, so second's next add is refused
        // even though its own list holds just one entry.
        QCOMPARE(count(defaults), 3);
        QCOMPARE(second.temporaryFileList(), QList<QUrl>{file("c")});

        // Showing a dock view sets the count to that view's own list.
        second.syncTemporaryFilesCount();
        // The count now ignores the two entries still held by first.
        QCOMPARE(count(defaults), 1);
    }

    void countNeverGoesBelowZeroNorLetsTheViewOverfill()
    {
        TemporaryDefaults defaults;
        FileShelf shelf(defaults);
        shelf.addFileToShelf(file("a"));
        // The count is forced to zero before a removal, which must leave it at zero and not take
        // it to -1.
        defaults.setValue(QStringLiteral("CustomDockTemporaryFilesCount"), 0);
        shelf.removeFileFromShelf(file("a"));
        QCOMPARE(count(defaults), 0);

        // A count lowered elsewhere does not let one view hold more than it shows.
        for (const char *name : {"a", "b", "c"})
            shelf.addFileToShelf(file(name));
        // Lowering the count to zero elsewhere does not free room: the shelf's own three entries
        // still cap it, so "d" is refused.
        defaults.setValue(QStringLiteral("CustomDockTemporaryFilesCount"), 0);
        shelf.addFileToShelf(file("d"));
        QCOMPARE(shelf.temporaryFileList().size(), 3);
        // What the view shows is exactly the shelf's list.
        QCOMPARE(shelf.shownFiles(), shelf.temporaryFileList());
    }
};

VANTREL_TEST(FileShelfTest)
#include "FileShelfTest.moc"
