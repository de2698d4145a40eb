/*
 * Exercises DropdownItem rows built as a page builds them, all sharing one DropdownHighlight. Keys
 * pressed on the last row's key view move the highlight between rows 0 and 2. Return reports the
 * highlighted id to the choice handler, and Escape, or Return with no highlight, reports -1. Other
 * cases check that the last row takes keyboard focus even from a field that had it, and that the
 * pointer sets the highlight and keeps it after leaving. They also check that clicks choose only
 * enabled rows, that a subtitle makes a row taller and that a section header is upper case.
 */
#include "kit/controls/KeyEventHandlingView.h"
#include "kit/popovers/DropdownHighlight.h"
#include "kit/popovers/DropdownItem.h"
#include "kit/popovers/SectionHeader.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A list of three rows (ids 0 to 2) as a page builds it, with a recorder of
// the choice handler's calls.
struct List {
    // highlighted is the starting highlight, -1 for none; middleDisabled disables only row 1.
    explicit List(int highlighted, bool middleDisabled = false)
        : highlight(highlighted)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        const QStringList titles{QStringLiteral("Left"), QStringLiteral("Bottom"), QStringLiteral("Right")};
        for (int id = 0; id < titles.size(); ++id) {
            DropdownItem::Row row;
            row.title = titles.at(id);
            row.icon = QStringLiteral("checkmark");
            row.isDisabled = middleDisabled && id == 1;
            row.itemID = id;
            // Each row carries lastItem 2, the id at which the Down cases expect the highlight to
            // stop.
            row.lastItem = 2;
            // Each call to the handler appends the chosen id, -1 included, to choices, which the
            // cases compare against.
            rows << new DropdownItem(row, highlight, [this](int chosen) { choices << chosen; });
            layout->addWidget(rows.last());
        }
        window.resize(240, 200);
        window.show();
    }

    // Keys are always sent to the last row's KeyEventHandlingView, the widget the focus cases
    // expect to hold the keyboard.
    QWidget *keyView() const { return rows.last()->findChild<KeyEventHandlingView *>(); }

    QWidget window;
    // The field comes first in the layout so keysStopAtTheList can give it focus and see whether
    // typing still reaches it.
    QLineEdit *field = new QLineEdit;
    DropdownHighlight highlight;
    QList<DropdownItem *> rows;
    QList<int> choices;
};

// Sends an enter event at (5, 5) inside the row, with the matching global position, as the pointer
// arriving there would.
void enter(QWidget *row)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), row->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(row, &event);
}

} // namespace

class DropdownItemTest : public QObject {
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<int>("highlighted");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("highlightAfter");
        QTest::addColumn<QList<int>>("choices");
        QTest::newRow("Return chooses the highlight") << 1 << int(Qt::Key_Return) << 1 << QList<int>{1};
        QTest::newRow("Escape dismisses") << 2 << int(Qt::Key_Escape) << 2 << QList<int>{-1};
        QTest::newRow("Down moves") << 0 << int(Qt::Key_Down) << 1 << QList<int>{};
        QTest::newRow("Down stops at the last row") << 2 << int(Qt::Key_Down) << 2 << QList<int>{};
        QTest::newRow("Up moves") << 2 << int(Qt::Key_Up) << 1 << QList<int>{};
        QTest::newRow("Up stops at row 0") << 0 << int(Qt::Key_Up) << 0 << QList<int>{};
        // With no highlight, Down goes to row 0 while Up leaves it at -1.
        QTest::newRow("Down from -1 reaches row 0") << -1 << int(Qt::Key_Down) << 0 << QList<int>{};
        QTest::newRow("Up from -1 stays") << -1 << int(Qt::Key_Up) << -1 << QList<int>{};
        QTest::newRow("Return on -1 dismisses") << -1 << int(Qt::Key_Return) << -1 << QList<int>{-1};
        QTest::newRow("other keys do nothing") << 1 << int(Qt::Key_A) << 1 << QList<int>{};
        QTest::newRow("keypad Enter is not Return") << 1 << int(Qt::Key_Enter) << 1 << QList<int>{};
    }

    void keys()
    {
        QFETCH(int, highlighted);
        QFETCH(int, key);
        QFETCH(int, highlightAfter);
        QFETCH(QList<int>, choices);
        List list(highlighted);
        // The key is sent straight to the key view, so these rows need neither an active window
        // nor focus.
        QTest::keyClick(list.keyView(), Qt::Key(key));
        QCOMPARE(list.highlight.value(), highlightAfter);
        QCOMPARE(list.choices, choices);
    }

    void lastBuiltRowTakesTheKeyboard()
    {
        List list(0);
        // Focus is only settled once the window is active and pending events are processed, so
        // focusWidget is read after both.
        QApplication::setActiveWindow(&list.window);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), list.keyView());
    }

    void keysStopAtTheList()
    {
        List list(0);
        list.field->setFocus();
        QApplication::setActiveWindow(&list.window);
        QCoreApplication::processEvents();
        // X would appear in the field if it still had focus, and Tab would move focus away if the
        // list let it go.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(list.field->text(), QString());
        QCOMPARE(QApplication::focusWidget(), list.keyView());
    }

    void pointerHighlightsAndKeepsItAfterLeaving()
    {
        List list(0);
        enter(list.rows.at(2));
        QCOMPARE(list.highlight.value(), 2);
        QEvent leave(QEvent::Leave);
        // A Leave event must not clear the highlight, so Return afterwards still chooses row 2.
        QApplication::sendEvent(list.rows.at(2), &leave);
        QCOMPARE(list.highlight.value(), 2);
        QTest::keyClick(list.keyView(), Qt::Key_Return);
        QCOMPARE(list.choices, QList<int>{2});
    }

    void clickChoosesUnlessDisabled()
    {
        List list(0, true);
        enter(list.rows.at(1));
        // Row 1 is disabled: the pointer still highlights it and the click reports nothing, yet
        // Return on that highlight then reports 1.
        QTest::mouseClick(list.rows.at(1), Qt::LeftButton);
        QCOMPARE(list.highlight.value(), 1);
        QCOMPARE(list.choices, QList<int>{});
        QTest::keyClick(list.keyView(), Qt::Key_Return);
        QCOMPARE(list.choices, QList<int>{1});

        enter(list.rows.at(2));
        QTest::mouseClick(list.rows.at(2), Qt::LeftButton);
        QCOMPARE(list.choices, QList<int>({1, 2}));
    }

    void subtitleAddsALine()
    {
        DropdownHighlight highlight;
        DropdownItem::Row row;
        row.title = QStringLiteral("Enlarge");
        row.icon = QStringLiteral("checkmark");
        // An empty handler is enough, since nothing is chosen and only the size hints are
        // compared.
        const DropdownItem plain(row, highlight, {});
        row.subtitle = QStringLiteral("Grows the icon");
        const DropdownItem twoLines(row, highlight, {});
        QVERIFY(twoLines.sizeHint().height() > plain.sizeHint().height());
    }

    void sectionHeaderIsInCapitals()
    {
        QCOMPARE(SectionHeader(QStringLiteral("Font Weight")).text(), QStringLiteral("FONT WEIGHT"));
    }
};

VANTREL_TEST(DropdownItemTest)
#include "DropdownItemTest.moc"
