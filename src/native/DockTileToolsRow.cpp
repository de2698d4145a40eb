/*
 * Builds a centred row of two buttons that act on the Dock at once: one queues a job that removes
 * every pinned app, the other pops up a menu whose two entries each queue one kind of spacer. Both
 * jobs go through the shared DockJobQueue's write with the pane model's shell runner, and a spacer
 * is first checked against that model's active-apps-only flag.
 */
#include "native/DockTileToolsRow.h"

#include "kit/controls/StyledButton.h"
#include "kit/style/MinimalButtonStyle.h"
#include "native/DockJobQueue.h"
#include "native/DockSettings.h"
#include "native/DockTileTasks.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>

namespace {

// Every tool button shares the minimal style; the symbol and its tint are set after construction.
StyledButton *toolButton(const QString &text, const QString &symbol, const QString &tint)
{
    auto *button = new StyledButton(text, std::make_unique<MinimalButtonStyle>());
    button->setSymbol(symbol, tint);
    return button;
}

} // namespace

DockTileToolsRow::DockTileToolsRow(DockSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_removeButton(toolButton(QStringLiteral("Remove all apps from Dock"), QStringLiteral("trash.fill"),
                                 QStringLiteral("SystemRed")))
    , m_spacerMenu(new QMenu(this))
{
    auto *spacerButton = toolButton(QStringLiteral("Add Spacer to Dock"), QStringLiteral("plus.circle.fill"),
                                    QStringLiteral("SystemBlue"));
    // Each entry hands its task over as a plain function pointer, so addSpacer runs whichever
    // spacer it is given.
    m_spacerMenu->addAction(QStringLiteral("Normal Spacer"), this, [this] { addSpacer(&addDockSpacer); });
    m_spacerMenu->addAction(QStringLiteral("Small Spacer"), this, [this] { addSpacer(&addSmallDockSpacer); });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addStretch();
    layout->addWidget(m_removeButton);
    layout->addWidget(spacerButton);
    layout->addStretch();

    // The job holds a reference to the model's runner, not a copy, so the settings object must
    // outlive the queued job.
    connect(m_removeButton, &StyledButton::clicked, this, [this] {
        DockJobQueue::shared().write([&runner = m_settings.shellRunner()] { removeAllDockApps(runner); });
    });
    connect(spacerButton, &StyledButton::clicked, this, [this, spacerButton] {
        // Opens the menu just under the button's lower-left corner, in screen coordinates.
        m_spacerMenu->popup(spacerButton->mapToGlobal(QPoint(0, spacerButton->height())));
    });
}

void DockTileToolsRow::addSpacer(void (*task)(ShellRunner &))
{
    // The flag is read from the pane's model as it stands; when it is set, nothing is queued.
    if (m_settings.tempSettings().activeAppsOnly) {
        showSpacerWarning();
        return;
    }
    DockJobQueue::shared().write([&runner = m_settings.shellRunner(), task] { task(runner); });
}

void DockTileToolsRow::showSpacerWarning()
{
    auto *alert = new QMessageBox(QMessageBox::NoIcon, QString(),
                                  QStringLiteral("Please note that no spacer can be added when the dock is configured "
                                                 "to only show active apps."),
                                  QMessageBox::Ok, this);
    // Shown window-modally without blocking, and deleted once closed, so repeated refusals leave
    // no dialogs behind.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->open();
}
