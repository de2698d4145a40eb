#include "PageFixture.h"

#include "custom_settings/CustomDockView.h"
#include "custom_settings/Custom_MainContent.h"
#include "custom_settings/Custom_Presets.h"
#include "custom_settings/PresetCard.h"
#include "kit/PopoverHost.h"
#include "native/DockSettings.h"
#include "platform/Appearance.h"
#include "platform/Palette.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace std::chrono_literals;

namespace {

// The main window's card around the pane, with its popover layer.
struct Window {
    QWidget card;
    CustomDockView *view;
    PopoverHost *host;

    Window(DockSettings &settings, CustomTab tab)
    {
        card.setAutoFillBackground(true);
        QPalette background = card.palette();
        background.setColor(QPalette::Window, Palette::color(QStringLiteral("NewBackgroundLighter")));
        card.setPalette(background);
        view = new CustomDockView(settings, tab, &card);
        host = new PopoverHost(PopoverManager::shared(), &card);
        card.resize(900, 720);
        view->setGeometry(card.rect());
        host->setGeometry(card.rect());
        card.show();
        finishBackgroundWork();
    }

    // Every section opened.
    void openSections()
    {
        for (CollapsibleSection *section : view->findChildren<CollapsibleSection *>()) {
            if (!section->isExpanded())
                static_cast<QAbstractButton *>(section->header())->click();
        }
        Rendering::settleAnimations(view);
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }
};

// A picture that shows something besides its background.
int colourCount(const QImage &image)
{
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
        PageFixture fixture;
        DockSettings settings(fixture.shell);
        for (const bool dark : { false, true }) {
            Appearance::setOverride(dark);
            const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            for (CustomTab tab : CustomTabs::allCases()) {
                Window window(settings, tab);
                window.openSections();
                auto *area = window.view->findChild<QScrollArea *>();
                const QString name = CustomTabs::rawValue(tab).toLower().replace(u' ', u'-');
                QVERIFY(colourCount(renderToFile(&window.card, QStringLiteral("pane-%1-%2").arg(name, scheme))) > 2);
                if (area && area->verticalScrollBar()->maximum() > 0) {
                    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                    renderToFile(&window.card, QStringLiteral("pane-%1-%2-end").arg(name, scheme));
                }
            }
        }
        Appearance::setOverride(std::nullopt);
    }

    void openListsAndCards()
    {
        PageFixture fixture;
        DockSettings settings(fixture.shell);
        for (const bool dark : { false, true }) {
            Appearance::setOverride(dark);
            const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            {
                Window window(settings, CustomTab::general);
                window.openSections();
                control<DropdownButton>(window.view, "Position")->click();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                Rendering::settleAnimations(window.host);
                renderToFile(&window.card, QStringLiteral("list-position-%1").arg(scheme));
                PopoverManager::shared().setPresented(false);
                PopoverManager::shared().setContent(nullptr);
            }
            {
                Window window(settings, CustomTab::interactions);
                window.openSections();
                control<DropdownButton>(window.view, "Reveal Modifier Key")->click();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                Rendering::settleAnimations(window.host);
                renderToFile(&window.card, QStringLiteral("list-modifier-%1").arg(scheme));
                control<DropdownButton>(window.view, "Icon Hover Animation")->click();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                Rendering::settleAnimations(window.host);
                renderToFile(&window.card, QStringLiteral("list-hover-%1").arg(scheme));
                PopoverManager::shared().setPresented(false);
                PopoverManager::shared().setContent(nullptr);
            }
            {
                Window window(settings, CustomTab::presets);
                auto *page = static_cast<Custom_Presets *>(window.view->content()->page());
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
