#include "app/RootWindow.h"
#include "app/SettingsSheet.h"
#include "items/SettingsKeys.h"
#include "main_window/MainWindowFixture.h"
#include "platform/desktop/FloatingWindow.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

// The main window on a real X server and window manager, whose work area a
// strut along the bottom edge makes smaller than the window's usual size.
class RootWindowX11Test : public QObject {
    Q_OBJECT
private slots:
    // The whole window, frame and menu bar included, stays within the work
    // area: the pane's scrolling areas take the difference.
    void mainWindowFitsTheWorkArea()
    {
        MainWindowFixture f;
        f.defaults.setValue(Keys::finishedSetup.key(), true);
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect display = screen->geometry();

        QWidget strut;
        FloatingWindow::prepare(&strut);
        strut.setGeometry(display.left(), display.bottom() - 299, display.width(), 300);
        strut.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strut));
        FloatingWindow::reserveStrip(&strut,
            ReservedStrip { ReservedStrip::Edge::Bottom, QRectF(strut.geometry()) });
        QTRY_COMPARE_WITH_TIMEOUT(screen->availableGeometry().height(), display.height() - 300, 30'000);

        SettingsSheet sheet;
        auto *window = new RootWindow(sheet, {}, true);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Once the window manager has framed it.
        QTRY_VERIFY_WITH_TIMEOUT(window->frameGeometry().size() != window->size(), 30'000);
        const QRect area = screen->availableGeometry();
        QTRY_VERIFY2_WITH_TIMEOUT(area.contains(window->frameGeometry()),
            qPrintable(QStringLiteral("%1 in %2").arg(QDebug::toString(window->frameGeometry()), QDebug::toString(area))),
            30'000);
        window->close();
    }
};

VANTREL_TEST(RootWindowX11Test)
#include "RootWindowX11Test.moc"
