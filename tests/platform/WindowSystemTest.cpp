#include "platform/WindowSystem.h"
#include "support/TestRegistry.h"
#include "support/X11WindowContent.h"

#include <QBackingStore>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <cmath>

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

// Shared memory segments mapped into this process.
int sharedSegments()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? int(maps.readAll().count("SYSV")) : -1;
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
    // the event loop, and leaves Qt's own picture of the window the same:
    // small areas sent on the connection, large ones in shared memory, also
    // when the window changes size between two pictures.
    void directRepaintShowsWhatQtWouldShow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("faceArea");
        QTest::addColumn<QSize>("resizedTo");
        QTest::addColumn<QRect>("resizedFaceArea");
        QTest::newRow("small area") << QSize(200, 80) << QRect(70, 10, 50, 50) << QSize() << QRect();
        QTest::newRow("large area") << QSize(900, 650) << QRect(20, 10, 860, 620) << QSize() << QRect();
        QTest::newRow("large area at an odd place") << QSize(900, 650) << QRect(21, 11, 857, 619) << QSize() << QRect();
        QTest::newRow("large area, window shrinks")
            << QSize(900, 650) << QRect(20, 10, 860, 620) << QSize(700, 500) << QRect(20, 10, 660, 470);
        QTest::newRow("large area, window grows")
            << QSize(700, 500) << QRect(20, 10, 660, 470) << QSize(900, 650) << QRect(20, 10, 860, 620);
    }

    void directRepaintShowsWhatQtWouldShow()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, faceArea);
        QFETCH(QSize, resizedTo);
        QFETCH(QRect, resizedFaceArea);
        Backdrop window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.resize(size);
        auto *face = new Face(&window);
        face->setGeometry(faceArea);
        auto *over = new Backdrop;
        over->setParent(&window);
        over->setGeometry(100, 0, 60, 25);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        const QImage before = windowOnServer(window, faceArea);
        if (before.isNull() || before.format() != QImage::Format_ARGB32_Premultiplied)
            QSKIP("The window has no alpha channel here.");

        for (int state = 1; state <= 4; ++state) {
            if (state == 3 && resizedTo.isValid()) {
                window.resize(resizedTo);
                face->setGeometry(resizedFaceArea);
                QTRY_COMPARE(window.backingStore()->size(), resizedTo);
                QCoreApplication::processEvents();
            }
            face->state = state;
            QVERIFY(WindowSystem::repaintDirectly(face));
            const QRect area = face->geometry();
            const QImage expected = premultiplied(window.grab(area).toImage());
            QCOMPARE(windowOnServer(window, area), expected);
            const auto *store = static_cast<const QImage *>(window.backingStore()->paintDevice());
            QCOMPARE(premultiplied(store->copy(area)), expected);
        }
        QVERIFY(windowOnServer(window, face->geometry()) != before);

        face->hide();
        QVERIFY(!WindowSystem::repaintDirectly(face));
    }

    // The memory a large direct repaint was put from is handed back on
    // request, and shared anew for the next one.
    void sharedMemoryHandedBack()
    {
        Backdrop window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.resize(900, 650);
        auto *face = new Face(&window);
        face->setGeometry(20, 10, 860, 620);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        const int before = sharedSegments();

        for (int state = 1; state <= 2; ++state) {
            face->state = state;
            QVERIFY(WindowSystem::repaintDirectly(face));
            if (sharedSegments() == before)
                QSKIP("The server shares no memory with this process.");
            QCOMPARE(premultiplied(windowOnServer(window, face->geometry())),
                premultiplied(window.grab(face->geometry()).toImage()));
            WindowSystem::releaseDirectRepaintMemory(face);
            QCOMPARE(sharedSegments(), before);
        }
    }
};

VANTREL_TEST(WindowSystemTest)
#include "WindowSystemTest.moc"
