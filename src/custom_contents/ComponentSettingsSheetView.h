#pragma once

#include "custom_contents/ContentServices.h"
#include "kit/pages/SheetFrame.h"

class ComponentToggleButton;
class PopoverHost;

// The sheet of one dock component, by index (see DockComponent): its switch
// and its settings page, or the folder list; "Unknown Component" for any
// other index. Lists of the embedded pages open in the sheet's own popover.
class ComponentSettingsSheetView : public SheetFrame {
    Q_OBJECT
public:
    ComponentSettingsSheetView(int componentIndex, const ContentServices &services, QWidget *presenter);

    int componentIndex() const { return m_componentIndex; }
    QString title() const;
    // The component's switch; none for the folders and unknown indices.
    ComponentToggleButton *toggleButton() const { return m_toggle; }
    PopoverHost *popoverHost() const { return m_popoverHost; }

private:
    QWidget *componentContent();
    void watchLaunchpadFlag();

    int m_componentIndex;
    ContentServices m_services;
    ComponentToggleButton *m_toggle = nullptr;
    PopoverHost *m_popoverHost = nullptr;
    bool m_launchpadShown = false;
};
