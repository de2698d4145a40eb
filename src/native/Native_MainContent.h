#pragma once

#include "kit/pages/NativeTab.h"

#include <QWidget>

class DockChangeNotice;
class DockSettings;
class QLabel;
class QMessageBox;
class QScrollArea;
class StyledButton;
class UserDefaults;

// The native pane: the selected tab's title with "Reset to macOS default" and
// "Apply Settings", each behind a confirmation, over the tab's page. Every
// page edits the one model; it is reloaded from the Dock, off the GUI thread,
// each time the pane comes on screen, so edits that were not applied are
// dropped then, and whenever the Dock's settings change while it is shown,
// keeping the fields edited since. The pages take no edit until the Dock's values are in, and
// while a write to the Dock is under way the pane shows it is busy and
// takes no second Apply or Reset.
class Native_MainContent : public QWidget {
    Q_OBJECT
public:
    Native_MainContent(
        DockSettings &settings, UserDefaults &defaults, NativeTab selectedTab, QWidget *parent = nullptr);

    NativeTab selectedTab() const { return m_selectedTab; }
    // Shows the tab's title and its page, built afresh; the model is kept.
    void setSelectedTab(NativeTab tab);

    QWidget *page() const;
    StyledButton *resetButton() const { return m_resetButton; }
    StyledButton *applyButton() const { return m_applyButton; }

    void resetNativeDockToDefaults();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void confirm(const QString &title, const QString &action, void (Native_MainContent::*onConfirm)());
    void applyDockSettings();
    void showWriting(bool writing);
    void load(bool keepingEdits);

    DockSettings &m_settings;
    UserDefaults &m_defaults;
    NativeTab m_selectedTab;
    QLabel *m_title;
    StyledButton *m_resetButton;
    StyledButton *m_applyButton;
    QScrollArea *m_scrollArea;
    QWidget *m_content;
    DockChangeNotice *m_dockChanges;
    // Counts loads, so that only the answer of the last one asked for is taken.
    int m_appearance = 0;
};
