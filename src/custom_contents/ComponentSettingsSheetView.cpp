/*
 * A 650×500 settings sheet for the dock component at a given index. Its title and content come
 * from `DockComponent::at`. An unknown index shows a message; a component with no flag shows
 * folder settings; a flagged one shows a toggle bound to that flag, plus an optional page from the
 * services. For Launchpad, the sheet also watches the show flag and updates the Launchpad entry
 * when the flag's value changes.
 */
#include "custom_contents/ComponentSettingsSheetView.h"

#include "custom_contents/ComponentToggleButton.h"
#include "custom_contents/ContentParts.h"
#include "custom_contents/DockComponent.h"
#include "custom_contents/FolderSettings.h"
#include "custom_contents/LaunchpadItem.h"
#include "items/SettingsKeys.h"
#include "kit/controls/ClearScrollArea.h"
#include "kit/controls/Divider.h"
#include "kit/style/KitFont.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

ComponentSettingsSheetView::ComponentSettingsSheetView(
    int componentIndex, const ContentServices &services, QWidget *presenter)
    : SheetFrame(QSize(650, 500), presenter)
    , m_componentIndex(componentIndex)
    , m_services(services)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The sheet's title stands larger than a form's: 18 bold.
    QWidget *header = createHeader(title(), KitFont::system(18, QFont::Bold));

    // Building the content also sets `m_toggle` when the component has a flag.
    QScrollArea *scroll = clearScrollArea(componentContent(), this);

    QVBoxLayout *column = body();
    column->setSpacing(20);
    column->addWidget(header);
    column->addWidget(new Divider(this));
    column->addWidget(scroll, 1);

    m_popoverHost = hostPopover(*m_services.panes.componentPopover);
    if (m_componentIndex == DockComponent::Launchpad)
        watchLaunchpadFlag();
}

QString ComponentSettingsSheetView::title() const
{
    const std::optional<DockComponent> component = DockComponent::at(m_componentIndex);
    // An index that `DockComponent::at` does not recognise gives this fallback title.
    return component ? component->title : QStringLiteral("Unknown Component");
}

QWidget *ComponentSettingsSheetView::componentContent()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    const std::optional<DockComponent> component = DockComponent::at(m_componentIndex);
    if (!component) {
        layout->addWidget(ContentParts::plainLabel(
            QStringLiteral("No settings available."), KitFont::body(), QStringLiteral("SecondaryLabel"), content));
    } else if (!component->flag) {
        layout->addWidget(new FolderSettings(m_services, content));
    } else {
        m_toggle = new ComponentToggleButton(Setting<bool>(*component->flag, *m_services.panes.defaults), content);
        layout->addWidget(m_toggle);
        layout->addWidget(new Divider(content));
        // The page hook is optional, and it may return null for a component, in which case nothing
        // is added.
        if (m_services.componentPage) {
            if (QWidget *page = m_services.componentPage(m_componentIndex))
                layout->addWidget(page);
        }
    }
    layout->addStretch();
    return content;
}

// The Launchpad entry follows the flag's value as it changes while this sheet
// shows, whoever changes it; the value the sheet opens with pins nothing. The
// store also reports a key going from unset to its default, which is no change.
void ComponentSettingsSheetView::watchLaunchpadFlag()
{
    const Setting<bool> flag(Keys::customDockShowLaunchpad, *m_services.panes.defaults);
    // The starting value is recorded so the first notification is compared against it. A report of
    // unset-to-default leaves the value the same and is ignored.
    m_launchpadShown = flag.value();
    // `flag` is captured by value so the lambda can read it after this function returns.
    flag.onChanged(this, [this, flag] {
        const bool shown = flag.value();
        if (shown == m_launchpadShown)
            return;
        m_launchpadShown = shown;
        // The entry is updated only on a real change of value, after `m_launchpadShown` has been
        // moved to the new value.
        LaunchpadItem::update(*m_services.included, shown);
    });
}
