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
    // Asked for outside a paint, the picture is the widget as it paints
    // itself, its children included, and Qt draws that picture at the
    // opacity. Taking it leaves Qt nothing to repaint. Fully opaque or
    // transparent, the widget has no picture.
    void pictureIsTheWidgetAsItPaints()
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
        QImage alone(twin->size(), QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::transparent);
        twin->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);

        QPoint offset(-1, -1);
        QVERIFY(fade->picture(&offset).isNull());
        fade->setOpacity(0);
        QVERIFY(fade->picture(&offset).isNull());

        PaintCount fadedPaints(faded);
        fade->setOpacity(0.4);
        QTRY_VERIFY_WITH_TIMEOUT(fadedPaints.count > 0, 10'000);
        PaintEvents painted(&window);
        const QPixmap picture = fade->picture(&offset);
        QCOMPARE(offset, QPoint());
        QCOMPARE(picture.toImage().convertToFormat(alone.format()), alone);
        painted.count = 0;
        QVERIFY(awaitPostedPaints());
        QCOMPARE(painted.count, 0);

        QImage expected(faded->size(), QImage::Format_RGB32);
        expected.fill(window.palette().color(QPalette::Window));
        QPainter painter(&expected);
        painter.setOpacity(0.4);
        painter.drawImage(0, 0, alone);
        painter.end();
        QCOMPARE(window.grab(faded->geometry()).toImage().convertToFormat(expected.format()), expected);
    }
};

VANTREL_TEST(FadeEffectTest)
#include "FadeEffectTest.moc"
