/*
 * Tests DockIconView's hover effects, sounds, hover label and context menu through TestIcon, a
 * subclass with a fixed size, label text and icon area that also exposes the current effect. Each
 * test builds a DockViewFixture and hands its defaults, fake scheduler, sound recorder and overlay
 * manager to icons through services(), writing settings to defaults before the icon is
 * constructed. Time moves only when a test advances the scheduler, so the label's rest, the press
 * bounce and the sound spacing are checked without real waiting. Each _data table pairs with the
 * slot of the same name, which fetches one row per run.
 */
#include "DockViewFixture.h"
#include "dock/icons/DockIconView.h"
#include "dock/overlay/FloatingOverlayManager.h"
#include "dock/overlay/HoverLabelWindow.h"
#include "items/SettingsKeys.h"
#include "support/CapturedOutput.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScreen>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Square icon of iconSize() on each side whose label reads "Mail"; its two public flags let a row
// choose whether effects follow a turned side-dock row and whether a missing sound file is
// reported.
class TestIcon : public DockIconView {
public:
    using DockIconView::DockIconView;
    using DockIconView::currentEffect;

    bool turnsWithRow = false;
    // Inverted into reportsMissingSound(), so the default false keeps missing-file reports on.
    bool silentWhenMissing = false;

protected:
    QSizeF itemSize() const override { return {iconSize(), iconSize()}; }
    QString hoverLabelText() const override { return QStringLiteral("Mail"); }
    QRectF iconArea() const override { return QRectF(0, 0, iconSize(), iconSize()); }
    bool effectsTurnWithRow() const override { return turnsWithRow; }
    bool reportsMissingSound() const override { return !silentWhenMissing; }
};

using Fixture = DockViewFixture;

} // namespace

// Each slot builds its own fixture and icons, so no state carries from one test or data row to the
// next.
class DockIconViewTest : public QObject {
    Q_OBJECT
private slots:
    // Expected results for each named animation: scale, vertical offset, combined flip and spin
    // degrees, opacity, and whether a shadow is drawn.
    void effectTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<double>("intensity");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("offsetY");
        QTest::addColumn<double>("turn");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("shadow");

