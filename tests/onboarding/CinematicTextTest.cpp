/*
 * Tests the animated title text against a fake scheduler. Each test builds a CinematicText, shows
 * it, advances fake time and reads back per-piece opacity, blur and frames. A piece is one word
 * or, when word mode is off, the whole sentence. The reveal clock starts when the widget is first
 * shown, not when it is built. The tests check that it runs once, posts no frames while hidden,
 * and keeps the layout fixed.
 */
#include "onboarding/CinematicText.h"
#include "OnboardingFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace std::chrono;

class CinematicTextTest : public QObject {
    Q_OBJECT
private slots:
    // Only blanks split words: runs of blanks merge, blanks at the ends are dropped, and a line
    // break stays inside its word.
    void wordsAreSplitAtBlanksOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("three words") << "Personalize Your Setup" << QStringList { "Personalize", "Your", "Setup" };
        QTest::newRow("one word") << "Presets?" << QStringList { "Presets?" };
        QTest::newRow("two blanks separate like one") << "Choose  Your" << QStringList { "Choose", "Your" };
        QTest::newRow("blanks at the ends make no word") << " Dock " << QStringList { "Dock" };
        QTest::newRow("a line break stays in its word") << "you\nwould like" << QStringList { "you\nwould", "like" };
        QTest::newRow("empty") << "" << QStringList {};
    }

    void wordsAreSplitAtBlanksOnly()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        // The split is a static function, so no widget or scheduler is needed.
        QCOMPARE(CinematicText::words(text), words);
    }

    // Each piece's opacity a given time after the text came on screen: an
    // ease-out from the delay on, word i started i × 0.4 s late.
    void revealOverTime_data()
    {
        // Here a piece started at 0.4 s has opacity 1 − (1 − t)² after t seconds. Traced: at 1000
        // ms the three words have run 1.0, 0.6 and 0.2 s, giving 1, 0.84 and 0.36.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("byWord");
        QTest::addColumn<double>("delay");
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<QList<double>>("opacities");
        const QString setup = QStringLiteral("Personalize Your Setup");
        QTest::newRow("words at the start") << setup << true << 0.0 << 1.0 << 0 << QList<double> { 0, 0, 0 };
        QTest::newRow("second word starts at 0.4 s")
            << setup << true << 0.0 << 1.0 << 400 << QList<double> { 0.64, 0, 0 };
        QTest::newRow("third word starts at 0.8 s")
            << setup << true << 0.0 << 1.0 << 800 << QList<double> { 0.96, 0.64, 0 };
        QTest::newRow("three words fading at once")
            << setup << true << 0.0 << 1.0 << 1000 << QList<double> { 1, 0.84, 0.36 };
        // The last word starts at 0.8 s and runs 1.0 s, so all three are at 1 by 1.8 s.
        QTest::newRow("all shown after 1.8 s") << setup << true << 0.0 << 1.0 << 1800 << QList<double> { 1, 1, 1 };
        QTest::newRow("one word, halfway") << "Presets?" << true << 0.0 << 1.0 << 500 << QList<double> { 0.75 };
        const QString welcome = QStringLiteral("Redefine the way you use your Mac\nwith a new, customizable Dock.");
        // With a 3 s delay and a 2 s duration, 4000 ms is halfway through, so 0.75. At 2990 ms the
        // delay has not yet passed, so 0.
        QTest::newRow("sentence waits for its delay") << welcome << false << 3.0 << 2.0 << 2990 << QList<double> { 0 };
        QTest::newRow("whole sentence at once") << welcome << false << 3.0 << 2.0 << 4000 << QList<double> { 0.75 };
        QTest::newRow("sentence done") << welcome << false << 3.0 << 2.0 << 5000 << QList<double> { 1 };
    }

    void revealOverTime()
    {
        QFETCH(QString, text);
        QFETCH(bool, byWord);
        QFETCH(double, delay);
        QFETCH(double, duration);
        QFETCH(int, afterMs);
        QFETCH(QList<double>, opacities);

        OnboardingFixture f;
        // The arguments after the colour list are word mode, then delay and duration in seconds.
        CinematicText title(f.scheduler, text, QFont(), { Qt::gray, Qt::white }, byWord, delay, duration);
        title.show();
        // Fake time moves only here, so the expected opacities are exact and need no real waiting.
        f.scheduler.advance(milliseconds(afterMs));
        QCOMPARE(title.pieces().size(), opacities.size());
        for (int piece = 0; piece < int(opacities.size()); ++piece) {
            QVERIFY2(qAbs(title.opacity(piece) - opacities.at(piece)) < 1e-9, qPrintable(QString::number(piece)));
            // Blur falls with opacity as 10 × (1 − opacity): for example 0.64 gives 3.6, and a
            // shown piece has none.
            QVERIFY(qAbs(title.blur(piece) - 10 * (1 - opacities.at(piece))) < 1e-9);
        }
    }

    // The reveal waits for the text to come on screen, runs once, and then
    // leaves nothing running.
    void revealStartsOnScreenAndRunsOnce()
    {
        OnboardingFixture f;
        CinematicText title(
            f.scheduler, QStringLiteral("Choose Your Dock"), QFont(), { Qt::gray, Qt::white }, true, 0, 1.0);
        // Five seconds pass before show() and nothing moves, so the clock starts on screen, not at
        // construction.
        f.scheduler.advance(5s);
        QCOMPARE(title.opacity(0), 0.0);

        title.show();
        f.scheduler.advance(2s);
        QCOMPARE(title.opacity(2), 1.0);
        QCOMPARE(f.scheduler.pendingCount(), 0);

        // Hiding and showing a finished reveal neither restarts it nor schedules frames.
        title.hide();
        title.show();
        f.scheduler.advance(1ms);
        QCOMPARE(title.opacity(0), 1.0);
        QCOMPARE(f.scheduler.pendingCount(), 0);
    }

    // A hidden title shows no frames; shown again, its reveal goes on as
    // time has gone.
    void revealFramesStopWhileHidden()
    {
        OnboardingFixture f;
        CinematicText title(
            f.scheduler, QStringLiteral("Choose Your Dock"), QFont(), { Qt::gray, Qt::white }, true, 0, 1.0);
        title.show();
        f.scheduler.advance(500ms);
        title.hide();
        QCOMPARE(f.scheduler.pendingCount(), 0);
        f.scheduler.advance(500ms);
        title.show();
        // Shown again after 1.0 s in all, the third word (start 0.8 s) is part-way in, and one
        // frame is pending.
        QCOMPARE(f.scheduler.pendingCount(), 1);
        QVERIFY(title.opacity(2) < 1.0);
        f.scheduler.advance(2s);
        QCOMPARE(title.opacity(2), 1.0);
        QCOMPARE(f.scheduler.pendingCount(), 0);
    }

    // Words keep their place from the start and stand 6 points apart whatever
    // the blanks between them; no words, no size.
    void layoutIsFixedFromTheStart()
    {
        OnboardingFixture f;
        CinematicText one(f.scheduler, QStringLiteral("Your Setup"), QFont(), { Qt::white }, true, 0, 1.0);
        CinematicText spaced(f.scheduler, QStringLiteral("Your   Setup"), QFont(), { Qt::white }, true, 0, 1.0);
        one.resize(one.sizeHint());
        spaced.resize(spaced.sizeHint());
        const QRectF first = one.pieceFrame(0);
        const QRectF second = one.pieceFrame(1);
        // The gap between frames is fixed at 6 points. Three blanks in a row lay out exactly like
        // one.
        QCOMPARE(second.left() - first.right(), 6.0);
        QCOMPARE(spaced.pieceFrame(1), second);
        one.show();
        f.scheduler.advance(2s);
        // Frames after the reveal equal those before it, so the animation never moves words.
        QCOMPARE(one.pieceFrame(0), first);
        QCOMPARE(one.pieceFrame(1), second);

        CinematicText empty(f.scheduler, QString(), QFont(), { Qt::white }, true, 0, 1.0);
        QCOMPARE(empty.sizeHint(), QSize(0, 0));
    }

    // Revealed, a title stays centred when its size changes, as drawn anew.
    void revealedTitleFollowsItsSize()
    {
        OnboardingFixture f;
        DarkBackdrop backdrop(QSize(760, 80));
        auto *title = CinematicText::title(f.scheduler, QStringLiteral("A Customizable Dock"), &backdrop);
        title->setGeometry(0, 0, 700, 80);
        backdrop.show();
        f.scheduler.advance(5s);
        const QImage narrow = backdrop.grab().toImage();
        title->setGeometry(0, 0, 760, 80);
        const QImage wide = backdrop.grab().toImage();
        // The width grows from 700 to 760, so a centred title moves by (760 − 700) / 2 = 30. The
        // narrow picture's first 700 columns must match the wide one's from column 30.
        QCOMPARE(wide.copy(30, 0, 700, 80), narrow.copy(0, 0, 700, 80));
        QVERIFY(wide != narrow);
    }
};

VANTREL_TEST(CinematicTextTest)
#include "CinematicTextTest.moc"
