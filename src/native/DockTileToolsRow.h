#pragma once

#include <QWidget>

class DockSettings;
class QMenu;
class ShellRunner;
class StyledButton;

// The general page's tools that change the Dock's pinned applications at
// once: "Remove all apps from Dock" and the "Add Spacer to Dock" menu. They
// run on the thread pool, so the window stays responsive while the Dock
// restarts. Spacers are refused while the page's model only shows active apps.
class DockTileToolsRow : public QWidget {
    Q_OBJECT
public:
    explicit DockTileToolsRow(DockSettings &settings, QWidget *parent = nullptr);

    StyledButton *removeButton() const { return m_removeButton; }
    QMenu *spacerMenu() const { return m_spacerMenu; }

private:
    void addSpacer(void (*task)(ShellRunner &));
    void showSpacerWarning();

    DockSettings &m_settings;
    StyledButton *m_removeButton;
    QMenu *m_spacerMenu;
};
