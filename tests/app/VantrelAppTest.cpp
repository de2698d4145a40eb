#include "AppFixture.h"
#include "app/RootWindow.h"
#include "app/SettingsSheet.h"
#include "app/VantrelApp.h"
#include "items/SettingsKeys.h"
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
        Setting<bool>(Keys::finishedSetup).setValue(true);
        VantrelApp app(f.dock(), f.policy, f.workspace);
        app.launch();
        QPointer<RootWindow> first = app.window();
        QVERIFY(first && first->isVisible());

        app.handleUrl(QUrl(QStringLiteral("Vantrel://App")));
        QCOMPARE(app.window(), first.data());

        first->close();
        QTRY_VERIFY(!first);
        app.handleUrl(QUrl(QStringLiteral("vantrel://elsewhere")));
        QVERIFY(!app.window());
        app.handleUrl(QUrl(QStringLiteral("Vantrel://App")));
        QVERIFY(app.window() && app.window()->isVisible());
    }
};

VANTREL_TEST(VantrelAppTest)
#include "VantrelAppTest.moc"
