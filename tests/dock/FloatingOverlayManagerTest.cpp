/*
 * Checks the hover-label overlay on fake time: FloatingOverlayManager's label states through
 * shows, hides and its own auto hide, how its HoverLabelWindow draws each label, how long that
 * window stays mapped after a hide, and that it never takes the pointer. Each test makes its own
 * FakeScheduler and manager and reaches each checked moment only by advancing the scheduler, so
 * timings are exact to the millisecond.
 */
#include "dock/overlay/FloatingOverlayManager.h"
#include "dock/overlay/HoverLabelWindow.h"
#include "support/FakeScheduler.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace std::chrono_literals;
using State = FloatingOverlayManager::LabelState;

namespace {

// Counts the events of one type a widget receives.
class EventCounter : public QObject {
public:
    // Parented to the widget, the counter is deleted with it; the int it counts into is held by
    // reference, so it must outlive the widget.
    EventCounter(QWidget *widget, QEvent::Type type, int &count)
        : QObject(widget)
        , m_type(type)
        , m_count(count)
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++m_count;
        // Returning false passes every event on, so counting never changes what the widget does.
        return false;
    }

private:
    QEvent::Type m_type;
    int &m_count;
};

} // namespace

class FloatingOverlayManagerTest : public QObject {
    Q_OBJECT
private slots:
    void showBeforeSetupShowsNothing()
    {
        FakeScheduler scheduler;
        FloatingOverlayManager overlay(scheduler, false);
        // On a manager whose scheduler was never advanced, the first show leaves the label hidden
        // though the window then exists; only the second identical show starts the fade-in.
        overlay.hideOverlay();
        overlay.showHoverLabel({QStringLiteral("Mail")}, 100, 100, 2.5, false);
        QCOMPARE(overlay.labelState(), State::Hidden);
        QVERIFY(overlay.overlayWindow());
        overlay.showHoverLabel({QStringLiteral("Mail")}, 100, 100, 2.5, false);
        QCOMPARE(overlay.labelState(), State::FadingIn);
    }

