/*
 * Tests DockItemModel::reload, which turns the old item list into the new one through row removes,
 * moves, data changes and inserts instead of a model reset. itemsOf builds items from letters,
 * SignalLog records each signal as a short text, and lettersOf reads the model back. Each data row
 * can therefore state both the signals and the final contents. QAbstractItemModelTester checks the
 * model's consistency on every signal, and two further tests check the roles named by a change and
 * how ids tell rows apart.
 */
#include "dock/model/DockItemModel.h"
#include "support/TestRegistry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// Items named by a letter; an upper-case letter is running.
QList<DockItem> itemsOf(const QString &letters)
{
    QList<DockItem> items;
    for (const QChar letter : letters) {
        DockItem item;
        // The id uses the lower-case letter and occurrence 0, so "a" and "A" are the same item
        // that differs only in running.
        item.id = {DockItemKind::Application, letter.toLower(), 0};
        item.name = letter.toLower();
        item.running = letter.isUpper();
        items.append(item);
    }
    return items;
}

// The model's signals as short texts: "remove 1", "move 2>0", "insert 1", "change 0".
class SignalLog : public QObject {
public:
    explicit SignalLog(DockItemModel &model)
    {
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { add(QStringLiteral("remove"), first, last); });
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { add(QStringLiteral("insert"), first, last); });
        // Only the first moved row and the destination row are logged; "move 2>0" means row 2 went
        // before row 0.
        connect(&model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int first, int, const QModelIndex &, int to) {
                    entries << QStringLiteral("move %1>%2").arg(first).arg(to);
                });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &first, const QModelIndex &last) {
                    add(QStringLiteral("change"), first.row(), last.row());
                });
        // No expected list contains "reset", so any reset fails the comparison.
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { entries << QStringLiteral("reset"); });
    }

    QStringList entries;

private:
    // Single rows log as "remove 1" and ranges as "remove 0-2". The expected lists hold no ranges,
    // so reload emits one signal per row.
    void add(const QString &what, int first, int last)
    {
        entries << (first == last ? QStringLiteral("%1 %2").arg(what).arg(first)
                                  : QStringLiteral("%1 %2-%3").arg(what).arg(first).arg(last));
    }
};

// This is the inverse of itemsOf, with upper case for a running item, so the result compares
// directly to the "after" string.
QString lettersOf(const DockItemModel &model)
{
    QString letters;
    for (const DockItem &item : model.items())
        letters += item.running ? item.name.toUpper() : item.name;
    return letters;
}

} // namespace

class DockItemModelTest : public QObject {
    Q_OBJECT
private slots:
    void reloadAppliesTheDifference_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("signalsSeen");
        QTest::newRow("same list") << "abc" << "abc" << QStringList{};
        QTest::newRow("first load") << "" << "ab" << QStringList{"insert 0", "insert 1"};
        QTest::newRow("appended") << "ab" << "abc" << QStringList{"insert 2"};
        QTest::newRow("inserted between") << "ac" << "abc" << QStringList{"insert 1"};
        QTest::newRow("removed") << "abc" << "ac" << QStringList{"remove 1"};
        // Rows are removed from the last to the first, 2, 1 and then 0, so each earlier row number
        // stays valid.
        QTest::newRow("all removed") << "abc" << "" << QStringList{"remove 2", "remove 1", "remove 0"};
        QTest::newRow("moved to the front") << "abc" << "cab" << QStringList{"move 2>0"};
        QTest::newRow("swapped") << "ab" << "ba" << QStringList{"move 1>0"};
        QTest::newRow("started running") << "abc" << "aBc" << QStringList{"change 1"};
        QTest::newRow("moved and started running") << "abc" << "Cab" << QStringList{"move 2>0", "change 0"};
        // For abcd to dAe: c (row 2) and then b (row 1) are removed, leaving ad. d moves to the
        // front, giving da. a starts running at its new row 1, and e is inserted at 2. Removes
        // come first, then moves, changes and inserts.
        QTest::newRow("one of each") << "abcd" << "dAe" << QStringList{"remove 2", "remove 1", "move 1>0", "change 1", "insert 2"};
    }

    void reloadAppliesTheDifference()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, signalsSeen);
        DockItemModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.reload(itemsOf(before));
        // The log is attached after the first reload, so only the signals of the second reload are
        // recorded.
        SignalLog log(model);
        model.reload(itemsOf(after));
        QCOMPARE(log.entries, signalsSeen);
        QCOMPARE(lettersOf(model), after);
    }

    // A change tells which roles changed, so a view updates only those.
    void changeNamesItsRoles()
    {
        DockItemModel model;
        model.reload(itemsOf(QStringLiteral("a")));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QList<DockItem> items = itemsOf(QStringLiteral("A"));
        items[0].frontmost = true;
        model.reload(items);
        QCOMPARE(changed.size(), 1);
        // Argument 2 of dataChanged is the list of roles. It is compared as a set, so the order
        // does not matter, but no extra role may appear.
        const auto roles = changed.first().at(2).value<QList<int>>();
        QCOMPARE(QSet<int>(roles.cbegin(), roles.cend()),
                 (QSet<int>{DockItemModel::RunningRole, DockItemModel::FrontmostRole}));
        QCOMPARE(model.index(0).data(DockItemModel::FrontmostRole), QVariant(true));
    }

    // Two items that differ only by occurrence are two rows; the kind is part of the id.
    void idsTellEqualItemsApart()
    {
        // The application and the spacer share the string "Spacer" but differ in kind, and file
        // and again differ only in occurrence, giving four rows.
        DockItem app;
        app.id = {DockItemKind::Application, QStringLiteral("Spacer"), 0};
        app.name = QStringLiteral("Spacer");
        DockItem spacer;
        spacer.id = {DockItemKind::Spacer, QStringLiteral("Spacer"), 0};
        DockItem file;
        file.id = {DockItemKind::ShelfFile, QStringLiteral("file:///tmp/a"), 0};
        DockItem again = file;
        again.id.occurrence = 1;
        DockItemModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.reload({app, spacer, file, again});
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.index(0).data(DockItemModel::KindRole).toInt(), int(DockItemKind::Application));
        QCOMPARE(model.index(1).data(DockItemModel::KindRole).toInt(), int(DockItemKind::Spacer));

        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        model.reload({app, spacer, again});
        QCOMPARE(removed.size(), 1);
        // Dropping file removes row 2 in a single signal; again is not taken for file, because the
        // occurrence is part of the id.
        QCOMPARE(removed.first().at(1).toInt(), 2);
    }
};

VANTREL_TEST(DockItemModelTest)

#include "DockItemModelTest.moc"
