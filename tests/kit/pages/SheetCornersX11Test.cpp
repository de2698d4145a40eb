#include "kit/pages/SheetFrame.h"
#include "platform/desktop/FloatingWindow.h"
#include "platform/look/Palette.h"
#include "support/SheetPlacement.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

constexpr int cornerSide = 20;

// The darkest lightness in the four corner squares of `frame` on the screen.
int darkestCorner(const QRect &frame)
{
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    int darkest = 255;
    for (const QPoint corner : {QPoint(0, 0), QPoint(frame.width() - cornerSide, 0),
             QPoint(0, frame.height() - cornerSide), QPoint(frame.width() - cornerSide, frame.height() - cornerSide)}) {
        for (int y = corner.y(); y < corner.y() + cornerSide; ++y) {
            for (int x = corner.x(); x < corner.x() + cornerSide; ++x)
                darkest = std::min(darkest, QColor(screen.pixel(x, y)).lightness());
        }
    }
    return darkest;
}

} // namespace

// A sheet's rounded corners on a real X server, with a compositing manager and
// without one (tools/with-two-displays.sh runs it both ways): every pixel
// there is the sheet's colour, what lies behind it, or a blend of the two,
// never darker than both, as a translucent edge drawn on black would be.
class SheetCornersX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qInfo("Compositing: %s", FloatingWindow::compositing() ? "yes" : "no");
        QVERIFY(SheetPlacement::waitForWindowManager());
    }

    void cornersShowWhatLiesBehind()
    {
        const QColor behind(128, 128, 128);
        QWidget presenter;
        QPalette fill = presenter.palette();
        fill.setColor(QPalette::Window, behind);
        presenter.setPalette(fill);
        presenter.setAutoFillBackground(true);
        presenter.setGeometry(200, 100, 900, 650);
        presenter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&presenter));

        auto *sheet = new SheetFrame(QSize(500, 300), &presenter);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        const int floor = std::min(Palette::color(QStringLiteral("NewBackground")).lightness(), behind.lightness());
        const QString misplaced = SheetPlacement::misplacement(sheet, &presenter);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        int darkest = 0;
        QVERIFY2(QTest::qWaitFor([&] { return (darkest = darkestCorner(SheetPlacement::frame(sheet))) >= floor - 8; },
                     10000),
            qPrintable(QStringLiteral("darkest %1, floor %2").arg(darkest).arg(floor)));
        sheet->close();
    }
};

VANTREL_TEST(SheetCornersX11Test)
#include "SheetCornersX11Test.moc"
