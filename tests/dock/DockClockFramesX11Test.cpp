/*
 * Checks, on a real X display, that the analogue clock's periodic repaints leave the corners of
 * its square identical to a freshly painted dock background. Each data row sets blend, look,
 * opacity and border. The test shows a FloatingUI with the clock and overwrites its backing store
 * with a marker colour. It then advances the fake scheduler through sixty half-second ticks and
 * compares every repainted corner pixel with a second dock rendered offscreen. A second pass
 * changes colour, opacity and look on the same view, so the clock's kept background must follow
 * setting changes.
 */
#include "DockViewFixture.h"

#include "dock/AnalogClockView.h"
#include "dock/FloatingUI.h"
#include "items/SettingsKeys.h"
#include "platform/Appearance.h"
#include "platform/x11/X11Connection.h"
#include "support/TestRegistry.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QScopeGuard>
#include <QTest>

#include <cmath>

using namespace std::chrono_literals;

// The analogue clock's frames on a real X display, where they go straight
// to the dock's window, in translucent and opaque looks.
class DockClockFramesX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Skips every row of the class when there is no shared X connection.
        if (!X11Connection::shared())
            QSKIP("no X display");
    }

    void clockFramesShowTheBackgroundAsPaintedAfresh_data()
    {
        QTest::addColumn<bool>("blend");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("border");
        // The rows cover opaque and translucent plain colour and the blurred background in light
        // and dark, with the border on in some of them.
        QTest::newRow("opaque colour") << false << false << 1.0 << false;
        QTest::newRow("translucent colour") << false << false << 0.4 << true;
        QTest::newRow("blurred, light") << true << false << 1.0 << true;
        QTest::newRow("blurred, dark, translucent") << true << true << 0.6 << false;
    }

    // A frame of the analogue clock repaints a small box of the dock over
    // the background's kept picture. Where the clock leaves its square clear
    // (the corners round its face) the box shows the background exactly as
    // a new dock paints it, in each look and after the look changed.
    void clockFramesShowTheBackgroundAsPaintedAfresh()
    {
        QFETCH(bool, blend);
        QFETCH(bool, dark);
        QFETCH(double, opacity);
        QFETCH(bool, border);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockClockStyle.key(), QStringLiteral("analog"));
        fixture.defaults.setValue(Keys::customDockBlendBackground.key(), blend);
        fixture.defaults.setValue(Keys::customDockBackgroundColor.key(), QStringLiteral("#3050a0"));
        fixture.defaults.setValue(Keys::customDockOpacity.key(), opacity);
        fixture.defaults.setValue(Keys::customDockShowBorderAroundDock.key(), border);
        // The look override is global. The scope guard resets it to follow the desktop even when a
        // QVERIFY or QSKIP returns early.
        Appearance::setOverride(dark);
        const auto followDesktop = qScopeGuard([] { Appearance::setOverride(std::nullopt); });
        // This dock is built with services(true) and ClockExtras; the reference dock below uses
        // plain services() and DockExtras.
        FloatingUI view(fixture.services(true), std::make_unique<ClockExtras>());
        view.resize(600, 66);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPaintDevice *device = view.backingStore()->paintDevice();
        // Pixels are read straight from the backing store, which must be a QImage with an alpha
        // channel; otherwise the row is skipped.
        if (device->devType() != QInternal::Image || !static_cast<const QImage *>(device)->hasAlphaChannel())
            QSKIP("The window has no alpha channel here.");
        const auto *clock = view.findChild<AnalogClockView *>();
        QVERIFY(clock);
        // The clock's rectangle in the view's coordinates, which is the box each clock frame
        // repaints.
        const QRect square(clock->mapTo(&view, QPoint(0, 0)), clock->size());

        const auto framesMatchAFreshDock = [&] {
            QCoreApplication::processEvents();
            // What the frames do not repaint keeps a colour the dock never shows.
            auto *window = static_cast<QImage *>(view.backingStore()->paintDevice());
            constexpr QRgb untouched = 0xffff00ff;
            // The store is filled directly, without a repaint, so only pixels that later clock
            // frames draw lose the marker.
            window->fill(untouched);
            // Sixty ticks of 500 ms, with events processed after each one, give the clock repeated
            // chances to repaint its box.
            for (int frame = 0; frame < 60; ++frame) {
                fixture.scheduler.advance(500ms);
                QCoreApplication::processEvents();
            }
            FloatingUI fresh(fixture.services(), std::make_unique<DockExtras>());
            fresh.resize(view.size());
            QImage expected(view.size(), QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::transparent);
            // The flags name only DrawWindowBackground, not DrawChildren, so the reference holds
            // just the background, with no clock or icons, over transparent.
            fresh.render(&expected, {}, {}, QWidget::DrawWindowBackground);
            int compared = 0;
            for (int y = square.top(); y <= square.bottom(); ++y) {
                for (int x = square.left(); x <= square.right(); ++x) {
                    // Pixel centres are measured from the square's centre. Those closer than half
                    // the width plus one are on the face and skipped, as are pixels no frame
                    // touched; in a 50 px square, points within 26 px of the centre are skipped.
                    const QPointF fromCentre = QPointF(x + 0.5, y + 0.5) - QRectF(square).center();
                    if (std::hypot(fromCentre.x(), fromCentre.y()) < square.width() / 2.0 + 1
                        || window->pixel(x, y) == untouched)
                        continue;
                    ++compared;
                    // Stops at the first differing pixel and reports both colours as eight hex
                    // digits.
                    if (window->pixel(x, y) != expected.pixel(x, y))
                        return QStringLiteral("%1, %2: %3 instead of %4")
                            .arg(x)
                            .arg(y)
                            .arg(window->pixel(x, y), 8, 16)
                            .arg(expected.pixel(x, y), 8, 16);
                }
            }
            // Fails when no corner pixel was repainted, so a clock that never draws cannot pass.
            return compared > 0 ? QString() : QStringLiteral("no frame repainted a corner");
        };
        QString mismatch = framesMatchAFreshDock();
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // Second pass: a new colour, half the opacity and the opposite look, checked through the
        // same view rather than a new one.
        fixture.defaults.setValue(Keys::customDockBackgroundColor.key(), QStringLiteral("#a05030"));
        fixture.defaults.setValue(Keys::customDockOpacity.key(), opacity / 2);
        Appearance::setOverride(!dark);
        mismatch = framesMatchAFreshDock();
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

VANTREL_TEST(DockClockFramesX11Test)
#include "DockClockFramesX11Test.moc"
