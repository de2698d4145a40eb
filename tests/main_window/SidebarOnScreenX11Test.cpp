#include "MainWindowFixture.h"
#include "MainWindowTestSupport.h"
#include "kit/pages/CustomTab.h"
#include "main_window/BannerCard.h"
#include "main_window/BannerLayer.h"
#include "main_window/Sidebar.h"
#include "main_window/SidebarTabButton.h"
#include "support/TestRegistry.h"
#include "support/X11WindowContent.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

// The rows of the sidebar that show as selected, by position.
QList<int> selectedRows(const Sidebar &sidebar)
{
    QList<int> rows;
    for (int position = 0; position < sidebar.tabButtons().size(); ++position) {
        if (sidebar.tabButtons().at(position)->isSelected())
            rows.append(position);
    }
    return rows;
}

} // namespace

// The sidebar on screen shows the pane that is shown, always as one row,
// however the pane came to be shown.
class SidebarOnScreenX11Test : public QObject {
    Q_OBJECT
private slots:
    // The banner's card opens the Community Docks pane while the banner
    // rests over the window: the sidebar on screen marks that pane's row,
    // as the sidebar paints itself beneath the banner's dimming.
    void bannerCardSelectsItsPaneOnScreen()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        view.resize(900, 650);
        QVERIFY(showAndAwaitUpdateCheck(view));
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *transition = view.banner()->findChild<QVariantAnimation *>();
        QVERIFY(transition);
        QTRY_COMPARE_WITH_TIMEOUT(transition->state(), QAbstractAnimation::Stopped, 30'000);
        QCOMPARE(view.selectedCustomTab(), CustomTab::general);

        auto *card = view.banner()->findChild<BannerCard *>();
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QCOMPARE(view.selectedCustomTab(), CustomTab::communityDocks);
        const int communityRow = int(CustomTabs::allCases().indexOf(CustomTab::communityDocks));
        QCOMPARE(selectedRows(*view.sidebar()), QList<int>{communityRow});

        // Below the card and its shadow, the sidebar on screen is the sidebar
        // as it paints itself now, dimmed by the banner at rest.
        const QRect below = QRect(QPoint(0, 150), view.sidebar()->size()) & view.sidebar()->rect();
        const QRect onWindow = below.translated(view.sidebar()->mapTo(&view, QPoint()));
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QImage shown = windowOnServer(view, view.rect()).copy(onWindow);
                QImage expected = view.sidebar()->grab(below).toImage().convertToFormat(shown.format());
                QPainter(&expected).fillRect(expected.rect(), QColor::fromRgbF(0, 0, 0, 0.3f));
                return largestChannelDifference(shown, expected) <= 2;
            }(),
            10'000);
    }
};

VANTREL_TEST(SidebarOnScreenX11Test)
#include "SidebarOnScreenX11Test.moc"
