/*
 * Renders every tab of the custom-dock pane and several dropdown lists to PNG files in light and
 * dark appearance, and checks what a user would meet. The checks are that each picture holds more
 * than its background, that no label is faulty against the background, and that each list and its
 * first and last rows stay inside the window. Window puts a CustomDockView and a PopoverHost on
 * the fixture's main popover inside a filled card. ComponentSheet puts a component page in a
 * scroll area with a host on the fixture's componentPopover. Each test sets the appearance
 * override for each pass and clears it with nullopt at the end.
 */
#include "PageFixture.h"

#include "custom_settings/CustomDockView.h"
#include "custom_settings/Custom_MainContent.h"
#include "custom_settings/Custom_Presets.h"
#include "custom_settings/NotificationSettings.h"
#include "custom_settings/PresetCard.h"
#include "custom_settings/TrashSettings.h"
#include "kit/popovers/PopoverHost.h"
#include "native/DockSettings.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

using namespace std::chrono_literals;

namespace {

// The main window's card around the pane, with its popover layer.
struct Window {
    // The top-level widget that parents both view and host, so destroying a Window deletes them;
    // tests render and measure this widget.
    QWidget card;
    CustomDockView *view;
    PopoverHost *host;

    // Defaults to 900x720; listsStayInReach passes 634x568 to test the pane at a smaller size.
    Window(PageFixture &fixture, DockSettings &settings, CustomTab tab, QSize size = QSize(900, 720))
    {
        // Filled with background() so renders are not transparent and labelFaults can judge labels
        // against the same colour.
        card.setAutoFillBackground(true);
        QPalette colours = card.palette();
        colours.setColor(QPalette::Window, background());
        card.setPalette(colours);
        view = new CustomDockView(settings, fixture.services(), tab, &card);
        // Created after the view, so as the later sibling it is drawn over the view and its lists
        // cover the pane.
        host = new PopoverHost(fixture.popover, &card);
        card.resize(size);
        // View and host both span the whole card, so a list can be placed anywhere over the pane.
        view->setGeometry(card.rect());
        host->setGeometry(card.rect());
        card.show();
        finishBackgroundWork();
    }

    static QColor background() { return Palette::color(QStringLiteral("NewBackgroundLighter")); }

    // Every section opened.
    void openSections()
    {
        // Only collapsed sections are clicked, so sections already open stay as they are.
        for (CollapsibleSection *section : view->findChildren<CollapsibleSection *>()) {
            if (!section->isExpanded())
                static_cast<QAbstractButton *>(section->header())->click();
        }
        // A few rounds of event processing follow the settled animations, so events queued by the
        // expansion are delivered before the caller renders or measures.
        Rendering::settleAnimations(view);
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }
};

// A component page as its sheet shows it: scrolling in a window of the
// sheet's size, with the sheet's own popover layer.
struct ComponentSheet {
    QWidget window;
    QScrollArea *area;
    PopoverHost *host;

