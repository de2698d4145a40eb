#include "platform/desktop/WindowSystem.h"
#include "support/TestRegistry.h"
#include "support/X11WindowContent.h"

#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <optional>

namespace {

// A translucent backdrop, as the dock's background is.
class Backdrop : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(20, 40, 60, 150)); }
};

// A frameless window with a translucent backdrop, as the dock's is.
class TranslucentWindow : public Backdrop {
public:
    explicit TranslucentWindow(const QSize &size)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        resize(size);
    }
};

// A small face whose picture changes with `state` and that does not ask Qt
// to repaint it.
class Face : public QWidget {
public:
    using QWidget::QWidget;
    int state = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv(state * 70 % 360, 200, 230, 210));
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        painter.setPen(QPen(Qt::white, 1.5));
        painter.drawLine(QPointF(25, 25), QPointF(25 + 20 * std::cos(state), 25 + 20 * std::sin(state)));
    }
};

QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

Q_DECLARE_METATYPE(WindowSystem::Frames)

class WindowSystemTest : public QObject {
    Q_OBJECT
private slots:
    // A presented change shows, with Qt's next repaint, what Qt paints of the
    // widget's area.
    void presentShowsWhatQtPaints()
    {
        TranslucentWindow window(QSize(200, 80));
        auto *face = new Face(&window);
        face->setGeometry(70, 10, 50, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        const QRect area = face->geometry();
        const QImage before = windowOnServer(window, area);
        if (before.format() != QImage::Format_ARGB32_Premultiplied)
            QSKIP("The window has no alpha channel here.");

        face->state = 1;
        WindowSystem::present(face);
        const QImage expected = premultiplied(window.grab(area).toImage());
        QVERIFY(expected != before);
        QTRY_COMPARE_WITH_TIMEOUT(windowOnServer(window, area), expected, 10'000);
    }

    void sharedMemoryChoiceLeftToStartedPrograms_data()
    {
        QTest::addColumn<WindowSystem::Frames>("frames");
        QTest::addColumn<QByteArray>("userValue");
        QTest::addColumn<QByteArray>("started");
        QTest::newRow("none set") << WindowSystem::Frames::parts << QByteArray() << QByteArrayLiteral("unset");
        QTest::newRow("none set, whole windows") << WindowSystem::Frames::whole << QByteArray()
                                                 << QByteArrayLiteral("unset");
        QTest::newRow("set by the user") << WindowSystem::Frames::parts << QByteArrayLiteral("0")
                                         << QByteArrayLiteral("0");
    }

    // Qt reads the choice of shared memory as the application opens its
    // connection: a program started after that gets the user's environment.
    void sharedMemoryChoiceLeftToStartedPrograms()
    {
        QFETCH(WindowSystem::Frames, frames);
        QFETCH(QByteArray, userValue);
        QFETCH(QByteArray, started);
        const std::optional<QByteArray> before = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")
            ? std::optional(qgetenv("QT_XCB_NO_MITSHM"))
            : std::nullopt;
        const auto restore = qScopeGuard([&before] {
            if (before)
                qputenv("QT_XCB_NO_MITSHM", *before);
            else
                qunsetenv("QT_XCB_NO_MITSHM");
        });
        if (userValue.isNull())
            qunsetenv("QT_XCB_NO_MITSHM");
        else
            qputenv("QT_XCB_NO_MITSHM", userValue);

        WindowSystem::prepare(frames);
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("printf %s \"${QT_XCB_NO_MITSHM-unset}\"") });
        QVERIFY(shell.waitForFinished(30'000));
        QCOMPARE(shell.readAllStandardOutput(), started);
    }
};

VANTREL_TEST(WindowSystemTest)
#include "WindowSystemTest.moc"
