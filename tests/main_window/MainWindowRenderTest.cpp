#include "MainWindowFixture.h"
#include "MainWindowTestSupport.h"
#include "main_window/BannerLayer.h"
#include "main_window/ConfettiBurst.h"
#include "main_window/FeedbackFormView.h"
#include "main_window/SettingsFormView.h"
#include "main_window/Sidebar.h"
#include "platform/Appearance.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariantAnimation>


// Pictures of the main window, its menu, banners and sheets, in light and
// dark, written to the build folder to be looked at.
class MainWindowRenderTest : public QObject {
    Q_OBJECT
    QPalette m_original;

    static QString path(const QString &name)
    {
        return QStringLiteral(QT_TESTCASE_BUILDDIR "/main-window-%1-%2.png")
            .arg(name, Appearance::isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
    }

    static void save(QWidget *widget, const QString &name)
    {
        Rendering::settleAnimations(widget);
        QVERIFY(widget->grab().toImage().save(path(name)));
    }

private slots:
    void init()
    {
        m_original = QApplication::palette();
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
        f.server.setReply(200, R"({"message":"UpdateAvailable"})");
        Setting<QString>(Keys::appFocus).setValue(QStringLiteral("Native"));
        ContentView view;
        view.resize(1000, 700);
        QVERIFY(showAndAwaitUpdateCheck(view));

        view.hideBanner();
        save(&view, QStringLiteral("native"));
        view.sidebar()->handleSidebarMenuAction(1);
        f.scheduler.advance(std::chrono::milliseconds(100));
        view.setSelectedCustomTab(CustomTab::appearance);
        save(&view, QStringLiteral("custom"));

        view.sidebar()->showSidebarMenu();
        save(&view, QStringLiteral("menu"));
        view.sidebar()->handleSidebarMenuAction(-1);
        f.scheduler.advance(std::chrono::milliseconds(100));

        view.startBannerAndUpdateCheck();
        save(&view, QStringLiteral("update-banner"));
        QTRY_COMPARE(f.server.requests().size(), 2);
        view.hideBanner();

        ContentView fresh;
        fresh.resize(1000, 700);
        QVERIFY(showAndAwaitUpdateCheck(fresh));
        fresh.banner()->setBanner(BannerLayer::Banner::communityPromo);
        save(&fresh, QStringLiteral("promo-banner"));

        SettingsFormView settings(&view);
        settings.show();
        save(&settings, QStringLiteral("settings-sheet"));

        FeedbackFormView feedback(&view);
        feedback.show();
        feedback.emailField()->setText(QStringLiteral("me@example.org"));
        feedback.sendButton()->click();
        save(&feedback, QStringLiteral("feedback-sheet-refused"));
        feedback.messageEditor()->setPlainText(QStringLiteral("The dock is lovely.\nCould it bounce?"));
        feedback.confetti()->fire(QPointF(275, 400));
        feedback.confetti()->findChild<QVariantAnimation *>()->setCurrentTime(600);
        QVERIFY(feedback.grab().toImage().save(path(QStringLiteral("feedback-sheet-confetti"))));
    }
};

VANTREL_TEST(MainWindowRenderTest)
#include "MainWindowRenderTest.moc"
