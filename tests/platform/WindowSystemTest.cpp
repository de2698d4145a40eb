#include "platform/desktop/WindowSystem.h"
#include "support/TestRegistry.h"
#include "support/X11WindowContent.h"

#include <QBackingStore>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPixmap>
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

// A shown window with a plain child layer over most of it, and what the
// server showed of the window before anything was put into it.
struct LayeredWindow {
    QWidget window;
    QWidget *layer = new QWidget(&window);
    QImage before;

    bool show()
    {
        window.resize(300, 200);
        layer->setGeometry(20, 10, 260, 180);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        QCoreApplication::processEvents();
        before = windowOnServer(window, window.rect());
        return true;
    }
};

// A picture of many colours, other ones for each `version`.
QImage colourful(const QSize &size, int version)
{
    QImage colours(size, QImage::Format_RGB32);
    for (int y = 0; y < colours.height(); ++y) {
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgb(x, y + version * 40, (x * y + version * 90) % 256));
    }
    return colours;
}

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

Q_DECLARE_METATYPE(WindowSystem::FramePath)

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
        TranslucentWindow window(size);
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

    void presentShowsWhatQtPaints_data()
    {
        QTest::addColumn<WindowSystem::FramePath>("path");
        QTest::newRow("direct") << WindowSystem::FramePath::direct;
        QTest::newRow("through Qt") << WindowSystem::FramePath::qt;
    }

    // A presented change shows what Qt paints of the widget's area on either
    // path: at once where frames go direct, with Qt's next repaint where they
    // go through Qt, which then takes no way past Qt's picture of the window.
    void presentShowsWhatQtPaints()
    {
        QFETCH(WindowSystem::FramePath, path);
        WindowSystem::setFramePath(path);
        const auto directAgain = qScopeGuard([] { WindowSystem::setFramePath(WindowSystem::FramePath::direct); });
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

        const bool direct = path == WindowSystem::FramePath::direct;
        face->state = 1;
        WindowSystem::present(face);
        const QImage expected = premultiplied(window.grab(area).toImage());
        QCOMPARE(windowOnServer(window, area) == expected, direct);
        QTRY_COMPARE_WITH_TIMEOUT(windowOnServer(window, area), expected, 10'000);

        face->state = 2;
        QCOMPARE(WindowSystem::repaintDirectly(face), direct);
        QCOMPARE(WindowSystem::paintDirectly(face, QRect(), [](QPainter &) {}), direct);
        QImage picture(face->size(), QImage::Format_RGB32);
        QPainter painter(&picture);
        QCOMPARE(WindowSystem::pixelsInPlace(painter) == &picture, direct);
    }

    void sharedMemoryChoiceLeftToStartedPrograms_data()
    {
        QTest::addColumn<QByteArray>("userValue");
        QTest::addColumn<QByteArray>("started");
        QTest::newRow("none set") << QByteArray() << QByteArrayLiteral("unset");
        QTest::newRow("set by the user") << QByteArrayLiteral("0") << QByteArrayLiteral("0");
    }

    // Qt reads the choice of shared memory as the application opens its
    // connection: a program started after that gets the user's environment.
    void sharedMemoryChoiceLeftToStartedPrograms()
    {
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

        WindowSystem::prepare();
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("printf %s \"${QT_XCB_NO_MITSHM-unset}\"") });
        QVERIFY(shell.waitForFinished(30'000));
        QCOMPARE(shell.readAllStandardOutput(), started);
    }

    void directPaintOnlyWhereNothingDrawsOver_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("painted");
        QTest::newRow("nothing else") << QString() << true;
        QTest::newRow("a widget beneath it") << QStringLiteral("sibling beneath") << true;
        QTest::newRow("a widget stacked over it") << QStringLiteral("sibling over") << false;
        QTest::newRow("a widget over its parent") << QStringLiteral("over parent") << false;
        QTest::newRow("a child of its own") << QStringLiteral("child") << false;
        QTest::newRow("an effect on its parent") << QStringLiteral("effect") << false;
    }

    // A widget that paints the area itself, what lies beneath included, puts
    // it on screen at once; where something else draws over that area it is
    // left to Qt's repaint, which would show that too.
    void directPaintOnlyWhereNothingDrawsOver()
    {
        QFETCH(QString, other);
        QFETCH(bool, painted);
        TranslucentWindow window(QSize(200, 80));
        auto *parent = new QWidget(&window);
        parent->setGeometry(40, 10, 100, 60);
        auto *face = new Face(parent);
        face->setGeometry(10, 5, 50, 50);
        const QRect overFace(30, 20, 20, 20);
        if (other == QLatin1String("sibling beneath") || other == QLatin1String("sibling over")) {
            auto *sibling = new Backdrop;
            sibling->setParent(parent);
            sibling->setGeometry(overFace);
            if (other == QLatin1String("sibling beneath"))
                sibling->lower();
        } else if (other == QLatin1String("over parent")) {
            auto *sibling = new Backdrop;
            sibling->setParent(&window);
            sibling->setGeometry(overFace.translated(parent->pos()));
        } else if (other == QLatin1String("child")) {
            auto *child = new Backdrop;
            child->setParent(face);
            child->setGeometry(5, 5, 10, 10);
        } else if (other == QLatin1String("effect")) {
            parent->setGraphicsEffect(new QGraphicsOpacityEffect);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        if (windowOnServer(window, face->geometry()).format() != QImage::Format_ARGB32_Premultiplied)
            QSKIP("The window has no alpha channel here.");

        const QColor red(200, 30, 30);
        const QRect changed(5, 10, 30, 20);
        const bool done = WindowSystem::paintDirectly(face, changed, [&red](QPainter &painter) {
            // Far beyond the area: what is painted is clipped to it.
            painter.fillRect(QRect(-100, -100, 300, 300), red);
        });
        QCOMPARE(done, painted);
        const QRect area(face->mapTo(&window, changed.topLeft()), changed.size());
        QImage expected(area.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(red);
        QCOMPARE(windowOnServer(window, area) == expected, painted);
        const auto *store = static_cast<const QImage *>(window.backingStore()->paintDevice());
        QCOMPARE(premultiplied(store->copy(area)) == expected, painted);
        QVERIFY(store->pixel(area.topLeft() - QPoint(1, 1)) != red.rgba());
    }

    // A picture put shaded shows, but for the spared area, as Qt shows it
    // under a translucent black fill, rounded alike; the spared area keeps
    // what it showed. A new picture is sent, also after the one kept in the
    // server was handed back. A window with an alpha channel is left to Qt.
    void shadedPictureShowsAsQtShadesIt_data()
    {
        QTest::addColumn<qreal>("opacity");
        QTest::newRow("none") << 0.0;
        QTest::newRow("light") << 0.037;
        QTest::newRow("the banner's") << 0.3;
        QTest::newRow("black") << 1.0;
    }

    void shadedPictureShowsAsQtShadesIt()
    {
        QFETCH(qreal, opacity);
        LayeredWindow shown;
        QVERIFY(shown.show());
        if (shown.before.format() != QImage::Format_RGB32)
            QSKIP("The window has an alpha channel here.");
        QWidget &window = shown.window;
        QWidget *layer = shown.layer;

        const QColor shade = QColor::fromRgbF(0, 0, 0, float(opacity));
        const QRect spared(100, 50, 40, 30);
        for (int picture = 0; picture < 3; ++picture) {
            const QImage colours = colourful(layer->size(), picture);
            if (picture == 2)
                WindowSystem::releaseDirectRepaintMemory(layer);
            QVERIFY(WindowSystem::putShaded(layer, QPixmap::fromImage(colours), shade, spared));

            QImage expected = shown.before;
            QPainter painter(&expected);
            painter.translate(layer->pos());
            painter.setClipRegion(QRegion(layer->rect()) - spared);
            painter.drawImage(0, 0, colours);
            painter.fillRect(layer->rect(), shade);
            painter.end();
            QCOMPARE(windowOnServer(window, window.rect()), expected);
        }

        TranslucentWindow translucent(QSize(100, 80));
        translucent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&translucent));
        QPixmap picture(translucent.size());
        picture.fill(Qt::gray);
        const bool alpha = windowOnServer(translucent, translucent.rect()).format() != QImage::Format_RGB32;
        QCOMPARE(WindowSystem::putShaded(&translucent, picture, shade, QRect()), !alpha);
    }

    // Translucent pictures laid over a shaded one show as a painter at their
    // opacity draws them over Qt's shading, in order, clipped to the widget
    // but for the spared area: within a level of Qt's rounding for each
    // picture laid. A new picture in the same place is sent anew.
    void overlaysShowAsQtDrawsThem_data()
    {
        QTest::addColumn<qreal>("opacity");
        QTest::newRow("unseen") << 0.0;
        QTest::newRow("faint") << 0.013;
        QTest::newRow("a third") << 0.33;
        QTest::newRow("most") << 0.871;
        QTest::newRow("whole") << 1.0;
    }

    void overlaysShowAsQtDrawsThem()
    {
        QFETCH(qreal, opacity);
        LayeredWindow shown;
        QVERIFY(shown.show());
        if (shown.before.format() != QImage::Format_RGB32)
            QSKIP("The window has an alpha channel here.");
        QWidget &window = shown.window;
        QWidget *layer = shown.layer;

        const QPixmap shaded = QPixmap::fromImage(colourful(layer->size(), 0));
        const QColor shade = QColor::fromRgbF(0, 0, 0, 0.3f * float(opacity));
        const QRect spared(200, 150, 30, 20);
        for (int version = 0; version < 2; ++version) {
            // Every alpha, from clear to opaque, in every colour.
            QImage translucent(120, 70, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < translucent.height(); ++y) {
                for (int x = 0; x < translucent.width(); ++x) {
                    translucent.setPixel(
                        x, y, qPremultiply(qRgba((x * 7 + version * 50) % 256, y * 3, 255 - x, (x + y * 120) % 256)));
                }
            }
            QPixmap card(160, 50);
            card.fill(QColor(250, 240, 230, 255 - version * 40));
            // The first hangs over the widget's top edge, the second overlaps it.
            const QList<WindowSystem::Overlay> overlays { { QPixmap::fromImage(translucent), QPoint(30, -20), opacity },
                { card, QPoint(60, 25), opacity } };
            QVERIFY(WindowSystem::putShaded(layer, shaded, shade, spared, overlays));

            QImage expected = shown.before;
            QPainter painter(&expected);
            painter.translate(layer->pos());
            painter.setClipRegion(QRegion(layer->rect()) - spared);
            painter.drawPixmap(0, 0, shaded);
            painter.fillRect(layer->rect(), shade);
            painter.setOpacity(opacity);
            for (const WindowSystem::Overlay &overlay : overlays)
                painter.drawPixmap(overlay.at, overlay.picture);
            painter.end();
            QCOMPARE_LE(largestChannelDifference(windowOnServer(window, window.rect()), expected), overlays.size());
        }
    }

    // The memory a large direct repaint was put from is handed back on
    // request, and shared anew for the next one.
    void sharedMemoryHandedBack()
    {
        TranslucentWindow window(QSize(900, 650));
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