    ComponentSheet(PageFixture &fixture, QWidget *page)
    {
        // Filled like the sheet's background so renders and contrast are seen as in the sheet.
        window.setAutoFillBackground(true);
        QPalette background = window.palette();
        background.setColor(QPalette::Window, Palette::color(QStringLiteral("NewBackground")));
        window.setPalette(background);
        area = new QScrollArea(&window);
        // The page takes the area's width and scrolls only vertically when taller than the area.
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        // The scroll area takes ownership of the page, so the page is deleted with the sheet.
        area->setWidget(page);
        host = new PopoverHost(fixture.componentPopover, &window);
        // With the insets below, the scroll area is 650−48 = 602 wide and 500−84 = 416 high,
        // leaving 60 above it.
        window.resize(650, 500);
        area->setGeometry(window.rect().adjusted(24, 60, -24, -24));
        window.show();
        QCoreApplication::sendPostedEvents();
    }
};

// A picture that shows something besides its background.
int colourCount(const QImage &image)
{
    // Samples every fourth pixel in each direction, so a 1800x1440 render (900x720 at ratio 2) is
    // read at 450x360 points; distinct ARGB values are counted.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

} // namespace

// Pictures of the pane for a look by eye (build/test/renders).
class PaneRendersTest : public QObject {
    Q_OBJECT
private slots:
    void everyTabLightAndDark()
    {
        // One DockSettings serves both passes and all tabs; each tab gets a fresh Window,
        // destroyed at the end of its loop turn.
        PageFixture fixture;
        DockSettings settings(fixture.shell);
        for (const bool dark : { false, true }) {
            Appearance::setOverride(dark);
            const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            for (CustomTab tab : CustomTabs::allCases()) {
                Window window(fixture, settings, tab);
                window.openSections();
                auto *area = window.view->findChild<QScrollArea *>();
                // The tab's raw value is lowercased with spaces turned to hyphens, so "Foo Bar" in
                // dark gives pane-foo-bar-dark.png.
                const QString name = CustomTabs::rawValue(tab).toLower().replace(u' ', u'-');
                // More than two colours means the picture shows more than its fill.
                QVERIFY(colourCount(renderToFile(&window.card, QStringLiteral("pane-%1-%2").arg(name, scheme))) > 2);
                const QStringList faults = Rendering::labelFaults(&window.card, Window::background());
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
                // Only a page that scrolls gets a second picture, scrolled to its bottom.
                if (area && area->verticalScrollBar()->maximum() > 0) {
                    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                    renderToFile(&window.card, QStringLiteral("pane-%1-%2-end").arg(name, scheme));
                }
            }
        }
        // Clearing the override lets later tests use the normal appearance.
        Appearance::setOverride(std::nullopt);
    }

    // Every dropdown list opens inside its window, and each of its rows,
    // the last ones too once scrolled to, can be clicked.
    void listsStayInReach_data()
    {
        // "page" picks the container: the pane for general and interactions, a component sheet
        // otherwise; "list" is the title of the row holding the dropdown button.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("list");
        QTest::newRow("position") << "general" << "Position";
        QTest::newRow("reveal modifier") << "interactions" << "Reveal Modifier Key";
        QTest::newRow("hover animation") << "interactions" << "Icon Hover Animation";
        QTest::newRow("badge colour") << "notifications" << "Background Color";
        QTest::newRow("trash icon") << "trash" << "Trash Icon";
        QTest::newRow("background theme") << "trash" << "Background Theme";
    }
    void listsStayInReach()
    {
        QFETCH(QString, page);
        QFETCH(QString, list);
        PageFixture fixture;
        DockSettings settings(fixture.shell);
        // Each pass builds its own pane or sheet in unique_ptrs, destroyed at the end of the pass
        // after the popover is closed.
        for (const bool dark : { false, true }) {
            Appearance::setOverride(dark);
            std::unique_ptr<Window> pane;
            std::unique_ptr<ComponentSheet> sheet;
            QWidget *window = nullptr;
            QScrollArea *pageArea = nullptr;
            PopoverHost *host = nullptr;
            PopoverState *popover = nullptr;
            if (page == u"general" || page == u"interactions") {
                // The pane at the main window's opening size.
                pane = std::make_unique<Window>(fixture, settings,
                    page == u"general" ? CustomTab::general : CustomTab::interactions, QSize(634, 568));
                pane->openSections();
                window = &pane->card;
                pageArea = pane->view->findChild<QScrollArea *>();
                host = pane->host;
                popover = &fixture.popover;
            } else {
                // Created without a parent; ComponentSheet's scroll area takes ownership.
                QWidget *content = page == u"trash"
                    ? static_cast<QWidget *>(new TrashSettings(fixture.services()))
                    : static_cast<QWidget *>(new NotificationSettings(fixture.services()));
                sheet = std::make_unique<ComponentSheet>(fixture, content);
                window = &sheet->window;
                pageArea = sheet->area;
                host = sheet->host;
                popover = &fixture.componentPopover;
            }
            auto *button = control<DropdownButton>(window, list);
            QVERIFY(button);
            // Scrolled into sight from the top, the row stands low in its window,
            // where its list has least room below it.
            pageArea->verticalScrollBar()->setValue(0);
            pageArea->ensureWidgetVisible(button, 0, 0);
            // Delivers the events posted by scrolling so geometry is current before the reach
            // check.
            QCoreApplication::sendPostedEvents();
            QVERIFY(Rendering::inReachOfThePointer(window, button));
            button->click();
            // Objects queued for deletion by the click are deleted before the animations settle
            // and the box is measured.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Rendering::settleAnimations(host);
            // boxGeometry is compared with the rect of the window that holds the host.
            QVERIFY2(window->rect().contains(host->boxGeometry()), "the list reaches outside its window");

            const QList<DropdownItem *> rows = popover->content()->findChildren<DropdownItem *>();
            QVERIFY(!rows.isEmpty());
            // Null when the list's content is not a scroll area; its rows are then checked where
            // they stand.
            auto *listArea = qobject_cast<QScrollArea *>(popover->content());
            // The first and last rows are enough: if both can be reached after scrolling, the
            // list's ends are in reach.
            for (DropdownItem *row : { rows.first(), rows.last() }) {
                if (listArea)
                    listArea->ensureWidgetVisible(row, 0, 0);
                QCoreApplication::sendPostedEvents();
                QVERIFY2(Rendering::inReachOfThePointer(window, row), qPrintable(row->row().title));
            }
            renderToFile(window,
                QStringLiteral("list-%1-end-%2")
                    .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'),
                        dark ? QStringLiteral("dark") : QStringLiteral("light")));
            // Closing the list and dropping its content leaves the next pass to start with no
            // popover.
            popover->setPresented(false);
            popover->setContent(nullptr);
        }
        Appearance::setOverride(std::nullopt);
    }

