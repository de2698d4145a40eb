/*
 * Renders the main window in a light and a dark row. init reads the row's data tag and, for
 * "dark", overrides Appearance and installs a dark palette; cleanup restores the saved palette and
 * clears the override, so rows do not affect each other. render walks one ContentView through the
 * native and custom panes, the menu and the update banner, then uses a fresh view for the promo
 * banner and opens the settings and feedback sheets over the first view. Each picture goes through
 * save, which settles animations and checks labels.
 */
#include "MainWindowFixture.h"
#include "MainWindowTestSupport.h"
#include "kit/popovers/PopoverHost.h"
#include "main_window/BannerLayer.h"
#include "main_window/ConfettiBurst.h"
#include "main_window/FeedbackFormView.h"
#include "main_window/SettingsFormView.h"
#include "main_window/Sidebar.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariantAnimation>

#include <optional>

// Pictures of the main window, its menu, banners and sheets, in light and
// dark, written to the build folder to be looked at, with checks of what
// they show.
class MainWindowRenderTest : public QObject {
    Q_OBJECT
    QPalette m_original;

    static QString path(const QString &name)
    {
        // The file name holds the picture name and the look, so light and dark rows write separate
        // files.
        return QStringLiteral(QT_TESTCASE_BUILDDIR "/main-window-%1-%2.png")
            .arg(name, Appearance::isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
    }

    // Saves the picture; what it shows has its labels whole and, where the
    // background is known, readable on it.
    static void save(QWidget *widget, const QString &name, const std::optional<QColor> &background = std::nullopt)
    {
        // Laid out as the event loop would before drawing.
        QCoreApplication::sendPostedEvents();
        // Animations are finished first, so the picture shows their end state.
        Rendering::settleAnimations(widget);
        QVERIFY(widget->grab().toImage().save(path(name)));
        // A non-empty list of label faults fails the test with the picture name and every fault.
        const QStringList faults = Rendering::labelFaults(widget, background);
        QVERIFY2(faults.isEmpty(), qPrintable(name + QStringLiteral(": ") + faults.join(u'\n')));
    }

    static QColor sheetBackground() { return Palette::color(QStringLiteral("NewBackground")); }

private slots:
    void init()
    {
        m_original = QApplication::palette();
        // The data tag, not the column value, selects the look, because init runs before the row's
        // data is fetched.
        const bool dark = QByteArray(QTest::currentDataTag()) == "dark";
        Appearance::setOverride(dark);
        if (dark)
            QApplication::setPalette(Rendering::darkPalette());
    }

    void cleanup()
    {
        QApplication::setPalette(m_original);
        Appearance::setOverride(std::nullopt);
    }

    void render_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void render()
    {
        MainWindowFixture f;
        // Every check in this test is answered "UpdateAvailable".
        f.server.setReply(200, R"({"message":"UpdateAvailable"})");
        Setting<QString>(Keys::appFocus, f.defaults).setValue(QStringLiteral("Native"));
        ContentView view(f.services());
        view.resize(1000, 700);
        QVERIFY(showAndAwaitUpdateCheck(view));

        view.hideBanner();
        save(&view, QStringLiteral("native"));
        view.sidebar()->handleSidebarMenuAction(1);
        // Lets the dock switch and its dropdown settle on fake time before the next picture.
        f.scheduler.advance(std::chrono::milliseconds(100));
        view.setSelectedCustomTab(CustomTab::appearance);
        save(&view, QStringLiteral("custom"));

        view.sidebar()->showSidebarMenu();
        save(&view, QStringLiteral("menu"));
        // The menu box must lie wholly inside the window.
        QVERIFY(view.rect().contains(view.popoverHost()->boxGeometry()));
        view.sidebar()->handleSidebarMenuAction(-1);
        f.scheduler.advance(std::chrono::milliseconds(100));

        view.startBannerAndUpdateCheck();
        save(&view, QStringLiteral("update-banner"));
        // Two checks in all: the one awaited at first show and the one started just above.
        QTRY_COMPARE(f.server.requests().size(), 2);
        view.hideBanner();

        ContentView fresh(f.services());
        fresh.resize(1000, 700);
        QVERIFY(showAndAwaitUpdateCheck(fresh));
        fresh.banner()->setBanner(BannerLayer::Banner::communityPromo);
        save(&fresh, QStringLiteral("promo-banner"));

        SettingsFormView settings(f.services(), &view);
        settings.show();
        save(&settings, QStringLiteral("settings-sheet"), sheetBackground());

        FeedbackFormView feedback(f.api, f.scheduler, f.beep, &view);
        feedback.show();
        feedback.emailField()->setText(QStringLiteral("me@example.org"));
        feedback.sendButton()->click();
        // Clicking with an email but no message captures the refusal state.
        save(&feedback, QStringLiteral("feedback-sheet-refused"), sheetBackground());
        feedback.messageEditor()->setPlainText(QStringLiteral("The dock is lovely.\nCould it bounce?"));
        feedback.confetti()->fire(QPointF(275, 400));
        // The confetti animation is moved to 600 ms so the pieces are caught in flight; this
        // picture is saved without label checks.
        feedback.confetti()->findChild<QVariantAnimation *>()->setCurrentTime(600);
        QVERIFY(feedback.grab().toImage().save(path(QStringLiteral("feedback-sheet-confetti"))));
    }
};

VANTREL_TEST(MainWindowRenderTest)
#include "MainWindowRenderTest.moc"
