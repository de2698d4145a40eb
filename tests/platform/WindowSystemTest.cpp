#include "platform/desktop/WindowSystem.h"
#include "support/FramePathScope.h"
#include "support/TestRegistry.h"
#include "support/X11WindowContent.h"

#include <QBackingStore>
#include <QGraphicsOpacityEffect>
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

    void presentShowsWhatQtPaints_data() { FramePathScope::addRows(); }

    // A presented change shows what Qt paints of the widget's area on either
    // path: at once where frames go direct, with Qt's next repaint where they
    // go through Qt, which then takes no way past Qt's picture of the window.
    void presentShowsWhatQtPaints()
    {
        QFETCH(WindowSystem::FramePath, path);
        const FramePathScope pathTaken(path);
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
};

VANTREL_TEST(WindowSystemTest)
#include "WindowSystemTest.moc"
