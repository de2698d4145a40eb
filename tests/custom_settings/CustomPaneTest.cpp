/*
 * Exercises the custom Dock pane through CustomDockView and its content widget: the title each tab
 * shows, when the native Dock settings are read through the fake shell, how registered foreign
 * pages are embedded, and the community dock installer prompt. Each test builds its own
 * PageFixture, a DockSettings over the fixture's fake shell, and a view opened on a starting tab,
 * then drives it with setSelectedTab, show and hide. Reads are counted as shell commands that
 * start with "defaults read ", so the expected numbers are running totals of those commands.
 * RegisteredPages sets the pane's foreign pages for the scope of one test and clears them when it
 * ends.
 */
#include "PageFixture.h"

#include "custom_settings/CustomDockView.h"
#include "custom_settings/CustomPanePages.h"
#include "custom_settings/Custom_AppearanceSettings.h"
#include "custom_settings/Custom_GeneralSettings.h"
#include "custom_settings/Custom_MainContent.h"
#include "custom_settings/InstallButtonStyle.h"
#include "items/SettingsKeys.h"
#include "kit/controls/StyledButton.h"
#include "native/DockSettings.h"
#include "native/FakeDock.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>

using namespace std::chrono_literals;

namespace {

// Counts every recorded shell command beginning with "defaults read "; the count never resets, so
// later checks in a test compare against cumulative totals rather than per-step deltas.
int reads(const FakeShellRunner &shell)
{
    const QStringList commands = shell.commands();
    return int(std::count_if(
        commands.cbegin(), commands.cend(), [](const QString &c) { return c.startsWith(u"defaults read "); }));
}

// Registers foreign pages for one test.
struct RegisteredPages {
    // Installs the pages process-wide on construction; the destructor sets a default-constructed
    // CustomPanePages so no later test sees them.
    explicit RegisteredPages(CustomPanePages pages) { CustomPanePages::setRegistered(std::move(pages)); }
    ~RegisteredPages() { CustomPanePages::setRegistered({}); }
};

// Searches every descendant button for an exact text match and returns null when none matches, so
// callers can use the result directly as a truth test.
QAbstractButton *alertButton(QDialog *alert, const QString &text)
{
    for (QAbstractButton *button : alert->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(CustomTab)

class CustomPaneTest : public QObject {
    Q_OBJECT
private slots:
    // One row per tab, pairing the enum value with the exact label text; note contents is titled
    // "Dock Content" and communityDocks "Community Docks".
    void titleIsTheTabsName_data()
    {
        QTest::addColumn<CustomTab>("tab");
        QTest::addColumn<QString>("title");
        QTest::newRow("general") << CustomTab::general << "General";
        QTest::newRow("appearance") << CustomTab::appearance << "Appearance";
        QTest::newRow("interactions") << CustomTab::interactions << "Interactions";
        QTest::newRow("contents") << CustomTab::contents << "Dock Content";
        QTest::newRow("presets") << CustomTab::presets << "Presets";
        QTest::newRow("community") << CustomTab::communityDocks << "Community Docks";
    }

    void titleIsTheTabsName()
    {
        QFETCH(CustomTab, tab);
        QFETCH(QString, title);
        PageFixture fixture;
        DockSettings settings(fixture.shell);
        // The view opens on presets, so every row, including presets itself, reaches its tab
        // through setSelectedTab.
        CustomDockView view(settings, fixture.services(), CustomTab::presets);
        view.setSelectedTab(tab);
        QCOMPARE(view.selectedTab(), tab);
        // The first QLabel under the content is taken as the title; PlainText is checked so
        // characters in a title are shown as typed rather than read as markup.
        auto *label = view.content()->findChild<QLabel *>();
        QCOMPARE(label->text(), title);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(view.content()->page());
    }

    // Only a new appearance reads the native Dock again; a tab change builds a new page.
    void nativeDockIsReadOnEachAppearance()
    {
        PageFixture fixture;
        fixture.shell.setHandler(fakeDockReads({ { "tilesize", "30" } }));
        DockSettings settings(fixture.shell);
        CustomDockView view(settings, fixture.services(), CustomTab::appearance);
        view.show();
        finishBackgroundWork();
        // Showing the view starts one background read of the native Dock, which comes to 18
        // "defaults read " commands, and the fake tilesize of 30 lands in the temporary settings.
        QCOMPARE(reads(fixture.shell), 18);
        QCOMPARE(settings.tempSettings().dockSize, 30.0);

        // Guarded pointer, so the old page's deletion after the tab round trip can be observed.
        const QPointer<QWidget> before = view.content()->page();
        view.setSelectedTab(CustomTab::presets);
        view.setSelectedTab(CustomTab::appearance);
        finishBackgroundWork();
        QVERIFY(before.isNull());
        QVERIFY(qobject_cast<Custom_AppearanceSettings *>(view.content()->page()));
        // The appearance page was rebuilt yet the total is still 18: building a page does not read
        // the Dock again.
        QCOMPARE(reads(fixture.shell), 18);

        // Hiding and showing counts as a new appearance and adds a further 18 reads, for 36 in
        // total.
        view.hide();
        view.show();
        finishBackgroundWork();
        QCOMPARE(reads(fixture.shell), 36);
    }

    // The pane and its General page come on screen together: one read of the
    // native Dock serves both models.
    void oneReadServesThePaneAndItsGeneralPage()
    {
        PageFixture fixture;
        fixture.shell.setHandler(fakeDockReads({ { "tilesize", "1" } }));
        DockSettings settings(fixture.shell);
        CustomDockView view(settings, fixture.services(), CustomTab::general);
        view.show();
        finishBackgroundWork();
        // Still 18 reads, the same as one appearance, so the General page issued no read of its
        // own.
        QCOMPARE(reads(fixture.shell), 18);
        QCOMPARE(settings.tempSettings().dockSize, 1.0);
        auto *page = qobject_cast<Custom_GeneralSettings *>(view.content()->page());
        // The page's model reflects that same read: with tilesize 1 its temporary settings report
        // disableDock.
        QVERIFY(page->dockSettings().tempSettings().disableDock);
    }

    // A read that lands after the pane went away changes nothing.
    void aLateReadIsDropped()
    {
        PageFixture fixture;
        fixture.shell.setHandler(fakeDockReads({ { "tilesize", "30" } }));
        DockSettings settings(fixture.shell);
        CustomDockView view(settings, fixture.services(), CustomTab::presets);
        view.show();
        view.hide();
        finishBackgroundWork();
        // The view is hidden before the background read completes, so the result is dropped and
        // dockSize keeps 64 instead of taking the fake's 30.
        QCOMPARE(settings.tempSettings().dockSize, 64.0);
    }

    void foreignPages()
    {
        PageFixture fixture;
        DockSettings settings(fixture.shell);
        CustomDockView view(settings, fixture.services(), CustomTab::contents);
        // With nothing registered, the contents page is an empty placeholder without children.
        QVERIFY(view.content()->page()->children().isEmpty());

        // The three entries are the contents page factory, the community page factory and an empty
        // install handler; installerAlert fills that third slot.
        RegisteredPages pages({ [](QWidget *parent) {
                                   // A page that brings its own scroll view.
                                   auto *area = new QScrollArea(parent);
                                   area->setObjectName(QStringLiteral("contents"));
                                   return area;
                               },
            [](QWidget *parent) {
                auto *page = new QLabel(QStringLiteral("community"), parent);
                page->setObjectName(QStringLiteral("community"));
                return page;
            },
            {} });
        // Selecting the tab already shown builds its page again, now from the registered factory.
        view.setSelectedTab(CustomTab::contents);
        QWidget *contents = view.content()->page();
        QCOMPARE(contents->objectName(), QStringLiteral("contents"));
        // One scroll bar: no scroll view of the pane's around the page's own.
        for (QWidget *outer = contents->parentWidget(); outer; outer = outer->parentWidget())
            QVERIFY(!qobject_cast<QAbstractScrollArea *>(outer));
        view.setSelectedTab(CustomTab::communityDocks);
        QCOMPARE(view.content()->page()->objectName(), QStringLiteral("community"));
        // The community page has no scroll view of its own, so the pane wraps it: three parents up
        // is a QScrollArea.
        QVERIFY(view.content()->page()->parentWidget()->parentWidget()->parentWidget()->inherits("QScrollArea"));
    }

    void installerAlert()
    {
        PageFixture fixture;
        QStringList installed;
        // Only the install handler is registered; it records each id it receives, so the list
        // shows whether install ran and with which text.
        RegisteredPages pages({ {}, {}, [&](const QString &id) { installed.append(id); } });
        DockSettings settings(fixture.shell);
        QWidget window;
        // The view gets a parent window, which gives the window-modal prompt a window to block.
        CustomDockView view(settings, fixture.services(), CustomTab::general, &window);
        window.show();
        Custom_MainContent *pane = view.content();

        pane->installButton()->click();
        PromptDialog *alert = pane->installer();
        QVERIFY(alert && alert->isVisible());
        QCOMPARE(alert->windowTitle(), QStringLiteral("Install Community Dock"));
        QCOMPARE(alert->message(), QStringLiteral("Enter the ID of the community dock you wish to install."));
        QCOMPARE(alert->windowModality(), Qt::WindowModal);
        auto *field = alert->findChild<QLineEdit *>();
        QCOMPARE(field->placeholderText(), QStringLiteral("Theme ID"));
        QVERIFY(alertButton(alert, QStringLiteral("Install")) && alertButton(alert, QStringLiteral("Cancel")));
        // The id carries surrounding spaces and an ampersand, so the later check proves it is
        // passed on neither trimmed nor escaped.
        QTest::keyClicks(field, QStringLiteral(" abc&12 "));
        QTest::keyClick(field, Qt::Key_Escape);
        // Escape dismisses the prompt through deferred deletion; flushing DeferredDelete events
        // lets installer() report none afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pane->installer());
        QCOMPARE(installed, QStringList());

        // The id typed before is there again, and Return installs it as typed.
        pane->installButton()->click();
        alert = pane->installer();
        QCOMPARE(alert->textValue(), QStringLiteral(" abc&12 "));
        QTest::keyClick(alert->findChild<QLineEdit *>(), Qt::Key_Return);
        QCOMPARE(installed, QStringList { " abc&12 " });
    }

    // The installer stands out from the pane behind it by its edge, where no
    // compositor draws a shadow, and its buttons are the kit's, without the
    // desktop theme's icons, in either appearance.
    void installerStandsOutInTheKitsLook_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void installerStandsOutInTheKitsLook()
    {
        QFETCH(bool, dark);
        PageFixture fixture;
        // The appearance override is global; the scope guard clears it even when a failed check
        // returns early from the test.
        Appearance::setOverride(dark);
        const auto restore = qScopeGuard([] { Appearance::setOverride(std::nullopt); });
        DockSettings settings(fixture.shell);
        CustomDockView view(settings, fixture.services(), CustomTab::general);
        view.show();
        view.content()->installButton()->click();
        QDialog *alert = view.content()->installer();
        QVERIFY(alert);
        // The midpoints of the four edges of the dialog's own rendering must each reach a 3:1
        // contrast against the NewBackground palette colour for the same appearance; a failure
        // prints the pixel colour and its position.
        const QImage picture = alert->grab().toImage();
        const QColor behind = Palette::color(QStringLiteral("NewBackground"), dark);
        for (const QPoint edge : { QPoint(0, alert->height() / 2), QPoint(alert->width() / 2, 0),
                 QPoint(alert->width() - 1, alert->height() / 2), QPoint(alert->width() / 2, alert->height() - 1) }) {
            const QColor pixel = picture.pixelColor(edge);
            QVERIFY2(Rendering::contrastRatio(pixel, behind) >= 3,
                qPrintable(QStringLiteral("%1 at %2,%3").arg(pixel.name()).arg(edge.x()).arg(edge.y())));
        }
        const QList<QAbstractButton *> buttons = alert->findChildren<QAbstractButton *>();
        // Exactly two buttons, Install and Cancel, and each must be the kit's StyledButton and
        // carry no icon.
        QCOMPARE(buttons.size(), 2);
        for (QAbstractButton *button : buttons) {
            QVERIFY2(qobject_cast<StyledButton *>(button), button->metaObject()->className());
            QVERIFY(button->icon().isNull());
        }
    }

    void installerWithoutAnInstallDoesNothing()
    {
        PageFixture fixture;
        DockSettings settings(fixture.shell);
        CustomDockView view(settings, fixture.services(), CustomTab::presets);
        view.show();
        view.content()->installButton()->click();
        QTest::keyClicks(view.content()->installer()->findChild<QLineEdit *>(), QStringLiteral("42"));
        // With nothing registered there is no install handler; accepting still stores the typed
        // text as the pane's themeID.
        view.content()->installer()->accept();
        QCOMPARE(view.content()->themeID(), QStringLiteral("42"));
    }

    void installButtonFollowsTheAppearance()
    {
        // The foreground turns white in dark and black in light, while the border stays the same
        // in both.
        const InstallButtonStyle style;
        QCOMPARE(style.look(0, true).foreground, QColor(Qt::white));
        QCOMPARE(style.look(0, false).foreground, QColor(Qt::black));
        QCOMPARE(style.look(0, true).border, style.look(0, false).border);
    }

    // The sidebar may change the tab while a page's list is open.
    void aListLeftOpenAcrossATabChange()
    {
        PageFixture fixture;
        DockSettings settings(fixture.shell);
        CustomDockView view(settings, fixture.services(), CustomTab::general);
        view.resize(900, 700);
        view.show();
        PopoverState &popover = fixture.popover;
        // Opens the Position dropdown, whose list is presented in the fixture's shared popover.
        control<DropdownButton>(view.content()->page(), "Position")->click();
        QVERIFY(popover.isPresented());
        const QPointer<QWidget> list = popover.content();
        // The tab change starts hiding the popover by setting its scale to hiddenScale, yet the
        // list widget stays alive until the hide finishes.
        view.setSelectedTab(CustomTab::appearance);
        QCOMPARE(popover.scale(), PopoverState::hiddenScale);
        QVERIFY(list);
        // Keys that reach the list while it is hiding choose nothing, so the position key is never
        // written to defaults.
        pressInList(popover, Qt::Key_Return);
        pressInList(popover, Qt::Key_Escape);
        QVERIFY(!fixture.defaults.contains(Keys::customDockPosition.key()));
        // Only after 50 ms of fake scheduler time does the hide complete and the popover stop
        // being presented.
        fixture.scheduler.advance(50ms);
        QVERIFY(!popover.isPresented());
    }
};

VANTREL_TEST(CustomPaneTest)
#include "CustomPaneTest.moc"
