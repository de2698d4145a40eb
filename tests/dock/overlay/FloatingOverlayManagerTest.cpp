/*
 * Tests FloatingOverlayManager, which shows hover labels in a single HoverLabelWindow and moves
 * them through the Hidden, FadingIn and Shown states on a FakeScheduler, and HoverLabelWindow,
 * which draws each label and gives its outline. The tests cover the first show before the window
 * exists, the timeline of shows and hides, that each show draws its own text and shadow, and that
 * a hidden label's window stays mapped for a second before it is unmapped. They also check that
 * drawn pixels match the outline, that a label lands whole on the display holding its point, and
 * that the window never takes input. Most tests advance the scheduler by zero before the first
 * show.
 */
#include "dock/overlay/FloatingOverlayManager.h"
#include "dock/overlay/HoverLabelWindow.h"
#include "support/FakeScheduler.h"
#include "support/TestRegistry.h"

#include <QImage>
#include <QRegion>
#include <QTest>

using namespace std::chrono_literals;
using State = FloatingOverlayManager::LabelState;

namespace {

// Counts the events of one type a widget receives.
class EventCounter : public QObject {
public:
    // Parented to the widget, so it is deleted with it, and installed as that widget's event
    // filter.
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
        // Never consumes the event, so counting leaves the widget's own handling unchanged.
        return false;
    }

private:
    QEvent::Type m_type;
    // Points at the caller's counter, which must outlive this filter.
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
        overlay.hideOverlay();
        overlay.showHoverLabel({QStringLiteral("Mail")}, 100, 100, 2.5, false);
        // The first show, made before any window exists, leaves the label hidden; once
        // overlayWindow() returns a window, the same show fades in.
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
        // Rows: still fading at 50 ms, shown by 200 ms, gone by itself at 2500 ms, gone after a
        // hide.
        QTest::newRow("fading in") << QStringList{"0 show A"} << 50 << State::FadingIn << "A";
        QTest::newRow("shown") << QStringList{"0 show A"} << 200 << State::Shown << "A";
        QTest::newRow("hides itself after 2.5 s") << QStringList{"0 show A"} << 2500 << State::Hidden << "";
        QTest::newRow("hide") << QStringList{"0 show A", "500 hide"} << 600 << State::Hidden << "";
        // A hide during the fade-in is not undone when the fade would have ended.
        QTest::newRow("hide during the fade-in stays hidden") << QStringList{"0 show A", "50 hide"} << 5000 << State::Hidden << "";
        QTest::newRow("next show replaces") << QStringList{"0 show A", "1000 show B"} << 1200 << State::Shown << "B";
        // B at 2000 ms restarts the 2.5 s auto hide, so at 4000 ms, 2 s after B but 4 s after A,
        // it is still shown.
        QTest::newRow("next show restarts the auto hide") << QStringList{"0 show A", "2000 show B"} << 4000 << State::Shown << "B";
        // A point far off the main screen still reaches Shown, but with no visible label, which
        // compares as empty text.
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
            // Advances by the gap since the previous event, so event times in the rows are
            // absolute.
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
        // No visible label compares as an empty text.
        QCOMPARE(overlay.visibleLabel() ? overlay.visibleLabel()->text : QString(), text);
    }

    // Label pictures are kept for the fades of later shows; each show still
    // draws its own label.
    void eachShowDrawsItsOwnLabel()
    {
        HoverLabelWindow window;
        // Presents a label, sets its appearance to 1, the end of the fade, and renders the window
        // into a transparent image.
        const auto shown = [&window](const QString &text, double shadowOpacity) {
            window.present(HoverLabel { text, shadowOpacity }, QPointF(200, 200), QRect(), false);
            window.setAppearance(1);
            QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            window.render(&image);
            return image;
        };
        const QImage files = shown(QStringLiteral("Files"), 0.4);
        // A different text, or the same text with another shadow opacity, gives a different
        // picture, while the same inputs give the same picture, so a kept picture is never reused
        // for another label.
        QVERIFY(shown(QStringLiteral("Notes"), 0.4) != files);
        QVERIFY(shown(QStringLiteral("Files"), 0.15) != files);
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
        // overlayWindow returns a const pointer; the const is dropped only to attach the counter.
        HoverLabelWindow *window = const_cast<HoverLabelWindow *>(overlay.overlayWindow());
        int unmaps = 0;
        // Each Hide event the window receives counts as one unmap.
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
        // Right after the hide the window, still mapped, renders fully transparent.
        QCOMPARE(picture(), clear);
        QVERIFY(!overlay.visibleLabel());
        scheduler.advance(50ms);
        // B, shown 50 ms later at a nearby point, reuses the mapped window without an unmap.
        overlay.showHoverLabel({ QStringLiteral("B") }, 260, 200, 2.5, false);
        scheduler.advance(200ms);
        QCOMPARE(overlay.visibleLabel()->text, QStringLiteral("B"));
        QVERIFY(picture() != clear);
        QCOMPARE(unmaps, 0);

        overlay.hideOverlay();
        // After a hide the window lingers exactly 1 s: still visible at 999 ms, unmapped at 1000
        // ms.
        scheduler.advance(999ms);
        QVERIFY(window->isVisible());
        scheduler.advance(1ms);
        QVERIFY(!window->isVisible());

        // With the last argument true, the hide unmaps the window at once.
        overlay.showHoverLabel({ QStringLiteral("C") }, 200, 200, 2.5, true);
        overlay.hideOverlay();
        QVERIFY(!window->isVisible());
    }

    void labelOutlineIsWhereTheLabelIsDrawn_data()
    {
        // The value given to setAppearance; 0.5 is half way through the slide.
        QTest::addColumn<double>("progress");
        QTest::newRow("in place") << 1.0;
        QTest::newRow("half way through the slide") << 0.5;
    }

    // Where no compositor runs the window is cut to the label's outline:
    // what lies inside is the label, drawn, and it follows the slide.
    void labelOutlineIsWhereTheLabelIsDrawn()
    {
        QFETCH(double, progress);
        HoverLabelWindow window;
        window.present(HoverLabel { QStringLiteral("Calendar"), 0.0 }, QPointF(300, 300), QRect(), false);
        window.setAppearance(progress);
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        window.render(&image);
        // The outline as a region on whole pixels.
        const QRegion outline(window.labelOutline().toFillPolygon().toPolygon());
        // within keeps the pixels whose neighbours up to two away are all inside, and around adds
        // those neighbours; the band between them is not checked.
        QRegion within = outline;
        QRegion around = outline;
        // Two pixels either way: the antialiased edge, and the mask's polygon on whole pixels.
        for (const QPoint step : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1), QPoint(2, 0),
                                   QPoint(-2, 0), QPoint(0, 2), QPoint(0, -2), QPoint(1, 1), QPoint(-1, -1),
                                   QPoint(1, -1), QPoint(-1, 1) }) {
            within &= outline.translated(step);
            around |= outline.translated(step);
        }
        // Alpha runs to 255, so inside pixels must reach 100 when in place and 50 half way through
        // the slide.
        const int drawn = int(100 * progress);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                if (within.contains(QPoint(x, y)))
                    QVERIFY2(alpha >= drawn, qPrintable(QStringLiteral("(%1, %2) inside is clear").arg(x).arg(y)));
                else if (!around.contains(QPoint(x, y)))
                    QVERIFY2(alpha == 0, qPrintable(QStringLiteral("(%1, %2) outside is drawn").arg(x).arg(y)));
            }
        }
    }

    // Each dock window's icons show their label on that window's display,
    // the label itself kept whole on it.
    void labelShowsOnTheDisplayOfItsDock_data()
    {
        // Two displays side by side, 1440 by 900 at the origin and 1280 by 800 to its right; rows
        // put the point deep inside each, next to their shared edge from either side, 5 pixels
        // above the second's bottom, and off both.
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<QRect>("display");
        const QRect first(0, 0, 1440, 900);
        const QRect second(1440, 0, 1280, 800);
        QTest::newRow("first display") << QPointF(700, 840) << first;
        QTest::newRow("second display") << QPointF(2080, 740) << second;
        QTest::newRow("second display, by its inner edge") << QPointF(1460, 400) << second;
        QTest::newRow("first display, by its inner edge") << QPointF(1430, 400) << first;
        QTest::newRow("second display, by its bottom edge") << QPointF(2080, 795) << second;
        QTest::newRow("off every display") << QPointF(-50000, 200) << QRect();
    }

    void labelShowsOnTheDisplayOfItsDock()
    {
        QFETCH(QPointF, centre);
        QFETCH(QRect, display);
        FakeScheduler scheduler;
        // The third argument supplies the display rectangles used to place the label.
        FloatingOverlayManager overlay(scheduler, false, [] {
            return QList<QRect> { QRect(0, 0, 1440, 900), QRect(1440, 0, 1280, 800) };
        });
        scheduler.advance(0ms);
        overlay.showHoverLabel({ QStringLiteral("Calendar") }, centre.x(), centre.y(), 2.5, false);
        scheduler.advance(200ms);
        const HoverLabelWindow *window = overlay.overlayWindow();
        // Off every display the window is not shown, and nothing more is checked.
        QCOMPARE(window->isVisible(), display.isValid());
        if (!display.isValid())
            return;
        // The label's outline box in global coordinates, offset by the window's position.
        const QRectF label = window->labelOutline().boundingRect().translated(window->pos());
        QVERIFY2(QRectF(display).contains(label), qPrintable(QDebug::toString(label)));
        // Even when moved to fit, the label stays within one label width of the point across.
        QVERIFY(std::abs(label.center().x() - centre.x()) < label.width());
    }

    void windowNeverTakesThePointer()
    {
        FakeScheduler scheduler;
        FloatingOverlayManager overlay(scheduler, false);
        scheduler.advance(0ms);
        overlay.showHoverLabel({QStringLiteral("A")}, 200, 200, 2.5, false);
        // Both the widget attribute and the window flags are set, so neither Qt nor the window
        // system routes pointer input or focus to the window.
        QVERIFY(overlay.overlayWindow()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(overlay.overlayWindow()->windowFlags().testFlag(Qt::WindowTransparentForInput));
        QVERIFY(overlay.overlayWindow()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    }
};

VANTREL_TEST(FloatingOverlayManagerTest)
#include "FloatingOverlayManagerTest.moc"
