/*
 * Checks that a menu opened together with its submenu, then closed, makes up one tracking session:
 * one open and one close notification through the NotificationCenter the helper was given, and one
 * begin and one end line on output. A second case deletes a menu while it is still shown and
 * expects the end line all the same.
 */
#include "app/MenuTrackingHelper.h"
#include "platform/system/NotificationCenter.h"
#include "support/CapturedOutput.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTest>

class MenuTrackingHelperTest : public QObject {
    Q_OBJECT
private slots:
    void aMenuSessionIsOneOpenAndOneClose()
    {
        NotificationCenter notifications;
        const MenuTrackingHelper helper(notifications);
        QStringList posted;
        QObject context;
        for (const char *name : {"VantrelContextMenuDidOpen", "VantrelContextMenuDidClose"}) {
            notifications.observe(
                QString::fromLatin1(name), &context, [&posted, name](const QVariantMap &) { posted << name; });
        }

        CapturedOutput output;
        QMenu menu;
        menu.addAction(QStringLiteral("Open"));
        QMenu *submenu = menu.addMenu(QStringLiteral("More"));
        submenu->addAction(QStringLiteral("Quit"));
        menu.popup(QPoint(100, 100));
        // The submenu opens while its parent is still up, so a second open notification or begin
        // line would break the two-entry comparisons below.
        submenu->popup(QPoint(200, 100));
        submenu->hide();
        menu.hide();
        // Lets pending events be delivered before the notifications and output lines are compared.
        QCoreApplication::processEvents();

        QCOMPARE(posted, QStringList({"VantrelContextMenuDidOpen", "VantrelContextMenuDidClose"}));
        QCOMPARE(output.lines(),
                 QStringList({"Global: Context menu tracking began", "Global: Context menu tracking ended"}));
    }

    void aMenuDeletedWhileOpenEndsItsSession()
    {
        NotificationCenter notifications;
        const MenuTrackingHelper helper(notifications);
        CapturedOutput output;
        auto *menu = new QMenu;
        menu->addAction(QStringLiteral("Open"));
        menu->popup(QPoint(100, 100));
        // No hide() comes before the delete, and only the last output line is checked.
        delete menu;
        QCOMPARE(output.lines().last(), QStringLiteral("Global: Context menu tracking ended"));
    }
};

VANTREL_TEST(MenuTrackingHelperTest)
#include "MenuTrackingHelperTest.moc"
