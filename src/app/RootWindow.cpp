#include "app/RootWindow.h"

#include "app/SettingsSheet.h"
#include "app/VantrelContentView.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QWindow>
#include <QMenuBar>
#include <QMessageBox>

#include <algorithm>

RootWindow::RootWindow(SettingsSheet &sheet, std::function<AlwaysOnTopWindowManager *()> windowManager,
                       const PaneServices &services, QWidget *parent)
    : QMainWindow(parent)
    , m_content(new VantrelContentView(sheet, std::move(windowManager), services, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The window manager frames the window some time after the show and tells
    // no event of it: the frame is looked for a few times, then left.
    m_framing.setInterval(100);
    connect(&m_framing, &QTimer::timeout, this, [this, tries = 0]() mutable {
        const bool framed = frameGeometry().size() != size();
        if (framed)
            fitWorkArea(true);
        if (framed || ++tries == 30) {
            tries = 0;
            m_framing.stop();
        }
    });
    setWindowTitle(QStringLiteral("Vantrel"));
    setCentralWidget(m_content);

    QMenuBar *bar = menuBar();
    bar->setNativeMenuBar(true);
    QMenu *menu = bar->addMenu(QStringLiteral("Vantrel"));
    connect(menu->addAction(QStringLiteral("About Vantrel")), &QAction::triggered, this, [this] {
        QMessageBox::about(this, QStringLiteral("About Vantrel"),
                           QStringLiteral("Vantrel %1\n\n%2").arg(QApplication::applicationVersion(), aboutNotice()));
    });
    menu->addSeparator();
    QAction *settings = menu->addAction(QStringLiteral("Settings..."));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(settings, &QAction::triggered, this, [&sheet] { sheet.setPresented(true); });
    // There is no Quit item: Ctrl+Q closes the window and the program keeps running.
    QAction *close = menu->addAction(QStringLiteral("Close Window"));
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(close, &QAction::triggered, this, [] {
        if (QWidget *key = QApplication::activeWindow())
            key->close();
    });
}

bool RootWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Show:
        if (QWindow *window = windowHandle()) {
            connect(window, &QWindow::screenChanged, this, &RootWindow::followScreen, Qt::UniqueConnection);
            followScreen(window->screen());
        }
        m_framing.start();
        break;
    case QEvent::Move:
        fitWorkArea(false);
        break;
    default:
        break;
    }
    return handled;
}

// The window refits as the work area of the screen it is on changes, a
// dock's strip reserved or given back, and leaves the screen it left.
void RootWindow::followScreen(QScreen *screen)
{
    disconnect(m_workArea);
    if (screen)
        m_workArea = connect(screen, &QScreen::availableGeometryChanged, this, [this] { fitWorkArea(true); });
    fitWorkArea(true);
}

// The window within the work area of its screen: its content's minimum size
// shrinks to the room left by the frame and the menu bar, and a window larger
// than the area is made to fit. Placed, it is also moved into the area; a
// window the user moves partly out of it is left there.
void RootWindow::fitWorkArea(bool place)
{
    const QScreen *screen = this->screen();
    if (!screen || !isVisible())
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    m_content->setRoom(area.size() - frame - (size() - m_content->size()));
    // The window's limits follow the content's at once, not at the next
    // layout pass: resized before, it would still be held to the old ones.
    m_content->layout()->activate();
    layout()->activate();
    if (isMaximized() || isFullScreen())
        return;
    QRect fitted = frameGeometry();
    fitted.setSize(fitted.size().boundedTo(area.size()));
    if (fitted.size() != frameGeometry().size())
        resize(fitted.size() - frame);
    if (!place)
        return;
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() + 1 - fitted.height()));
    if (fitted.topLeft() != frameGeometry().topLeft())
        move(fitted.topLeft());
}

QString RootWindow::aboutNotice()
{
    return QStringLiteral("Restyle the dock, or draw one of your own.");
}