        // Expected values follow the intensity where it applies: Enlarge gives 1.2 at intensity
        // 1.0 and 1.44 at 1.2, and Move Down gives 9.0 at 1.2, which is 7.5 times 1.2.
        QTest::newRow("enlarge") << "Enlarge" << true << 1.0 << 1.2 << 0.0 << 0.0 << 1.0 << false;
        QTest::newRow("enlarge, strong") << "Enlarge" << true << 1.2 << 1.44 << 0.0 << 0.0 << 1.0 << false;
        // An icon that is not hovered keeps scale 1 whatever the intensity.
        QTest::newRow("enlarge, not hovered") << "Enlarge" << false << 1.2 << 1.0 << 0.0 << 0.0 << 1.0 << false;
        // Shrink at intensity 0.9 expects 0.8 / 0.9, and at intensity 0 it leaves the scale at 1.
        QTest::newRow("shrink, weak") << "Shrink" << true << 0.9 << 0.8 / 0.9 << 0.0 << 0.0 << 1.0 << false;
        QTest::newRow("shrink, zero intensity") << "Shrink" << true << 0.0 << 1.0 << 0.0 << 0.0 << 1.0 << false;
        QTest::newRow("move up") << "Move Up" << true << 1.0 << 1.0 << -7.5 << 0.0 << 1.0 << false;
        QTest::newRow("move down, strong") << "Move Down" << true << 1.2 << 1.0 << 9.0 << 0.0 << 1.0 << false;
        // Flip stays at 180 degrees at intensity 1.2, so the turn is not scaled the way the offset
        // is.
        QTest::newRow("flip") << "Flip" << true << 1.2 << 1.0 << 0.0 << 180.0 << 1.0 << false;
        QTest::newRow("spin") << "Spin" << true << 1.0 << 1.0 << 0.0 << 360.0 << 1.0 << false;
        QTest::newRow("shadow") << "Shadow" << true << 1.0 << 1.0 << 0.0 << 0.0 << 1.0 << true;
        QTest::newRow("shadow, not hovered") << "Shadow" << false << 1.0 << 1.0 << 0.0 << 0.0 << 1.0 << false;
        // Dim stays at opacity 0.5 at intensity 1.2, so intensity does not deepen it.
        QTest::newRow("dim") << "Dim" << true << 1.2 << 1.0 << 0.0 << 0.0 << 0.5 << false;
        QTest::newRow("dim, not hovered") << "Dim" << false << 1.0 << 1.0 << 0.0 << 0.0 << 1.0 << false;
        // Dim Others works the other way round: the hovered icon stays opaque and an icon that is
        // not hovered drops to 0.5.
        QTest::newRow("dim others, hovered") << "Dim Others" << true << 1.0 << 1.0 << 0.0 << 0.0 << 1.0 << false;
        QTest::newRow("dim others, elsewhere") << "Dim Others" << false << 1.0 << 1.0 << 0.0 << 0.0 << 0.5 << false;
        // Names are matched by case, so "enlarge" gives no effect, as "None" and an empty name do.
        QTest::newRow("other case") << "enlarge" << true << 1.0 << 1.0 << 0.0 << 0.0 << 1.0 << false;
        QTest::newRow("None") << "None" << true << 1.0 << 1.0 << 0.0 << 0.0 << 1.0 << false;
        QTest::newRow("empty") << "" << true << 1.0 << 1.0 << 0.0 << 0.0 << 1.0 << false;
    }

    void effectTable()
    {
        QFETCH(QString, name);
        QFETCH(bool, hovered);
        QFETCH(double, intensity);
        QFETCH(double, scale);
        QFETCH(double, offsetY);
        QFETCH(double, turn);
        QFETCH(double, opacity);
        QFETCH(bool, shadow);

        // Both named() and scaleFor() are checked against one row, so the two ways of getting the
        // scale must agree.
        const HoverAnimation animation = HoverAnimations::played(name);
        const HoverEffect effect = HoverEffect::named(animation, hovered, intensity);
        QCOMPARE(effect.scale, scale);
        QCOMPARE(HoverEffect::scaleFor(animation, hovered, intensity), scale);
        QCOMPARE(effect.offset, QPointF(0, offsetY));
        QCOMPARE(effect.flipDegrees + effect.spinDegrees, turn);
        QCOMPARE(effect.opacity, opacity);
        // A shadow counts as drawn only when its radius is positive, and the exact radius, offset
        // and alpha are checked only for rows that expect one.
        QCOMPARE(effect.shadowRadius > 0, shadow);
        if (shadow) {
            QCOMPARE(effect.shadowRadius, 18.0);
            QCOMPARE(effect.shadowOffset, QPointF(6, 10));
            QCOMPARE(effect.shadowColor.alphaF(), 1.0f);
        }
    }

    // Corner radius by shape name and backdrop opacity by intensity; the shape lookup is case
    // sensitive, so "Square" gets the same 50 as a circle.
    void backdrop_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<double>("intensity");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("opacity");
        QTest::newRow("square") << "square" << 1.0 << 10.0 << 0.3;
        QTest::newRow("circle, weak") << "circle" << 0.9 << 50.0 << 0.2;
        QTest::newRow("unknown shape, strong") << "Square" << 1.2 << 50.0 << 0.5;
    }

    void backdrop()
    {
        QFETCH(QString, shape);
        QFETCH(double, intensity);
        QFETCH(double, radius);
        QFETCH(double, opacity);
        QCOMPARE(HoverBackdrop::cornerRadius(shape), radius);
        // qFuzzyCompare absorbs floating-point error: intensity 1.0 expects 0.3, 0.9 expects 0.2
        // and 1.2 expects 0.5.
        QVERIFY(qFuzzyCompare(HoverBackdrop::opacity(intensity), opacity));
        // A 40-point icon expects a 46-point backdrop edge in every row.
        QCOMPARE(HoverBackdrop::edge(40), 46.0);
        QVERIFY(HoverEffect::named(HoverAnimation::Backdrop, true, intensity).backdrop);
    }

    // The application icon's effects act in the side dock's turned row; the
    // others keep the horizontal dock's screen directions.
    void sideDockDirections_data()
    {
        // Expected offsets for a side dock are the horizontal ones turned by (x, y) to (-y, x):
        // Move Up's (0, -7.5) becomes (7.5, 0), and the shadow's (6, 10) becomes (-10, 6).
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("turnsWithRow");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QPointF>("shadowOffset");
        QTest::newRow("app, move up, side dock") << "Move Up" << true << true << QPointF(7.5, 0) << QPointF();
        QTest::newRow("app, move down, side dock") << "Move Down" << true << true << QPointF(-7.5, 0) << QPointF();
        QTest::newRow("app, shadow, side dock") << "Shadow" << true << true << QPointF() << QPointF(-10, 6);
        QTest::newRow("app, move up, bottom dock") << "Move Up" << true << false << QPointF(0, -7.5) << QPointF();
        QTest::newRow("trash, move up, side dock") << "Move Up" << false << true << QPointF(0, -7.5) << QPointF();
        QTest::newRow("trash, shadow, side dock") << "Shadow" << false << true << QPointF() << QPointF(6, 10);
    }

    // No scheduler time passes after the hover, so the current effect must already equal the
    // target offset at once.
    void sideDockDirections()
    {
        QFETCH(QString, name);
        QFETCH(bool, turnsWithRow);
        QFETCH(bool, vertical);
        QFETCH(QPointF, offset);
        QFETCH(QPointF, shadowOffset);

        Fixture fixture;
        TestIcon icon(fixture.services());
        icon.turnsWithRow = turnsWithRow;
        icon.setVerticalMode(vertical);
        icon.setSelectedAnimation(HoverAnimations::played(name));
        icon.handleHover(true);
        QCOMPARE(icon.hoverEffect().offset, offset);
        QCOMPARE(icon.hoverEffect().shadowOffset, shadowOffset);
        QCOMPARE(icon.currentEffect().offset, offset);
    }

    // A click while hovered scales the Enlarge effect from 1.2 to 1.08, which is 0.9 times 1.2,
    // and 150 ms later it is back at 1.2; that is the moment isClicked() ends in the click-sound
    // test.
    void pressShrinksTheHoverScale()
    {
        Fixture fixture;
        TestIcon icon(fixture.services());
        icon.setSelectedAnimation(HoverAnimation::Enlarge);
        icon.handleHover(true);
        icon.handleIconClick();
        QVERIFY(qFuzzyCompare(icon.currentEffect().scale, 1.08));
        fixture.scheduler.advance(150ms);
        QVERIFY(qFuzzyCompare(icon.currentEffect().scale, 1.2));
    }

    // Steps of one scenario: an icon entered or left at a time, and whether a
    // hover sound came of it.
    void hoverSoundSpacing_data()
    {
        // icons indexes the two test icons (0 or 1), times holds absolute milliseconds that never
        // decrease, and sounds lists the sound names expected in order.
        QTest::addColumn<QList<int>>("icons");
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<QStringList>("sounds");

        // The same icon re-entered after 400 ms stays silent and after 501 ms sounds again;
        // another icon is silent at 40 ms and sounds at 60 ms, so the gap between icons is much
        // shorter.
        QTest::newRow("same icon twice within 0.5 s") << QList<int>{0, 0} << QList<int>{0, 400} << QStringList{"IconHoverSound"};
        QTest::newRow("same icon after 0.5 s") << QList<int>{0, 0} << QList<int>{0, 501}
                                               << QStringList{"IconHoverSound", "IconHoverSound"};
        QTest::newRow("second icon within 0.05 s") << QList<int>{0, 1} << QList<int>{0, 40} << QStringList{"IconHoverSound"};
        QTest::newRow("second icon after 0.06 s") << QList<int>{0, 1} << QList<int>{0, 60}
                                                  << QStringList{"IconHoverSound", "IconHoverSound"};
    }

    void hoverSoundSpacing()
    {
        QFETCH(QList<int>, icons);
        QFETCH(QList<int>, times);
        QFETCH(QStringList, sounds);

        Fixture fixture;
        fixture.defaults.setValue(Keys::customDockIconHoverPlaySound.key(), true);
        TestIcon first(fixture.services());
        TestIcon second(fixture.services());
        TestIcon *icon[] = {&first, &second};
        // now holds the last step's time, so each advance takes only the difference; times that
        // went backwards would give a negative duration.
        int now = 0;
        for (qsizetype step = 0; step < icons.size(); ++step) {
            fixture.scheduler.advance(std::chrono::milliseconds(times[step] - now));
            now = times[step];
            // Leaving first and then entering counts every step as a fresh entry, even when the
            // icon was already hovered.
            icon[icons[step]]->handleHover(false);
            icon[icons[step]]->handleHover(true);
        }
        QCOMPARE(fixture.sounds.names(), sounds);
    }

    // The wall clock set back an hour must not silence hover sounds for an hour.
    void aClockSetBackDoesNotSilenceHoverSounds()
    {
        // Shifts only the wall-clock time from now(), while advance() still moves scheduler time
        // forward as usual.
        struct AdjustableClock : FakeScheduler {
            qint64 shiftSeconds = 0;
            QDateTime now() const override { return FakeScheduler::now().addSecs(shiftSeconds); }
        } clock;
        Fixture fixture;
        fixture.defaults.setValue(Keys::customDockIconHoverPlaySound.key(), true);
        DockViewServices services = fixture.services();
        // The icons take their time from this clock, not from fixture.scheduler, so the advances
        // below go through clock.
        services.scheduler = &clock;
        TestIcon first(services);
        TestIcon second(services);
        first.handleHover(true);
        first.handleHover(false);
        // The wall clock jumps back an hour, yet the second icon sounds one second later and the
        // first 100 ms after that, well past its 0.5 s spacing, giving three sounds in all.
        clock.shiftSeconds = -3600;
        clock.advance(1s);
        second.handleHover(true);
        clock.advance(100ms);
        first.handleHover(true);
        QCOMPARE(fixture.sounds.played.size(), 3);
    }

    void noHoverSoundDuringAndJustAfterAClick_data()
    {
        // enterAfter is the time in milliseconds from the click to the hover; 250 ms is the first
        // time that sounds, because 240 ms is still silent.
        QTest::addColumn<int>("enterAfter");
        QTest::addColumn<bool>("sounds");
        QTest::newRow("while pressed") << 100 << false;
        QTest::newRow("after the press, before 0.25 s") << 240 << false;
        QTest::newRow("after 0.25 s") << 250 << true;
    }

    void noHoverSoundDuringAndJustAfterAClick()
    {
        QFETCH(int, enterAfter);
        QFETCH(bool, sounds);

        Fixture fixture;
        fixture.defaults.setValue(Keys::customDockIconHoverPlaySound.key(), true);
        TestIcon icon(fixture.services());
        icon.handleIconClick();
        QVERIFY(icon.isClicked());
        fixture.scheduler.advance(std::chrono::milliseconds(enterAfter));
        // The pressed state lasts 150 ms, shorter than the 250 ms in which hover sounds stay
        // quiet.
        QCOMPARE(icon.isClicked(), enterAfter < 150);
        icon.handleHover(true);
        QCOMPARE(fixture.sounds.played.size(), sounds ? 1 : 0);
    }

    void clickRunsTheActionAndPlaysAtTwiceTheVolume_data()
    {
        // The click sound plays at twice the hover volume setting: 0.5 gives 1.0 and 0.8 gives
        // 1.6.
        QTest::addColumn<double>("volume");
        QTest::addColumn<float>("played");
        QTest::newRow("default") << 0.5 << 1.0f;
        QTest::newRow("loud") << 0.8 << 1.6f;
    }

    void clickRunsTheActionAndPlaysAtTwiceTheVolume()
    {
        QFETCH(double, volume);
        QFETCH(float, played);

        Fixture fixture;
        fixture.defaults.setValue(Keys::customDockIconClickPlaySound.key(), true);
        fixture.defaults.setValue(Keys::customDockIconHoverSoundVolume.key(), volume);
        TestIcon icon(fixture.services());
        int clicks = 0;
        icon.setOnClick([&] { ++clicks; });
        icon.show();
        QTest::mouseClick(&icon, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(fixture.sounds.names(), QStringList{"IconClickSound"});
        QCOMPARE(fixture.sounds.played.first().volume, played);
        // A right click reaches the widget too, but the action count stays at 1, so only the left
        // button runs the action.
        QTest::mouseClick(&icon, Qt::RightButton);
        QCOMPARE(clicks, 1);
    }

    void soundFailuresArePrinted_data()
    {
        // missing puts the hover sound in the recorder's missing set, otherwise in its failing
        // set; the expected lines are everything printed during the hover.
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("silentWhenMissing");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("missing") << true << false << QStringList{"Sound file not found"};
        QTest::newRow("missing, application icon") << true << true << QStringList{};
        QTest::newRow("undecodable") << false << false << QStringList{"Error playing hover sound: cannot decode"};
    }

    void soundFailuresArePrinted()
    {
        QFETCH(bool, missing);
        QFETCH(bool, silentWhenMissing);
        QFETCH(QStringList, lines);

        Fixture fixture;
        // Only IconHoverSound is made to fail, so with hover sounds on, the single entry below is
        // the one that hits the failure.
        fixture.defaults.setValue(Keys::customDockIconHoverPlaySound.key(), true);
        (missing ? fixture.sounds.missing : fixture.sounds.failing).insert(QStringLiteral("IconHoverSound"));
        TestIcon icon(fixture.services());
        icon.silentWhenMissing = silentWhenMissing;
        // Created after the icon, so only output from the hover is captured.
        CapturedOutput output;
        icon.handleHover(true);
        QCOMPARE(output.lines(), lines);
    }

    // The label shows after 100 ms of rest but not when the pointer leaves at 40 ms, and never
    // while the setting is off.
    void labelComesAfterAShortRest_data()
    {
        QTest::addColumn<bool>("labelSetting");
        QTest::addColumn<int>("leaveAfter");
        QTest::addColumn<bool>("shown");
        QTest::newRow("rests") << true << 100 << true;
        QTest::newRow("leaves within 0.05 s") << true << 40 << false;
        QTest::newRow("label off") << false << 100 << false;
    }

    void labelComesAfterAShortRest()
    {
        QFETCH(bool, labelSetting);
        QFETCH(int, leaveAfter);
        QFETCH(bool, shown);

        Fixture fixture;
        fixture.defaults.setValue(Keys::customDockShowAppNameHoverLabel.key(), labelSetting);
        TestIcon icon(fixture.services());
        icon.updateIconScreenRect(QRectF(100, 500, 40, 40));
        icon.handleHover(true);
        fixture.scheduler.advance(std::chrono::milliseconds(leaveAfter));
        // Any state other than Hidden counts as shown, so a label still fading in passes here.
        const bool wasShown = fixture.overlay.labelState() != FloatingOverlayManager::LabelState::Hidden;
        QCOMPARE(wasShown, shown);
        if (shown)
            QCOMPARE(fixture.overlay.visibleLabel()->text, QStringLiteral("Mail"));
        icon.handleHover(false);
        // One second after leaving, every row must be Hidden again, including rows where the label
        // was shown.
        fixture.scheduler.advance(1s);
        QCOMPARE(fixture.overlay.labelState(), FloatingOverlayManager::LabelState::Hidden);
    }

    // The label stands 5 points clear of the icon as its hover effect draws
    // it, grown or moved: above it, or below it in a top dock. Each row gives
    // the label's edge next to the icon at rest in (100, 200, 40 × 40), on the
    // screen at scale 2 as well.
    void labelPlacement_data()
    {
        // edge is the label's edge nearest the icon: its bottom for most docks and its top for a
        // dock whose position starts with "Top".
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("animation");
        QTest::addColumn<double>("edge");
        // Enlarge at 1.2 draws the 40-point icon at 48, 4 points past each edge if it grows from
        // the centre, so the top at 196 less the 5-point gap gives 191.
        QTest::newRow("bottom, enlarged to 48") << "Bottom Center"
                                                << "Enlarge" << 191.0;
        QTest::newRow("bottom, no effect") << "Bottom Center"
                                           << "None" << 195.0;
        // Move Up lifts the top from 200 to 192.5, and the gap puts the label's bottom at 187.5.
        QTest::newRow("bottom, moved up 7.5") << "Bottom Center"
                                              << "Move Up" << 187.5;
        // A Right dock expects the label above the icon at 191, as a bottom dock does.
        QTest::newRow("right, enlarged") << "Right"
                                         << "Enlarge" << 191.0;
        // In a top dock the bottom 240 grows to 244 and the gap gives 249; Move Down gives 247.5
        // plus 5, which is 252.5.
        QTest::newRow("top, enlarged") << "Top Left"
                                       << "Enlarge" << 249.0;
        QTest::newRow("top, moved down 7.5") << "Top Left"
                                             << "Move Down" << 252.5;
    }

    void labelPlacement()
    {
        QFETCH(QString, position);
        QFETCH(QString, animation);
        QFETCH(double, edge);

        Fixture fixture;
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        TestIcon icon(fixture.services());
        icon.setSelectedAnimation(HoverAnimations::played(animation));
        icon.updateIconScreenRect(QRectF(100, 200, 40, 40));
        icon.handleHover(true);
        // 60 ms passes the rest that holds the label back at 40 ms in the test above, so the
        // overlay window is visible here.
        fixture.scheduler.advance(60ms);
        QVERIFY(fixture.overlay.overlayWindow()->isVisible());
        const QRect window = fixture.overlay.overlayWindow()->geometry();
        // The outline is in window coordinates, so it is moved by the window's top-left to compare
        // it with screen positions.
        const QRectF label
            = fixture.overlay.overlayWindow()->labelOutline().boundingRect().translated(window.topLeft());
        const double labelEdge = position.startsWith(u"Top") ? label.top() : label.bottom();
        // 1.5 points of tolerance allow for rounding, including on a screen at scale 2.
        QVERIFY2(std::abs(labelEdge - edge) <= 1.5, qPrintable(QString::number(labelEdge)));
        // The label is centred across the icon, whose centre is at x 100 + 40 / 2 = 120.
        QVERIFY2(std::abs(label.center().x() - 120) <= 1.5, qPrintable(QString::number(label.center().x())));
    }

    // A menu opens beside the dock across from its icon, whole on the screen,
    // away from the pointer: a hand that moves while the button is still down
    // must not pick an entry or close it. A dock at the screen's foot opens it
    // above, at the head below, at a side towards the middle.
    void contextMenuOpensBesideTheDock_data()
    {
        QTest::addColumn<QString>("position");
        // dock is the window's screen rectangle, and iconOffset is the icon's position along it:
        // 180 puts the 40-point icon in the middle of 400 and 360 puts it at the far end.
        QTest::addColumn<QRect>("dock");
        QTest::addColumn<int>("iconOffset");
        QTest::newRow("bottom") << "Bottom Center" << QRect(200, 534, 400, 66) << 180;
        QTest::newRow("bottom, icon at the end") << "Bottom Right" << QRect(400, 534, 400, 66) << 360;
        QTest::newRow("top") << "Top Center" << QRect(200, 0, 400, 66) << 180;
        QTest::newRow("left") << "Left" << QRect(0, 100, 66, 400) << 180;
        QTest::newRow("right") << "Right" << QRect(734, 100, 66, 400) << 360;
    }
    void contextMenuOpensBesideTheDock()
    {
        QFETCH(QString, position);
        QFETCH(QRect, dock);
        QFETCH(int, iconOffset);
        Fixture fixture;
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        const bool vertical = position == QLatin1String("Left") || position == QLatin1String("Right");
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(dock);
        auto *icon = new TestIcon(fixture.services(), &window);
        icon->setVerticalMode(vertical);
        icon->setIconSize(40);
        // Offset 13 across the 66-point dock centres the icon, since 13 + 40 + 13 = 66.
        icon->setGeometry(vertical ? QRect(13, iconOffset, 40, 40) : QRect(iconOffset, 13, 40, 40));
        // The factory parents the menu to the widget it is given, so findChild on the icon can
        // reach it below.
        icon->setContextMenuFactory([](QWidget *parent) {
            auto *menu = new QMenu(parent);
            menu->addAction(QStringLiteral("Remove Trash Can from Dock"));
            menu->addAction(QStringLiteral("Empty Trash"));
            return menu;
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The pointer is the icon's centre in screen coordinates; the menu must not cover it, so a
        // held button released where it was pressed lands on no entry.
        const QPoint pointer = icon->mapToGlobal(QPoint(20, 20));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), pointer);
        QApplication::sendEvent(icon, &event);
        QMenu *menu = icon->findChild<QMenu *>();
        QVERIFY(menu);
        // QTRY_VERIFY polls, since the menu may become visible only after events are handled.
        QTRY_VERIFY(menu->isVisible());
        const QRect frame = menu->geometry();
        const QRect screen = window.screen()->availableGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QDebug::toString(frame)));
        QVERIFY(!frame.contains(pointer));
        QVERIFY(!frame.intersects(window.geometry()));
        if (position.startsWith(QLatin1String("Bottom")))
            QVERIFY(frame.bottom() < dock.top());
        else if (position.startsWith(QLatin1String("Top")))
            QVERIFY(frame.top() > dock.bottom());
        else if (position == QLatin1String("Left"))
            QVERIFY(frame.left() > dock.right());
        else
            QVERIFY(frame.right() < dock.left());
        // Centred on the icon where the screen leaves room for it.
        if (vertical)
            QVERIFY(std::abs(frame.center().y() - pointer.y()) <= 2 || frame.top() == screen.top()
                || frame.bottom() == screen.bottom());
        else
            QVERIFY(std::abs(frame.center().x() - pointer.x()) <= 2 || frame.right() == screen.right());
        // Closes the popup before the window, the icon and the menu under it are destroyed at the
        // end of the scope.
        menu->close();
    }

    // The factory is called with the icon itself as the parent, and the menu it returns is the one
    // that is shown.
    void contextMenuComesFromTheFactory()
    {
        Fixture fixture;
        TestIcon icon(fixture.services());
        QWidget *askedFor = nullptr;
        icon.setContextMenuFactory([&](QWidget *parent) {
            askedFor = parent;
            return new QMenu(parent);
        });
        icon.show();
        // Both the local point and its global mapping come from the same spot (5, 5), so the event
        // matches a right click at that place.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), icon.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&icon, &event);
        QCOMPARE(askedFor, &icon);
        QMenu *menu = icon.findChild<QMenu *>();
        QVERIFY(menu && menu->isVisible());
        menu->close();
    }
};

VANTREL_TEST(DockIconViewTest)
#include "DockIconViewTest.moc"
