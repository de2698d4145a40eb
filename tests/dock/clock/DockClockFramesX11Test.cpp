#include "DockViewFixture.h"

#include "dock/clock/AnalogClockView.h"
#include "dock/clock/DockClock.h"
#include "dock/view/DockView.h"
#include "items/SettingsKeys.h"
#include "platform/look/Appearance.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11WindowPictures.h"
#include "support/PaintEvents.h"
#include "support/TestRegistry.h"
#include "support/X11WindowContent.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <optional>

using namespace std::chrono_literals;

// Whether two pixels differ by no more than the rounding of Qt's blending,
// which takes other paths for other clips.
bool alike(QRgb a, QRgb b)
{
    return std::abs(qAlpha(a) - qAlpha(b)) <= 1 && std::abs(qRed(a) - qRed(b)) <= 1
        && std::abs(qGreen(a) - qGreen(b)) <= 1 && std::abs(qBlue(a) - qBlue(b)) <= 1;
}

// Shows `view` as a dock 600 wide; whether it came on screen.
bool showDock(QWidget &view)
{
    view.resize(600, 66);
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

bool hasAlphaChannel(const QWidget &window)
{
    const QPaintDevice *device = window.backingStore()->paintDevice();
    return device->devType() == QInternal::Image && static_cast<const QImage *>(device)->hasAlphaChannel();
}

// The clocks' frames put straight on screen where `direct`, else through Qt's repaints.
struct FramePath {
    explicit FramePath(bool direct)
    {
        if (direct)
            pictures.emplace();
    }

    DockViewServices services(DockViewFixture &fixture)
    {
        DockViewServices services = fixture.services(true);
        services.windowPictures = pictures ? &*pictures : nullptr;
        return services;
    }

    std::optional<X11WindowPictures> pictures;
};

// The clocks' frames on a real X display, straight on screen and through
// Qt's repaints, in translucent and opaque looks.
class DockClockFramesX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!X11Connection::shared())
            QSKIP("no X display");
    }

    void clockFramesShowTheBackgroundAsPaintedAfresh_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::addColumn<bool>("blend");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("border");
        for (const bool direct : { true, false }) {
            const char *path = direct ? "direct" : "through Qt";
            QTest::addRow("opaque colour, %s", path) << direct << false << false << 1.0 << false;
            QTest::addRow("translucent colour, %s", path) << direct << false << false << 0.4 << true;
            QTest::addRow("blurred, light, %s", path) << direct << true << false << 1.0 << true;
            QTest::addRow("blurred, dark, translucent, %s", path) << direct << true << true << 0.6 << false;
        }
    }

    // A frame of the analogue clock repaints a small box of the dock. Where the clock leaves its square clear
    // (the corners round its face) the box shows the background exactly as
    // a new dock paints it, in each look and after the look changed.
    void clockFramesShowTheBackgroundAsPaintedAfresh()
    {
        QFETCH(bool, direct);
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
        Appearance::setOverride(dark);
        const auto followDesktop = qScopeGuard([] { Appearance::setOverride(std::nullopt); });
        FramePath frames(direct);
        DockView view(frames.services(fixture), fixture.items(true), {}, std::make_unique<ClockParts>());
        QVERIFY(showDock(view));
        if (!hasAlphaChannel(view))
            QSKIP("The window has no alpha channel here.");
        const auto *clock = view.findChild<AnalogClockView *>();
        QVERIFY(clock);
        const QRect square(clock->mapTo(&view, QPoint(0, 0)), clock->size());

        const auto framesMatchAFreshDock = [&] {
            QCoreApplication::processEvents();
            // What the frames do not repaint keeps a colour the dock never shows.
            auto *window = static_cast<QImage *>(view.backingStore()->paintDevice());
            constexpr QRgb untouched = 0xffff00ff;
            window->fill(untouched);
            for (int frame = 0; frame < 60; ++frame) {
                fixture.scheduler.advance(AnalogClockView::frameInterval);
                QCoreApplication::processEvents();
            }
            DockView fresh(fixture.services(), fixture.items());
            fresh.resize(view.size());
            QImage expected(view.size(), QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::transparent);
            fresh.render(&expected, {}, {}, QWidget::DrawWindowBackground);
            int compared = 0;
            for (int y = square.top(); y <= square.bottom(); ++y) {
                for (int x = square.left(); x <= square.right(); ++x) {
                    const QPointF fromCentre = QPointF(x + 0.5, y + 0.5) - QRectF(square).center();
                    if (std::hypot(fromCentre.x(), fromCentre.y()) < square.width() / 2.0 + 1
                        || window->pixel(x, y) == untouched)
                        continue;
                    ++compared;
                    if (window->pixel(x, y) != expected.pixel(x, y))
                        return QStringLiteral("%1, %2: %3 instead of %4")
                            .arg(x)
                            .arg(y)
                            .arg(window->pixel(x, y), 8, 16)
                            .arg(expected.pixel(x, y), 8, 16);
                }
            }
            return compared > 0 ? QString() : QStringLiteral("no frame repainted a corner");
        };
        QString mismatch = framesMatchAFreshDock();
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        fixture.defaults.setValue(Keys::customDockBackgroundColor.key(), QStringLiteral("#a05030"));
        fixture.defaults.setValue(Keys::customDockOpacity.key(), opacity / 2);
        Appearance::setOverride(!dark);
        mismatch = framesMatchAFreshDock();
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void framesShowWhatQtPaints_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QString>("over");
        for (const bool direct : { true, false }) {
            const char *path = direct ? "direct" : "through Qt";
            QTest::addRow("nothing over the clock, %s", path) << direct << QString();
            QTest::addRow("a widget stacked over it, %s", path) << direct << QStringLiteral("widget");
        }
    }

    // Each frame repaints the dock in the square of the hands that moved and
    // shows what Qt's repaint of the whole clock shows, after the look
    // beneath changed too, and with a widget drawn over the clock. Put
    // straight on screen, it is there before the event loop turns.
    void framesShowWhatQtPaints()
    {
        QFETCH(bool, direct);
        QFETCH(QString, over);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockClockStyle.key(), QStringLiteral("analog"));
        fixture.defaults.setValue(Keys::customDockBackgroundColor.key(), QStringLiteral("#3050a0"));
        fixture.defaults.setValue(Keys::customDockOpacity.key(), 0.6);
        FramePath frames(direct);
        DockView view(frames.services(fixture), fixture.items(true), {}, std::make_unique<ClockParts>());
        QVERIFY(showDock(view));
        if (!hasAlphaChannel(view))
            QSKIP("The window has no alpha channel here.");
        auto *clock = view.findChild<AnalogClockView *>();
        QVERIFY(clock);
        if (over == QLatin1String("widget")) {
            auto *cover = new QWidget(clock->parentWidget());
            cover->setAutoFillBackground(true);
            cover->setPalette(QPalette(Qt::darkGreen));
            cover->setGeometry(QRect(clock->geometry().center(), QSize(40, 40)));
            cover->show();
        }
        const QRect square(clock->mapTo(&view, QPoint(0, 0)), clock->size());
        PaintEvents painted(&view);

        // Each frame, then Qt's repaint of the clock's square with the hands
        // where that frame drew them: short of one corner pixel, else it
        // shows them where they stand now.
        const auto framesShowWhatQtPaints = [&](int frames) {
            QCoreApplication::processEvents();
            const auto *window = static_cast<const QImage *>(view.backingStore()->paintDevice());
            for (int frame = 0; frame < frames; ++frame) {
                painted.count = 0;
                fixture.scheduler.advance(AnalogClockView::frameInterval);
                if (direct && windowOnServer(view, square) != window->copy(square))
                    return QStringLiteral("frame %1 is not on screen at once").arg(frame);
                QCoreApplication::processEvents();
                if (painted.count == 0)
                    return QStringLiteral("frame %1 painted nothing").arg(frame);
                const QImage framed = window->copy();
                view.repaint(QRegion(square) - QRect(square.topLeft(), QSize(1, 1)));
                for (int y = square.top(); y <= square.bottom(); ++y) {
                    for (int x = square.left(); x <= square.right(); ++x) {
                        if (!alike(framed.pixel(x, y), window->pixel(x, y)))
                            return QStringLiteral("frame %1 at %2, %3: %4 instead of %5")
                                .arg(frame)
                                .arg(x)
                                .arg(y)
                                .arg(framed.pixel(x, y), 8, 16)
                                .arg(window->pixel(x, y), 8, 16);
                    }
                }
            }
            return QString();
        };
        // The hour and minute hands stay where they are for the first seconds.
        QString mismatch = framesShowWhatQtPaints(2);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // Only beneath the clock: the face keeps its colours. The dock
        // repaints for the new look on its next turn, before the frames.
        painted.count = 0;
        fixture.defaults.setValue(Keys::customDockOpacity.key(), 0.9);
        QTRY_VERIFY(painted.count > 0);
        mismatch = framesShowWhatQtPaints(10);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void newMinuteRepaintsOnlyTheLabel_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::newRow("direct") << true;
        QTest::newRow("through Qt") << false;
    }

    // The digital label's new minute repaints the label's box of the dock
    // and no other part of the window: what else the window holds reaches
    // the server only when it changes.
    void newMinuteRepaintsOnlyTheLabel()
    {
        QFETCH(bool, direct);
        DockViewFixture fixture;
        FramePath frames(direct);
        DockView view(frames.services(fixture), fixture.items(true), {}, std::make_unique<ClockParts>());
        QVERIFY(showDock(view));
        const auto *clock = view.findChild<DockClock *>();
        QVERIFY(clock && clock->showsDigitalLabel());
        // The first tick sets the label's text for the settings.
        fixture.scheduler.advance(1s);
        QCoreApplication::processEvents();
        const QString before = clock->currentDateTime();
        const QRect box(clock->mapTo(&view, QPoint(0, 0)), clock->size());

        auto *window = static_cast<QImage *>(view.backingStore()->paintDevice());
        constexpr QRgb untouched = 0xffff00ff;
        window->fill(untouched);
        for (int second = 0; second < 60; ++second) {
            fixture.scheduler.advance(1s);
            QCoreApplication::processEvents();
        }
        QVERIFY(clock->currentDateTime() != before);
        QCOMPARE(QRect(clock->mapTo(&view, QPoint(0, 0)), clock->size()), box);
        const qreal ratio = window->devicePixelRatio();
        const QRect pixels(box.topLeft() * ratio, box.size() * ratio);
        bool repainted = false;
        for (int y = 0; y < window->height(); ++y) {
            for (int x = 0; x < window->width(); ++x) {
                const bool touched = window->pixel(x, y) != untouched;
                QVERIFY2(!touched || pixels.contains(x, y), qPrintable(QStringLiteral("%1, %2 outside %3, %4 %5x%6")
                    .arg(x).arg(y).arg(pixels.x()).arg(pixels.y()).arg(pixels.width()).arg(pixels.height())));
                repainted = repainted || touched;
            }
        }
        QVERIFY(repainted);
    }
};

VANTREL_TEST(DockClockFramesX11Test)
#include "DockClockFramesX11Test.moc"
