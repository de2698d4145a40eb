#include "dock/DockWindowServices.h"
#include "dock/view/DockView.h"
#include "dock/window/DockWindow.h"
#include "items/SettingsKeys.h"
#include "platform/time/Scheduler.h"
#include "platform/x11/X11Connection.h"
#include "support/SessionBackends.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QPainterPath>
#include <QRegion>
#include <QTest>

#include <cstdlib>

namespace {

constexpr int blurTimeoutMs = 30'000;

// The blur region the window asks the compositor for, as the server holds it;
// nothing when the property is not set.
std::optional<QRegion> blurRegion(const QWidget &window)
{
    X11Connection *x11 = X11Connection::shared();
    const xcb_atom_t property = x11->atom("_KDE_NET_WM_BLUR_BEHIND_REGION");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        x11->connection(),
        xcb_get_property(x11->connection(), 0, quint32(window.winId()), property, XCB_ATOM_CARDINAL, 0, 1 << 16),
        nullptr);
    std::optional<QRegion> region;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_CARDINAL) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        region.emplace();
        for (int i = 0; i + 3 < xcb_get_property_value_length(reply) / 4; i += 4)
            *region += QRect(int(data[i]), int(data[i + 1]), int(data[i + 2]), int(data[i + 3]));
    }
    std::free(reply);
    return region;
}

// Whether the region is the outline's pixels inside the window: its rows and
// columns those of the outline, its rounded corners left out.
bool followsOutline(const std::optional<QRegion> &region, const QPainterPath &outline, const QWidget &window)
{
    const QRect bounds = outline.boundingRect().toAlignedRect() & QRect(QPoint(0, 0), window.size());
    return region && !bounds.isEmpty() && region->boundingRect() == bounds && region->contains(bounds.center())
        && !region->contains(bounds.topLeft());
}

} // namespace

// The dock window on a real X server asks the compositor to blur behind its
// rounded outline while the background blends, and not otherwise.
class DockBlurX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!X11Connection::shared())
            QSKIP("no X display");
    }

    void blurFollowsTheOutlineAndTheSetting()
    {
        TemporaryDefaults defaults;
        Setting<qint64>(Keys::customDockCornerRadiusWhole, defaults).setValue(16);
        QtScheduler scheduler;
        FakeWorkspace workspace;
        DockWindowServices dockServices(defaults, scheduler, workspace);
        DockWindow window(DisplayInfo{QStringLiteral("test"), QRectF(0, 0, 1440, 900)}, FloatingWindow::none(),
                          *sessionBackends().blurBehind, dockServices.services(), nullptr);
        window.setDockFrame(QRectF(200, 50, 500, 70));
        window.orderIn();
        QVERIFY(QTest::qWaitForWindowExposed(&window, blurTimeoutMs));
        QTRY_VERIFY_WITH_TIMEOUT(followsOutline(blurRegion(window), window.content()->dockOutline(), window), blurTimeoutMs);

        // A window a pixel thinner than the dock, as its frame is rounded: the
        // outline reaches half a pixel past the window's top and bottom rows,
        // which the region stops at.
        window.setDockFrame(QRectF(200, 50, 500, 65));
        QTRY_COMPARE_WITH_TIMEOUT(window.height(), 65, blurTimeoutMs);
        QVERIFY(window.content()->dockOutline().boundingRect().top() < 0);
        QTRY_VERIFY_WITH_TIMEOUT(followsOutline(blurRegion(window), window.content()->dockOutline(), window), blurTimeoutMs);
        QCOMPARE(blurRegion(window)->boundingRect(), QRect(0, 0, 500, 65));

        window.setDockFrame(QRectF(200, 50, 800, 90));
        QTRY_COMPARE_WITH_TIMEOUT(window.content()->dockOutline().boundingRect().toAlignedRect().width() > 600, true,
                                  blurTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(followsOutline(blurRegion(window), window.content()->dockOutline(), window), blurTimeoutMs);

        Setting<bool>(Keys::customDockBlendBackground, defaults).setValue(false);
        QTRY_COMPARE_WITH_TIMEOUT(blurRegion(window), std::optional<QRegion>(), blurTimeoutMs);
        Setting<bool>(Keys::customDockBlendBackground, defaults).setValue(true);
        QTRY_VERIFY_WITH_TIMEOUT(followsOutline(blurRegion(window), window.content()->dockOutline(), window), blurTimeoutMs);
    }
};

VANTREL_TEST(DockBlurX11Test)
#include "DockBlurX11Test.moc"
