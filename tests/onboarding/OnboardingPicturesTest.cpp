#include "OnboardingFixture.h"
#include "items/SettingsKeys.h"
#include "onboarding/AnimatedBackground.h"
#include "onboarding/CinematicText.h"
#include "onboarding/OnboardingFlow.h"
#include "onboarding/OnboardingStyle.h"
#include "onboarding/OnboardingView.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QImage>
#include <QTest>

using namespace std::chrono;

namespace {

void keep(const QImage &image, const QString &name)
{
    QVERIFY(image.save(QStringLiteral(QT_TESTCASE_BUILDDIR "/onboarding-%1.png").arg(name)));
}

// How many pixels are nearly white: drawn title text.
int brightPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
    }
    return count;
}

// Where the red glow is strongest, weighted by how much red exceeds blue.
QPointF glowCentre(const QImage &image)
{
    double sum = 0, x = 0, y = 0;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            const QRgb pixel = image.pixel(column, row);
            const double weight = std::max(0, qRed(pixel) - qBlue(pixel));
            sum += weight;
            x += weight * column;
            y += weight * row;
        }
    }
    return QPointF(x / sum, y / sum);
}

} // namespace

// Off-screen pictures of the onboarding, kept in the build folder to be
// looked at, with checks of what they show.
class OnboardingPicturesTest : public QObject {
    Q_OBJECT
private slots:
    // The last page with launch at login and Dock-less mode on, as the system reports them.
    void everyPage()
    {
        OnboardingFixture f({ { QStringLiteral("tilesize"), QStringLiteral("1") } });
        f.loginItems.enabled = true;
        Setting<QString>(Keys::appFocus, f.defaults).setValue(QStringLiteral("Custom"));
        OnboardingView view(f.services());
        view.resize(900, 650);
        view.show();
        for (int page = 0; page < OnboardingFlow::totalPages; ++page) {
            view.flow().setCurrentPage(page);
            f.scheduler.advance(5s);
            QCoreApplication::sendPostedEvents();
            keep(view.grab().toImage(), QStringLiteral("page-%1").arg(page));
            const QStringList faults = Rendering::labelFaults(&view, std::nullopt);
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page) + faults.join(u'\n')));
            // Every control of the page can be reached.
            for (const QAbstractButton *button : view.findChildren<QAbstractButton *>()) {
                if (button->isVisibleTo(&view))
                    QVERIFY2(view.rect().contains(QRect(button->mapTo(&view, QPoint()), button->size())),
                        qPrintable(QStringLiteral("page %1: %2").arg(page).arg(button->accessibleName())));
            }
        }
        PaneServices unsupported = f.services();
        unsupported.customDockSupported = false;
        OnboardingView locked(unsupported);
        locked.resize(900, 650);
        locked.show();
        locked.flow().setCurrentPage(OnboardingFlow::ChooseDock);
        f.scheduler.advance(5s);
        keep(locked.grab().toImage(), QStringLiteral("page-1-locked"));
    }

    // Nothing of a title before its reveal, part of it on the way, all of it after.
    void titleReveal()
    {
        OnboardingFixture f;
        DarkBackdrop backdrop(QSize(700, 80));
        auto *title = CinematicText::title(f.scheduler, QStringLiteral("A Customizable Dock For Your Mac."), &backdrop);
        title->setGeometry(backdrop.rect());
        backdrop.show();
        QList<int> bright;
        int now = 0;
        for (const auto &[ms, moment] :
            { std::pair { 0, "start" }, std::pair { 1000, "middle" }, std::pair { 3000, "end" } }) {
            f.scheduler.advance(milliseconds(ms - now));
            now = ms;
            const QImage image = backdrop.grab().toImage();
            keep(image, QStringLiteral("title-%1").arg(QLatin1String(moment)));
            bright << brightPixels(image);
        }
        QCOMPARE(bright.at(0), 0);
        QVERIFY(bright.at(1) > 0);
        QVERIFY(bright.at(2) > bright.at(1));
    }

    // The glow starts lower right and is upper left after one pass.
    void twoDriftPoints()
    {
        OnboardingFixture f;
        AnimatedBackground background(f.scheduler, nullptr);
        background.resize(900, 650);
        background.show();
        const QImage start = background.grab().toImage();
        f.scheduler.advance(5s);
        const QImage end = background.grab().toImage();
        keep(start, QStringLiteral("drift-start"));
        keep(end, QStringLiteral("drift-end"));
        const QPointF middle(450, 325);
        QVERIFY(glowCentre(start).x() > middle.x() && glowCentre(start).y() > middle.y());
        QVERIFY(glowCentre(end).x() < middle.x() && glowCentre(end).y() < middle.y());
    }
};

VANTREL_TEST(OnboardingPicturesTest)
#include "OnboardingPicturesTest.moc"
