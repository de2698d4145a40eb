/*
 * Pairs each hover animation with its stored text and checks both directions, then checks that
 * texts outside the table read as no animation at all. Two values both mean no animation: None
 * stores as the empty text and NamedNone as "None", and each reads back as itself.
 */
#include "items/HoverAnimation.h"
#include "support/TestRegistry.h"

#include <QTest>

// Registered so the enum can be a test-data column.
Q_DECLARE_METATYPE(HoverAnimation)

// The stored texts are those the settings file and shared themes hold.
class HoverAnimationTest : public QObject {
    Q_OBJECT
private slots:
    void storedTexts_data()
    {
        QTest::addColumn<HoverAnimation>("animation");
        QTest::addColumn<QString>("text");
        using enum HoverAnimation;
        QTest::newRow("the pane's None") << None << "";
        QTest::newRow("the presets' None") << NamedNone << "None";
        QTest::newRow("Enlarge") << Enlarge << "Enlarge";
        QTest::newRow("Shrink") << Shrink << "Shrink";
        QTest::newRow("Move Up") << MoveUp << "Move Up";
        QTest::newRow("Move Down") << MoveDown << "Move Down";
        QTest::newRow("Flip") << Flip << "Flip";
        QTest::newRow("Spin") << Spin << "Spin";
        QTest::newRow("Shadow") << Shadow << "Shadow";
        QTest::newRow("Backdrop") << Backdrop << "Backdrop";
        QTest::newRow("Dim") << Dim << "Dim";
        QTest::newRow("Dim Others") << DimOthers << "Dim Others";
        QTest::newRow("Reveal Title") << RevealTitle << "Reveal Title";
    }

    void storedTexts()
    {
        QFETCH(HoverAnimation, animation);
        QFETCH(QString, text);
        QCOMPARE(HoverAnimations::storedText(animation), text);
        // Reading the text back must give the same value, so no two animations in the table share
        // a text.
        QCOMPARE(HoverAnimations::fromStoredText(text), std::optional(animation));
    }

    // Texts are compared exactly; anything else is no animation.
    void otherTextsAreNone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("lower case") << "enlarge";
        QTest::newRow("spaced") << " Enlarge";
        QTest::newRow("the menu's title") << "No Animation";
        QTest::newRow("unknown") << "Wobble";
    }

    void otherTextsAreNone()
    {
        QFETCH(QString, text);
        // Near misses such as a lower-case or space-led name yield nullopt rather than a close
        // match.
        QCOMPARE(HoverAnimations::fromStoredText(text), std::nullopt);
    }
};

VANTREL_TEST(HoverAnimationTest)
#include "HoverAnimationTest.moc"