    // The lists and cards as a user meets them: each list inside the window,
    // every label whole and readable, each card as tall as its text.
    void openListsAndCards()
    {
        PageFixture fixture;
        DockSettings settings(fixture.shell);
        // Opens one list by its row title, renders it, then checks the box lies inside the card
        // and that no label is faulty.
        const auto open = [](Window &window, const char *list, const QString &name) {
            control<DropdownButton>(window.view, list)->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Rendering::settleAnimations(window.host);
            renderToFile(&window.card, name);
            QVERIFY2(window.card.rect().contains(window.host->boxGeometry()), list);
            const QStringList faults = Rendering::labelFaults(&window.card, window.background());
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        };
        for (const bool dark : { false, true }) {
            Appearance::setOverride(dark);
            const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            {
                Window window(fixture, settings, CustomTab::general);
                window.openSections();
                open(window, "Position", QStringLiteral("list-position-%1").arg(scheme));
                // The list is closed before this Window is destroyed at the end of the block.
                fixture.popover.setPresented(false);
                fixture.popover.setContent(nullptr);
            }
            {
                Window window(fixture, settings, CustomTab::interactions);
                window.openSections();
                open(window, "Reveal Modifier Key", QStringLiteral("list-modifier-%1").arg(scheme));
                // The second list is opened while the first is still presented; each render shows
                // the state after its own click.
                open(window, "Icon Hover Animation", QStringLiteral("list-hover-%1").arg(scheme));
                fixture.popover.setPresented(false);
                fixture.popover.setContent(nullptr);
            }
            {
                Window window(fixture, settings, CustomTab::presets);
                // On the presets tab the view's page is the Custom_Presets page.
                auto *page = static_cast<Custom_Presets *>(window.view->content()->page());
                for (const PresetCard *card : page->cards())
                    QVERIFY2(card->height() >= card->heightForWidth(card->width()), qPrintable(card->preset().title));
                // The first render catches the clicked state; after 100 ms of fake time the second
                // shows the card selected.
                page->cards().at(1)->click();
                Rendering::settleAnimations(window.view);
                renderToFile(&window.card, QStringLiteral("presets-clicked-%1").arg(scheme));
                fixture.scheduler.advance(100ms);
                Rendering::settleAnimations(window.view);
                renderToFile(&window.card, QStringLiteral("presets-selected-%1").arg(scheme));
            }
        }
        Appearance::setOverride(std::nullopt);
    }
};

VANTREL_TEST(PaneRendersTest)
#include "PaneRendersTest.moc"
