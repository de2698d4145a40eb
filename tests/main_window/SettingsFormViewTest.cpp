#include "main_window/SettingsFormView.h"
#include "MainWindowFixture.h"
#include "kit/controls/ToggleSwitch.h"
#include "main_window/AppIconRow.h"
#include "support/CapturedOutput.h"
#include "support/TabWalk.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QSignalSpy>
#include <QTest>

namespace {

struct OpenSheet {
    QWidget presenter;
    SettingsFormView *sheet;

    explicit OpenSheet(MainWindowFixture &f)
        : sheet(new SettingsFormView(f.services(), &presenter))
    {
        presenter.resize(900, 650);
        presenter.show();
        sheet->open();
    }
    ~OpenSheet() { delete sheet; }

    AppIconRow *row(AppIcon icon) const
    {
        for (AppIconRow *row : sheet->iconRows()) {
            if (row->icon() == icon)
                return row;
        }
        return nullptr;
    }

    QList<AppIcon> checked() const
    {
        QList<AppIcon> icons;
        for (AppIconRow *row : sheet->iconRows()) {
            if (row->isChecked())
                icons << row->icon();
        }
        return icons;
    }
};

Setting<QString> currentAppIcon(MainWindowFixture &f)
{
    return Setting<QString>(Keys::currentAppIcon, f.defaults);
}

Setting<QString> savedAppIcon(MainWindowFixture &f)
{
    return Setting<QString>(Keys::selectedAppIcon, f.defaults);
}

} // namespace

