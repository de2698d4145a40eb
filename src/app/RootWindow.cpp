#include "app/RootWindow.h"

#include "app/SettingsSheet.h"
#include "app/VantrelContentView.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>

RootWindow::RootWindow(SettingsSheet &sheet, std::function<AlwaysOnTopWindowManager *()> windowManager,
                       bool customDockSupported, QWidget *parent)
    : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vantrel"));
    setCentralWidget(new VantrelContentView(sheet, std::move(windowManager), customDockSupported, this));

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

QString RootWindow::aboutNotice()
{
    return QStringLiteral("Restyle the dock, or draw one of your own.");
}
