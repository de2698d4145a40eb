/*
 * Opens sheets on a live X server and waits, through SheetPlacement::frame, for the window manager
 * to place each sheet where the test computes it should go. followingSheet builds sheets that take
 * their height from content added after construction, and frameSettled polls for up to ten
 * seconds. cleanup closes windows and runs deferred deletes between cases. The last case reserves
 * a strip at the screen's bottom through the session's floating-window backend, and releases it at
 * the end.
 */
#include "kit/pages/SheetFrame.h"
#include "platform/desktop/FloatingWindow.h"
#include "support/SessionBackends.h"
#include "support/SheetPlacement.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Read fresh on each call, since the free area shrinks once a strip is reserved.
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A sheet whose content, `contentHeight` high, is added after it is made, as
// the sheets that follow their content build themselves.
SheetFrame *followingSheet(int contentHeight, QWidget *presenter)
{
    // Height 0 makes the sheet follow its content, and zero spacing makes its height exactly
    // contentHeight plus 2 × 24.
    auto *sheet = new SheetFrame(QSize(650, 0), presenter);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->body()->setSpacing(0);
    auto *content = new QWidget(sheet);
    content->setFixedHeight(contentHeight);
    sheet->body()->addWidget(content);
    return sheet;
}

// The window manager places windows on its own schedule, so the frame is polled rather than read
// once.
bool frameSettled(QWidget *sheet, const QRect &frame)
{
    return QTest::qWaitFor([&] { return SheetPlacement::frame(sheet) == frame; }, 10000);
}

} // namespace

// Where sheets open on a real X server with a window manager (Xvfb 1440 × 900).
class SheetFrameX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(SheetPlacement::waitForWindowManager()); }

    // Closing every top-level window and delivering the pending deferred deletes means no sheet
    // from one case is still on screen when the next case begins.
    void cleanup()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Centred over the presenter's window at the height of its content, and
    // moved inside the screen when the window stands near its edge.
    void sheetOpensOverItsPresentersWindow_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<int>("contentHeight");
        // Worked: a 900 × 650 window at (270, 150) has its centre at (719, 474); a 650 × 348 sheet
        // centred there starts at (395, 301), inside both the window and the screen, so no clamp
        // moves it.
        QTest::newRow("middle of the screen") << QRect(270, 150, 900, 650) << 300;
        // Content 541 gives a sheet 589 high, taller than the 400-high window, so vertically only
        // the screen clamp applies.
        QTest::newRow("taller than its window") << QRect(270, 150, 900, 400) << 541;
        QTest::newRow("window low on the screen") << QRect(270, 500, 900, 650) << 541;
        // The window is 600 wide, narrower than the sheet, so only the screen bounds the sheet
        // horizontally. Its centred left edge at 815 is pulled back to 1439 − 650 + 1 = 790 when
        // the free area reaches the screen's right edge.
        QTest::newRow("window at the right edge") << QRect(840, 100, 600, 650) << 300;
    }
    void sheetOpensOverItsPresentersWindow()
    {
        QFETCH(QRect, window);
        QFETCH(int, contentHeight);
        QWidget presenter;
        presenter.setGeometry(window);
        presenter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&presenter));
        QTRY_COMPARE(presenter.geometry(), window);
        // The sheet gets a child widget as its presenter, so it has to find the top-level window
        // to centre over.
        auto *inner = new QWidget(&presenter);
        inner->setGeometry(10, 10, 100, 100);
        inner->show();

        SheetFrame *sheet = followingSheet(contentHeight, inner);
        sheet->open();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        const QRect parent = presenter.geometry();
        // 650 wide, and as high as the content plus 2 × 24.
        const QSize size(650, contentHeight + 2 * 24);
        QRect expected(QPoint(0, 0), size);
        expected.moveCenter(parent.center());
        // Inside the window where it fits, inside the screen always.
        if (size.width() <= parent.width())
            expected.moveLeft(std::clamp(expected.left(), parent.left(), parent.right() - size.width() + 1));
        if (size.height() <= parent.height())
            expected.moveTop(std::clamp(expected.top(), parent.top(), parent.bottom() - size.height() + 1));
        expected.moveLeft(std::clamp(expected.left(), available().left(), available().right() - size.width() + 1));
        expected.moveTop(std::clamp(expected.top(), available().top(), available().bottom() - size.height() + 1));
        // On failure, the message prints the sheet's position and its minimum size.
        QVERIFY2(frameSettled(sheet, expected),
            qPrintable(QStringLiteral("%1 %2 %3 %4").arg(sheet->x()).arg(sheet->y()).arg(sheet->minimumWidth())
                    .arg(sheet->minimumHeight())));
    }

    // A sheet opened from a sheet stands over that sheet, not over the main window.
    void sheetOverASheet()
    {
        QWidget presenter;
        presenter.setGeometry(200, 100, 1000, 700);
        presenter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&presenter));
        auto *first = new SheetFrame(QSize(650, 500), &presenter);
        first->setAttribute(Qt::WA_DeleteOnClose);
        // This holder inside the first sheet becomes the second sheet's presenter.
        auto *holder = new QWidget;
        first->body()->addWidget(holder);
        first->open();
        QVERIFY(QTest::qWaitForWindowExposed(first));

        auto *second = new SheetFrame(QSize(400, 400), holder);
        second->setAttribute(Qt::WA_DeleteOnClose);
        second->open();
        QVERIFY(QTest::qWaitForWindowExposed(second));
        // Equal centres and containment show that the second sheet sits over the first sheet
        // rather than over the 1000 × 700 window.
        QVERIFY(QTest::qWaitFor(
            [&] { return SheetPlacement::frame(second).center() == SheetPlacement::frame(first).center(); }, 10000));
        QVERIFY(SheetPlacement::frame(first).contains(SheetPlacement::frame(second)));
    }

    // A sheet growing while open stays inside the screen's free area, which
    // leaves out a strip another window keeps for itself.
    void growingSheetStaysAboveAReservedStrip()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QWidget strut;
        FloatingWindow::prepare(&strut);
        // The strut covers the bottom 60 pixels across the full width of the screen.
        strut.setGeometry(screen.left(), screen.bottom() - 59, screen.width(), 60);
        strut.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strut));
        ReservedStrip strip;
        strip.area = strut.geometry();
        sessionBackends().floatingWindow->reserveStrip(&strut, strip);
        // The free area shrinks only once the window manager takes up the reservation, hence the
        // wait.
        QVERIFY(QTest::qWaitFor([&] { return available().bottom() == screen.bottom() - 60; }, 10000));

        QWidget presenter;
        presenter.setGeometry(270, 150, 900, 650);
        presenter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&presenter));
        SheetFrame *sheet = followingSheet(300, &presenter);
        sheet->open();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        // Adding content to the open sheet grows it to 300 + 400 + 48 = 748 pixels.
        auto *more = new QWidget(sheet);
        more->setFixedHeight(400);
        sheet->body()->addWidget(more);
        QTRY_COMPARE(sheet->height(), 300 + 400 + 2 * 24);
        QTRY_VERIFY2(available().contains(SheetPlacement::frame(sheet)),
            qPrintable(QStringLiteral("bottom %1").arg(SheetPlacement::frame(sheet).bottom())));
        // Gives the strip back, so later cases see the full screen.
        sessionBackends().floatingWindow->reserveStrip(&strut, std::nullopt);
    }
};

VANTREL_TEST(SheetFrameX11Test)
#include "SheetFrameX11Test.moc"
