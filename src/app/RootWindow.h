#pragma once

#include <QMainWindow>
#include <QTimer>

#include <functional>

class AlwaysOnTopWindowManager;
class QScreen;
class SettingsSheet;
struct PaneServices;
class VantrelContentView;

// A main window: the root content under the application menu ("About Vantrel",
// "Settings...", "Close Window").
class RootWindow : public QMainWindow {
    Q_OBJECT
public:
    RootWindow(SettingsSheet &sheet, std::function<AlwaysOnTopWindowManager *()> windowManager,
               const PaneServices &services, QWidget *parent = nullptr);

    // The notice the About panel shows below the version.
    static QString aboutNotice();

protected:
    bool event(QEvent *event) override;

private:
    void followScreen(QScreen *screen);
    void fitWorkArea(bool place);

    VantrelContentView *m_content;
    QTimer m_framing;
    QMetaObject::Connection m_workArea;
};
