#include "AppFixture.h"
#include "app/RootWindow.h"
#include "app/SettingsSheet.h"
#include "app/VantrelApp.h"
#include "items/SettingsKeys.h"
#include "main_window/ContentView.h"
#include "main_window/MainWindowFixture.h"
#include "main_window/MainWindowTestSupport.h"
#include "main_window/SettingsFormView.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

class VantrelAppTest : public QObject {
    Q_OBJECT
private slots:
    void applicationMenuHasNoQuit()
    {
        AppFixture f;
        SettingsSheet sheet;
        RootWindow window(sheet, {}, true);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        const QList<QAction *> actions = window.menuBar()->actions().first()->menu()->actions();
        QStringList entries;
        for (const QAction *action : actions)
            entries.append(action->isSeparator() ? QStringLiteral("-")
                                                 : action->text() + QLatin1Char(' ') + action->shortcut().toString());
        QCOMPARE(entries, QStringList({"About Vantrel ", "-", "Settings... Ctrl+,", "Close Window Ctrl+Q"}));

        actions.at(2)->trigger();
        QVERIFY(sheet.isPresented());
        sheet.setPresented(false);

        // Ctrl+Q closes the window it is pressed in; the program keeps running.
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        actions.at(3)->trigger();
        QVERIFY(!window.isVisible());
    }

    void theAppUrlRaisesOrOpensTheMainWindow()
    {
        AppFixture f;
        LoopbackHttpServer service;
        service.setReply(200, R"({"message":"NoUpdate"})");
        MainWindowFixture::useServiceAt(service.port());
        // Each main window asks for updates as it opens; the answer is awaited
        // so that it is not printed during another test.
        const auto answered
            = [](RootWindow *window) { return showAndAwaitUpdateCheck(*window->findChild<ContentView *>()); };
        Setting<bool>(Keys::finishedSetup).setValue(true);
        VantrelApp app(f.dock(), f.policy, f.workspace);
        app.launch();
        QPointer<RootWindow> first = app.window();
        QVERIFY(first && first->isVisible());
        QVERIFY(answered(first));

        app.handleUrl(QUrl(QStringLiteral("Vantrel://App")));
        QCOMPARE(app.window(), first.data());

        first->close();
        QTRY_VERIFY(!first);
        app.handleUrl(QUrl(QStringLiteral("vantrel://elsewhere")));
        QVERIFY(!app.window());
        app.handleUrl(QUrl(QStringLiteral("Vantrel://App")));
        QVERIFY(app.window() && app.window()->isVisible());
        QVERIFY(answered(app.window()));

        // A minimised window comes back.
        app.window()->showMinimized();
        app.handleUrl(QUrl(QStringLiteral("Vantrel://App")));
        QVERIFY(!app.window()->isMinimized());
        QVERIFY(app.window()->isVisible());
    }

    // Ctrl+, has one owner, the menu's "Settings...": pressed in the main window it opens one sheet.
    void ctrlCommaOpensTheSettingsSheet()
    {
        MainWindowFixture f;
        Setting<bool>(Keys::finishedSetup).setValue(true);
        SettingsSheet sheet;
        RootWindow window(sheet, {}, true);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *mainWindow = window.findChild<ContentView *>();
        QVERIFY(showAndAwaitUpdateCheck(*mainWindow));
        mainWindow->hideBanner();

        QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(sheet.isPresented());
        QCOMPARE(window.findChildren<SettingsFormView *>().size(), 1);
    }
};

VANTREL_TEST(VantrelAppTest)
#include "VantrelAppTest.moc"