class SettingsFormViewTest : public QObject {
    Q_OBJECT
private slots:
    // Tab walks the sheet as it reads, top to bottom, and stops only where a
    // control can act: no scrolling area, nothing hidden or disabled.
    void tabFollowsReadingOrder()
    {
        MainWindowFixture f;
        OpenSheet open(f);
        open.sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(open.sheet));
        const QList<QWidget *> visited = TabWalk::cycle(open.sheet);
        // The close button, both switches, every icon and the button at the foot.
        QCOMPARE(visited.size(), 4 + int(open.sheet->iconRows().size()));
        const QString fault = TabWalk::readingOrderFault(visited, open.sheet);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        for (QWidget *widget : visited) {
            QVERIFY2(widget->isVisible() && widget->isEnabled() && !qobject_cast<QAbstractScrollArea *>(widget),
                widget->metaObject()->className());
        }
    }

    void iconRows()
    {
        MainWindowFixture f;
        OpenSheet open(f);
        QStringList names;
        for (AppIconRow *row : open.sheet->iconRows()) {
            names << AppIcons::displayName(row->icon());
            QVERIFY2(row->hasPreview(), qPrintable(AppIcons::rawValue(row->icon())));
        }
        QCOMPARE(names, QStringList({ "Default", "Blue", "Dark", "Light Rainbow", "Rainbow", "Red" }));
        QCOMPARE(open.sheet->size(), QSize(650, 500));
        QCOMPARE(AppIcons::fromRawValue(QStringLiteral("AppIcon Light Rainbow")), AppIcon::lightRainbowIcon);
        QCOMPARE(AppIcons::fromRawValue(QStringLiteral("appicon blue")), std::nullopt);
    }

    void tapAnIcon_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<AppIcon>("tapped");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("artwork");
        QTest::addColumn<QString>("keys");

        QTest::newRow("default again") << "AppIcon" << AppIcon::defaultIcon << ""
                                       << "Reverted to default icon."
                                       << ""
                                       << "AppIcon";
        QTest::newRow("blue") << "AppIcon" << AppIcon::blueIcon << ""
                              << "App icon changed to AppIcon Blue."
                              << ":/icons/AppIcon Blue.svg"
                              << "AppIcon Blue";
        QTest::newRow("back to default") << "AppIcon Red" << AppIcon::defaultIcon << ""
                                         << "Reverted to default icon."
                                         << ""
                                         << "AppIcon";
        QTest::newRow("refused") << "AppIcon" << AppIcon::redIcon << "Permission denied"
                                 << "Failed to change app icon: Permission denied"
                                 << ":/icons/AppIcon Red.svg"
                                 << "AppIcon";
        QTest::newRow("default refused") << "AppIcon Dark" << AppIcon::defaultIcon << "No desktop"
                                         << "Failed to change app icon: No desktop"
                                         << ""
                                         << "AppIcon Dark";
    }

    // A tap writes the icon, prints the result and records it under both keys;
    // a refusal changes neither key nor the check mark.
    void tapAnIcon()
    {
        QFETCH(QString, stored);
        QFETCH(AppIcon, tapped);
        QFETCH(QString, refusal);
        QFETCH(QString, line);
        QFETCH(QString, artwork);
        QFETCH(QString, keys);

        MainWindowFixture f;
        currentAppIcon(f).setValue(stored);
        savedAppIcon(f).setValue(stored);
        OpenSheet open(f);
        f.applicationIcon.calls.clear();
        f.applicationIcon.refusal = refusal;

        CapturedOutput output;
        QTest::mouseClick(open.row(tapped), Qt::LeftButton);
        QCOMPARE(output.lines(), QStringList { line });
        QCOMPARE(f.applicationIcon.calls, QStringList { artwork });
        QCOMPARE(currentAppIcon(f).value(), keys);
        QCOMPARE(savedAppIcon(f).value(), keys);
        QCOMPARE(open.checked(), QList<AppIcon> { *AppIcons::fromRawValue(keys) });
    }

    void savedIconIsAppliedOnShow_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("artworks");
        QTest::addColumn<AppIcon>("checked");

        QTest::newRow("red over blue") << "AppIcon Blue"
                                       << "AppIcon Red" << QStringList { "App icon changed to AppIcon Red." }
                                       << QStringList { ":/icons/AppIcon Red.svg" } << AppIcon::redIcon;
        QTest::newRow("default") << "AppIcon"
                                 << "AppIcon" << QStringList { "Reverted to default icon." } << QStringList { "" }
                                 << AppIcon::defaultIcon;
        QTest::newRow("unknown") << "AppIcon Blue"
                                 << "AppIcon Purple" << QStringList() << QStringList() << AppIcon::defaultIcon;
    }

    void savedIconIsAppliedOnShow()
    {
        QFETCH(QString, current);
        QFETCH(QString, saved);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, artworks);
        QFETCH(AppIcon, checked);

        MainWindowFixture f;
        currentAppIcon(f).setValue(current);
        savedAppIcon(f).setValue(saved);
        CapturedOutput output;
        OpenSheet open(f);
        QCOMPARE(output.lines(), lines);
        QCOMPARE(f.applicationIcon.calls, artworks);
        QCOMPARE(open.checked(), QList<AppIcon> { checked });
        QCOMPARE(currentAppIcon(f).value(), AppIcons::rawValue(checked));
        QCOMPARE(savedAppIcon(f).value(), saved);
    }

    void togglesWriteAtOnce()
    {
        MainWindowFixture f;
        OpenSheet open(f);
        QVERIFY(!open.sheet->hideInMenuBarToggle()->isChecked());
        open.sheet->hideInMenuBarToggle()->click();
        QVERIFY(Setting<bool>(Keys::hideInMenuBar, f.defaults).value());

        open.sheet->launchAtLoginToggle()->click();
        QVERIFY(f.loginItems.enabled);
        QVERIFY(open.sheet->launchAtLoginToggle()->isChecked());
        QVERIFY(open.sheet->isVisible());
    }

    void dismissers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "OK";
        QTest::newRow("Ctrl+Return") << "Ctrl+Return";
        QTest::newRow("close button") << "close";
    }

    void dismissers()
    {
        QFETCH(QString, how);
        MainWindowFixture f;
        OpenSheet open(f);
        QSignalSpy finished(open.sheet, &QDialog::finished);
        const QStringList keys = f.defaults.keys();
        if (how == "OK") {
            open.sheet->okButton()->click();
        } else if (how == "Ctrl+Return") {
            QVERIFY(QTest::qWaitForWindowActive(open.sheet));
            QTest::keyClick(open.sheet->hideInMenuBarToggle(), Qt::Key_Return, Qt::ControlModifier);
        } else {
            QAbstractButton *close = nullptr;
            for (QAbstractButton *button : open.sheet->findChildren<QAbstractButton *>()) {
                if (button->accessibleName() == QStringLiteral("Close"))
                    close = button;
            }
            QVERIFY(close);
            close->click();
        }
        QCOMPARE(finished.size(), 1);
        QCOMPARE(f.defaults.keys(), keys);
    }
};

VANTREL_TEST(SettingsFormViewTest)
#include "SettingsFormViewTest.moc"
