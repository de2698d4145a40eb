/*
 * Checks that FadeEffect draws a faded widget from one captured picture. A faded Face and an
 * identical, unfaded twin are placed side by side in a window. The twin's own rendering, painted
 * at each opacity over the window colour, is the expected picture for the faded widget's area of
 * the window grab. PaintCount shows that the faded widget paints only once through two opacity
 * steps and moves, and paints again once opacity returns to 1.
 */
#include "main_window/FadeEffect.h"
#include "support/PaintEvents.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A translucent rounded face with a label on it.
class Face : public QWidget {
public:
    explicit Face(QWidget *parent)
        : QWidget(parent)
    {
        (new QVBoxLayout(this))->addWidget(new QLabel(QStringLiteral("Faded text"), this));
        resize(160, 60);
    }

protected:
    // The background is a translucent blue rounded rectangle, inset 1 px, so blending at an
    // opacity shows in the compared pixels.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 120, 200, 220));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    }
};

} // namespace

class FadeEffectTest : public QObject {
    Q_OBJECT
private slots:
    // Qt draws the fading widget, its children included, at the opacity
    // from one picture: further steps of the fade and moves paint the widget
    // no more. Fully opaque, it paints itself again.
    void fadeDrawsOnePicture()
    {
        QWidget window;
        window.resize(400, 100);
        auto *faded = new Face(&window);
        faded->move(10, 10);
        auto *fade = new FadeEffect(faded);
        auto *twin = new Face(&window);
        twin->move(200, 10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Rendered on a transparent image, so it can later be painted at an opacity over the
        // window colour.
        QImage alone(twin->size(), QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::transparent);
        twin->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);

        PaintCount fadedPaints(faded);
        for (const qreal opacity : { 0.4, 0.7 }) {
            fade->setOpacity(opacity);
            faded->move(faded->pos() + QPoint(5, 0));
            // Moving 5 px and changing opacity both post paints; these are processed before the
            // grab.
            QVERIFY(awaitPostedPaints());
            // RGB32 filled with the window colour, because the faded widget sits over the window
            // background.
            QImage expected(faded->size(), QImage::Format_RGB32);
            expected.fill(window.palette().color(QPalette::Window));
            QPainter painter(&expected);
            painter.setOpacity(opacity);
            painter.drawImage(0, 0, alone);
            painter.end();
            // Converted to the expected format so that only the pixels are compared.
            QCOMPARE(window.grab(faded->geometry()).toImage().convertToFormat(expected.format()), expected);
        }
        // One paint of the faded widget through both steps and both moves.
        QCOMPARE(fadedPaints.count, 1);

        fade->setOpacity(1);
        // At full opacity the widget paints itself again; this is awaited for up to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(fadedPaints.count > 1, 10'000);
    }
};

VANTREL_TEST(FadeEffectTest)
#include "FadeEffectTest.moc"
