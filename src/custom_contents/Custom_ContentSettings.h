#pragma once

#include "custom_contents/ComponentSettingsSheetView.h"
#include "custom_contents/ContentServices.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ComponentTile;
class HiddenAppsSection;
class PersistentContentSection;

// The custom pane's "Dock Content" tab: the tiles of the dock's optional
// components, the switches that mix pinned and running applications, the
// hidden applications, the pinned content, and the import of the native
// Dock's pinned applications.
class Custom_ContentSettings : public QWidget {
    Q_OBJECT
public:
    // The program's stores and services.
    explicit Custom_ContentSettings(const ContentServices &services, QWidget *parent = nullptr);

    ComponentTile *tile(int index) const { return m_tiles.value(index); }
    int selectedComponent() const { return m_selectedComponent; }
    ComponentSettingsSheetView *componentSheet() const { return m_componentSheet; }
    HiddenAppsSection *hiddenApps() const { return m_hiddenApps; }
    PersistentContentSection *persistentContent() const { return m_persistentContent; }

    // The click of tile `index`: opens the components sheet on that component.
    void openComponentSettings(int index);

private:
    QWidget *componentTiles();
    QWidget *persistentAppsSection();

    ContentServices m_services;
    QList<ComponentTile *> m_tiles;
    int m_selectedComponent = 0;
    QPointer<ComponentSettingsSheetView> m_componentSheet;
    HiddenAppsSection *m_hiddenApps = nullptr;
    PersistentContentSection *m_persistentContent = nullptr;
};
