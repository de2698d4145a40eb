#include "PageFixture.h"

#include "custom_settings/CustomDockView.h"
#include "custom_settings/Custom_MainContent.h"
#include "kit/popovers/PopoverHost.h"
#include "native/DockSettings.h"
#include "platform/look/Palette.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Pixels of `a` and `b` that differ by more than a little, in a thousandth of all.
int differingPerMille(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1000;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 24)
                ++differing;
        }
    }
    return differing * 1000 / (a.width() * a.height());
}

} // namespace

// The pane's dropdown lists on a real X server with a window manager and a
// compositor (Xvfb 1440 × 900), as the screen shows them.
class DropdownListsX11Test : public QObject {
    Q_OBJECT
private slots:
    // Scrolled with the wheel, a long list shows its rows once, at their
    // size, in its rounded box: what the screen shows is the list itself.
    void scrolledListIsDrawnOnce()
    {
        PageFixture fixture;
        DockSettings settings(fixture.shell);
        QWidget card;
        card.setAutoFillBackground(true);
        QPalette background = card.palette();
        background.setColor(QPalette::Window, Palette::color(QStringLiteral("NewBackgroundLighter")));
        card.setPalette(background);
        auto *view = new CustomDockView(settings, fixture.services(), CustomTab::interactions, &card);
        auto *host = new PopoverHost(fixture.popover, &card);
        card.setGeometry(200, 100, 900, 720);
        view->setGeometry(card.rect());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        finishBackgroundWork();

        for (CollapsibleSection *section : view->findChildren<CollapsibleSection *>()) {
            if (!section->isExpanded())
                static_cast<QAbstractButton *>(section->header())->click();
        }
        Rendering::settleAnimations(view);
        QCoreApplication::sendPostedEvents();
        auto *button = control<DropdownButton>(view, "Icon Hover Animation");
        auto *pane = view->findChild<QScrollArea *>();
        pane->ensureWidgetVisible(button, 0, 200);
        QTRY_VERIFY_WITH_TIMEOUT(
            pane->viewport()->rect().contains(QRect(button->mapTo(pane->viewport(), QPoint()), button->size())), 10000);
        button->click();
        auto *area = qobject_cast<QScrollArea *>(fixture.popover.content());
        QVERIFY(area);
        QTRY_COMPARE(host->drawnScale(), 1.0);
        QWidget *viewport = area->viewport();
        for (int turn = 0; turn < 3; ++turn) {
            const QPointF at = viewport->rect().center();
            QWheelEvent wheel(
                at, viewport->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        QVERIFY(area->verticalScrollBar()->value() > 0);

        // The inside of the box, clear of its rounded corners and border, once
        // the scrolled list has been painted and has reached the screen.
        const QRect inside = area->rect().adjusted(10, 10, -10, -10);
        QImage expected;
        QImage shown;
        const auto screenShowsList = [&] {
            expected = area->grab(inside).toImage().convertToFormat(QImage::Format_RGB32);
            const QPoint onScreen = area->mapToGlobal(inside.topLeft());
            shown = QGuiApplication::primaryScreen()
                        ->grabWindow(0, onScreen.x(), onScreen.y(), inside.width(), inside.height())
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
            return differingPerMille(shown, expected) <= 10;
        };
        const bool listShown = QTest::qWaitFor(screenShowsList, 10000);
        QImage window = QGuiApplication::primaryScreen()
                            ->grabWindow(0, card.x(), card.y(), card.width(), card.height())
                            .toImage();
        window.save(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders/x11-list-scrolled.png"));
        QVERIFY2(listShown,
            qPrintable(
                QStringLiteral("%1 ‰ of the box differs from the list").arg(differingPerMille(shown, expected))));
    }
};

VANTREL_TEST(DropdownListsX11Test)
#include "DropdownListsX11Test.moc"
