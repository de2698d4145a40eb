#include "platform/WindowSystem.h"
#include "support/TestRegistry.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// A translucent backdrop, as the dock's background is.
class Backdrop : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(20, 40, 60, 150)); }
};

// A small face whose picture changes with `state` and that does not ask Qt
// to repaint it: only a direct repaint can show a change.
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

// The area `rect` of `window` as the X server holds it.
QImage onServer(QWidget &window, const QRect &rect)
{
    xcb_connection_t *connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window.winId()), int16_t(rect.x()),
                int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height()), ~0u),
            nullptr),
        &std::free);
    if (!reply || reply->depth != 32)
        return {};
    return QImage(xcb_get_image_data(reply.get()), rect.width(), rect.height(), QImage::Format_ARGB32_Premultiplied)
        .copy();
}

QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class WindowSystemTest : public QObject {
    Q_OBJECT
private slots:
    // A direct repaint shows at once what Qt would show in the widget's area
    // (the backdrop under it and a widget over it included), with no turn of
    // the event loop, and leaves Qt's own picture of the window the same.
    void directRepaintShowsWhatQtWouldShow()
    {
        Backdrop window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.resize(200, 80);
        auto *face = new Face(&window);
        face->setGeometry(70, 10, 50, 50);
        auto *over = new Backdrop;
        over->setParent(&window);
        over->setGeometry(100, 0, 60, 25);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        const QRect area = face->geometry();
        const QImage before = onServer(window, area);
        if (before.isNull())
            QSKIP("The window has no alpha channel here.");

        for (int state = 1; state <= 3; ++state) {
            face->state = state;
            QVERIFY(WindowSystem::repaintDirectly(face));
            const QImage expected = premultiplied(window.grab(area).toImage());
            QCOMPARE(onServer(window, area), expected);
            const auto *store = static_cast<const QImage *>(window.backingStore()->paintDevice());
            QCOMPARE(premultiplied(store->copy(area)), expected);
        }
        QVERIFY(onServer(window, area) != before);

        face->hide();
        QVERIFY(!WindowSystem::repaintDirectly(face));
    }
};

VANTREL_TEST(WindowSystemTest)
#include "WindowSystemTest.moc"