    // Each row: events at times (ms), then the state and text at the end.
    void labelStates_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("endAt");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("fading in") << QStringList{"0 show A"} << 50 << State::FadingIn << "A";
        QTest::newRow("shown") << QStringList{"0 show A"} << 200 << State::Shown << "A";
        // The 2.5 passed to each show is the auto-hide delay: at 2500 ms after the show the label
        // has hidden itself.
        QTest::newRow("hides itself after 2.5 s") << QStringList{"0 show A"} << 2500 << State::Hidden << "";
        QTest::newRow("hide") << QStringList{"0 show A", "500 hide"} << 600 << State::Hidden << "";
        QTest::newRow("hide during the fade-in stays hidden") << QStringList{"0 show A", "50 hide"} << 5000 << State::Hidden << "";
        QTest::newRow("next show replaces") << QStringList{"0 show A", "1000 show B"} << 1200 << State::Shown << "B";
        // B is shown at 2000 ms, so at 4000 ms it has run 2000 of its 2500 ms and is still shown;
        // a timer kept from A's show would have hidden it at 2500.
        QTest::newRow("next show restarts the auto hide") << QStringList{"0 show A", "2000 show B"} << 4000 << State::Shown << "B";
        // An x of -50000 lies off the main screen: the label counts as shown, yet no visible label
        // text is reported.
        QTest::newRow("off the main screen") << QStringList{"0 far"} << 200 << State::Shown << "";
    }

    void labelStates()
    {
        QFETCH(QStringList, events);
        QFETCH(int, endAt);
        QFETCH(State, state);
        QFETCH(QString, text);

        FakeScheduler scheduler;
        FloatingOverlayManager overlay(scheduler, false);
        scheduler.advance(0ms);
        int now = 0;
        for (const QString &event : std::as_const(events)) {
            const QStringList parts = event.split(QLatin1Char(' '));
            // Event times are absolute, so the scheduler advances by the gap since the previous
            // event, e.g. 500 ms for "500 hide" after "0 show A".
            scheduler.advance(std::chrono::milliseconds(parts[0].toInt() - now));
            now = parts[0].toInt();
            if (parts[1] == QLatin1String("show"))
                overlay.showHoverLabel({parts[2]}, 200, 200, 2.5, false);
            else if (parts[1] == QLatin1String("far"))
                overlay.showHoverLabel({QStringLiteral("far")}, -50000, 200, 2.5, false);
            else
                overlay.hideOverlay();
        }
        scheduler.advance(std::chrono::milliseconds(endAt - now));
        QCOMPARE(overlay.labelState(), state);
        // A null visible label compares as an empty string, which the hidden rows expect.
        QCOMPARE(overlay.visibleLabel() ? overlay.visibleLabel()->text : QString(), text);
    }

    // Label pictures are kept for the fades of later shows; each show still
    // draws its own label.
    void eachShowDrawsItsOwnLabel()
    {
        HoverLabelWindow window;
        // Each show is rendered into a transparent image so whole pictures can be compared pixel
        // for pixel.
        const auto shown = [&window](const QString &text, double shadowOpacity) {
            window.present(HoverLabel { text, shadowOpacity }, QPointF(200, 200), false);
            window.setAppearance(1);
            QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            window.render(&image);
            return image;
        };
        const QImage files = shown(QStringLiteral("Files"), 0.4);
        QVERIFY(shown(QStringLiteral("Notes"), 0.4) != files);
        QVERIFY(shown(QStringLiteral("Files"), 0.15) != files);
        // The same text and shadow opacity give the same pixels again, while a change in either
        // gives other pixels, so a kept picture is never shown for another label.
        QCOMPARE(shown(QStringLiteral("Files"), 0.4), files);
    }

    // A hide clears the label at once; its window stays mapped for a label
    // that follows soon (the pointer moving along the dock) and is unmapped
    // at rest. A window that takes the pointer goes at once.
    void hiddenLabelsWindowLingersCleared()
    {
        FakeScheduler scheduler;
        FloatingOverlayManager overlay(scheduler, false);
        scheduler.advance(0ms);
        // The manager hands out the window as const; the test needs it mutable to install the
        // counter and render it.
        HoverLabelWindow *window = const_cast<HoverLabelWindow *>(overlay.overlayWindow());
        int unmaps = 0;
        EventCounter counter(window, QEvent::Hide, unmaps);
        const auto picture = [window] {
            QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            window->render(&image);
            return image;
        };
        overlay.showHoverLabel({ QStringLiteral("A") }, 200, 200, 2.5, false);
        scheduler.advance(200ms);
        overlay.hideOverlay();
        QImage clear(window->size(), QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        QCOMPARE(picture(), clear);
        QVERIFY(!overlay.visibleLabel());
        scheduler.advance(50ms);
        overlay.showHoverLabel({ QStringLiteral("B") }, 260, 200, 2.5, false);
        scheduler.advance(200ms);
        QCOMPARE(overlay.visibleLabel()->text, QStringLiteral("B"));
        QVERIFY(picture() != clear);
        // The 50 ms gap between hiding A and showing B did not unmap the window.
        QCOMPARE(unmaps, 0);

        overlay.hideOverlay();
        // The window stays mapped for 999 ms after the hide and is unmapped at the 1000th.
        scheduler.advance(999ms);
        QVERIFY(window->isVisible());
        scheduler.advance(1ms);
        QVERIFY(!window->isVisible());

        // With the last argument true, the following hide unmaps the window at once instead of
        // letting it linger.
        overlay.showHoverLabel({ QStringLiteral("C") }, 200, 200, 2.5, true);
        overlay.hideOverlay();
        QVERIFY(!window->isVisible());
    }

    void windowNeverTakesThePointer()
    {
        FakeScheduler scheduler;
        FloatingOverlayManager overlay(scheduler, false);
        scheduler.advance(0ms);
        overlay.showHoverLabel({QStringLiteral("A")}, 200, 200, 2.5, false);
        QVERIFY(overlay.overlayWindow()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(overlay.overlayWindow()->windowFlags().testFlag(Qt::WindowTransparentForInput));
        QVERIFY(overlay.overlayWindow()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    }
};

VANTREL_TEST(FloatingOverlayManagerTest)
#include "FloatingOverlayManagerTest.moc"
