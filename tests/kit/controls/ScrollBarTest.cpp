/*
 * Checks the vertical scroll bar that ScrollBar::install puts on a QScrollArea. Page fills itself
 * with the NewBackground palette colour and wraps content of a chosen height in a frameless,
 * transparent scroll area, and the tests grab the page as an image. With 1000 px of content in a
 * 200 px page, the handle's centre pixel is compared with the track 20 px below it, in light and
 * dark. With 120 px of content the bar must be hidden and the area must take no focus.
 */
#include "kit/controls/ScrollBar.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A page in the sheets' colour holding a clear scroll area around content of `height`.
class Page : public QWidget {
public:
    explicit Page(int height)
        : area(new QScrollArea(this))
    {
        auto *content = new QWidget;
        content->setFixedSize(150, height);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        // The policy asks for a bar at all times, yet noBarWhereTheContentFits still expects none
        // when the content fits.
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setWidget(content);
        // The viewport and the content paint nothing, so the track in the grabbed image sits over
        // the NewBackground fill from paintEvent.
        area->viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
        ScrollBar::install(area);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(area);
        resize(200, 200);
    }

    // The cast only holds because ScrollBar::install has put a ScrollBar in as the area's vertical
    // bar.
    ScrollBar *bar() const { return static_cast<ScrollBar *>(area->verticalScrollBar()); }

    QScrollArea *area;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Palette::color(QStringLiteral("NewBackground")));
    }
};

} // namespace

// The panes' and sheets' scroll bars: a handle plainly seen against its track
// in either appearance, and no bar where the content fits.
class ScrollBarTest : public QObject {
    Q_OBJECT
private slots:
    // Resets the appearance after each test, so a dark row does not leak into later tests.
    void cleanup() { Appearance::setOverride(std::nullopt); }

    void handleStandsOutFromItsTrack_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void handleStandsOutFromItsTrack()
    {
        QFETCH(bool, dark);
        Appearance::setOverride(dark);
        Page page(1000);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // QTRY_VERIFY polls, because the bar may become visible only after a few turns of the
        // event loop.
        QTRY_VERIFY(page.bar()->isVisible());
        const QImage picture = page.grab().toImage();
        // handleRect is in the bar's own coordinates, so it is shifted by the bar's offset in the
        // page to index pixels of the page's grab.
        const QRect handle = page.bar()->handleRect().translated(page.bar()->mapTo(&page, QPoint(0, 0)));
        const QColor handleColour = picture.pixelColor(handle.center());
        // 1000 px of content in a 200 px view puts the handle at the top, so 20 px below its
        // bottom lies bare track.
        const QColor trackColour = picture.pixelColor(handle.center().x(), handle.bottom() + 20);
        // The failure message gives both colours as hex names.
        QVERIFY2(Rendering::contrastRatio(handleColour, trackColour) >= 3.0,
            qPrintable(QStringLiteral("%1 on %2").arg(handleColour.name(), trackColour.name())));
        // Room beside the handle, across the bar.
        QVERIFY(handle.left() - page.bar()->mapTo(&page, QPoint(0, 0)).x() >= 3);
    }

    void noBarWhereTheContentFits()
    {
        Page page(120);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(!page.bar()->isVisible());
        QCOMPARE(page.area->focusPolicy(), Qt::NoFocus);
    }
};

VANTREL_TEST(ScrollBarTest)
#include "ScrollBarTest.moc"
