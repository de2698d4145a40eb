#include "ProgramUnderTest.h"
#include "platform/desktop/WindowList.h"
#include "support/LoopbackHttpServer.h"
#include "support/SessionBackends.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace {

// The program's main window, once the window manager has framed it.
std::optional<QRect> mainWindowOf(qint64 pid)
{
    for (const ListedWindow &window : sessionBackends().windowList->onScreenWindows()) {
        if (window.ownerProcessId == pid && window.layer == 0 && window.bounds && window.bounds->width() >= 900)
            return window.bounds->toRect();
    }
    return std::nullopt;
}

// Whether the area shows the update banner's symbol, drawn in the system blue.
bool showsUpdateSymbol(const QRect &area)
{
    const QImage image
        = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() < 40 && pixel.green() > 100 && pixel.green() < 145 && pixel.blue() > 225)
                return true;
        }
    }
    return false;
}

} // namespace

// The program on a real X server, with its web service at a loopback server.
class MainWindowX11Test : public QObject {
    Q_OBJECT
private slots:
    void updateBannerFromTheService()
    {
        LoopbackHttpServer service;
        service.setReply(200, R"({"message":"UpdateAvailable"})");

        ProgramUnderTest vantrel("FinishedSetup=true\nCustomDock=false\nHideInMenuBar=true\n"
                                 "WebServiceURL=http://127.0.0.1:" + QByteArray::number(service.port()) + "\n");
        QVERIFY(vantrel.start());
        const qint64 pid = vantrel.processId();

        QVERIFY(QTest::qWaitFor([&] { return !service.requests().isEmpty(); }, 15000));
        QCOMPARE(service.requests().first().path, QByteArray("/vantrel/api/checkForUpdates.php"));
        QCOMPARE(service.requests().first().body, QByteArray("version=" VANTREL_VERSION));
        // The banner stays for 5 s from the window's appearance.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const std::optional<QRect> window = mainWindowOf(pid);
                return window && showsUpdateSymbol(QRect(window->topLeft(), QSize(160, 200)));
            },
            4000));
    }
};

VANTREL_TEST(MainWindowX11Test)
#include "MainWindowX11Test.moc"
