/*
 * Checks how a stored dock-position text is read back: the eight exact texts each give a place,
 * and the looser readings (vertical, top, bottom, begins with a side, mentions top, named edge)
 * are checked on other text too. One data table drives readings(), which parses each row with
 * fromStoredText and compares every reading. For rows with a place it also checks that the place
 * writes the same text back. A separate test reads the position from settings, falling back to
 * bottom centre.
 */
#include "items/DockPosition.h"
#include "items/SettingsKeys.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QTest>

using Place = DockPosition::Place;
using Edge = DockPosition::Edge;

// Registering the optional types lets them be test-data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(std::optional<Place>)
Q_DECLARE_METATYPE(std::optional<Edge>)

// Each rule reads the stored text as it always has: the eight places
// exactly, and a few rules by the words any other text holds.
class DockPositionTest : public QObject {
    Q_OBJECT
private slots:
    void readings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<Place>>("place");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<bool>("beginsWithSide");
        QTest::addColumn<bool>("mentionsTop");
        QTest::addColumn<std::optional<Edge>>("edge");
        // Adds one row; the argument order follows the columns above.
        const auto row = [](const char *text, std::optional<Place> place, bool vertical, bool top, bool bottom,
                             bool side, bool mentionsTop, std::optional<Edge> edge) {
            // An empty text would give an empty row tag, so that row is named "(empty)" instead.
            QTest::newRow(*text ? text : "(empty)")
                << QString::fromLatin1(text) << place << vertical << top << bottom << side << mentionsTop << edge;
        };
        row("Top Left", Place::TopLeft, false, true, false, false, true, Edge::Top);
        row("Top Center", Place::TopCenter, false, true, false, false, true, Edge::Top);
        row("Top Right", Place::TopRight, false, true, false, false, true, Edge::Top);
        row("Left", Place::Left, true, false, false, true, false, Edge::Left);
        row("Right", Place::Right, true, false, false, true, false, Edge::Right);
        row("Bottom Left", Place::BottomLeft, false, false, true, false, false, Edge::Bottom);
        row("Bottom Center", Place::BottomCenter, false, false, true, false, false, Edge::Bottom);
        row("Bottom Right", Place::BottomRight, false, false, true, false, false, Edge::Bottom);
        // No place, but the words the looser rules read.
        row("left", std::nullopt, false, false, false, false, false, Edge::Left);
        row("top left", std::nullopt, false, false, false, false, false, Edge::Top);
        // "Leftmost" begins with a side word without being a place, so beginsWithSide is true
        // while isVertical stays false.
        row("Leftmost", std::nullopt, false, false, false, true, false, Edge::Left);
        // Mentioning "Top" is enough for mentionsTop and the top edge, but isTop holds only for
        // the three Top places.
        row("Not Top", std::nullopt, false, false, false, false, true, Edge::Top);
        row("Middle", std::nullopt, false, false, false, false, false, std::nullopt);
        row("", std::nullopt, false, false, false, false, false, std::nullopt);
    }

    void readings()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<Place>, place);
        QFETCH(bool, vertical);
        QFETCH(bool, top);
        QFETCH(bool, bottom);
        QFETCH(bool, beginsWithSide);
        QFETCH(bool, mentionsTop);
        QFETCH(std::optional<Edge>, edge);
        const DockPosition position = DockPosition::fromStoredText(text);
        QCOMPARE(position.place(), place);
        QCOMPARE(position.isVertical(), vertical);
        QCOMPARE(position.isTop(), top);
        QCOMPARE(position.isBottom(), bottom);
        QCOMPARE(position.beginsWithSide(), beginsWithSide);
        QCOMPARE(position.mentionsTop(), mentionsTop);
        QCOMPARE(position.namedEdge(), edge);
        // Only rows with a place can be written back; "Left" must write as "Left" and equal
        // DockPosition(Place::Left).
        if (place) {
            QCOMPARE(DockPosition::storedText(*place), text);
            QCOMPARE(DockPosition(*place), position);
        }
    }

    void readsTheStoredKey()
    {
        TemporaryDefaults defaults;
        // With nothing stored, the stored position is bottom centre, the same as a
        // default-constructed one.
        QCOMPARE(DockPosition::stored(defaults), DockPosition(Place::BottomCenter));
        QCOMPARE(DockPosition(), DockPosition(Place::BottomCenter));
        Setting<QString>(Keys::customDockPosition, defaults).setValue(QStringLiteral("Left"));
        QVERIFY(DockPosition::stored(defaults).is(Place::Left));
    }
};

VANTREL_TEST(DockPositionTest)
#include "DockPositionTest.moc"
