/*
 * Builds a sheet with a "Settings" label and a Done button; clicking Done calls the given callback
 * with false so its owner can close the sheet.
 */
#include "app/SettingsFormView.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SettingsFormView::SettingsFormView(std::function<void(bool)> isSettingsSheetPresented, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Settings"), this));
    auto *done = new QPushButton(QStringLiteral("Done"), this);
    layout->addWidget(done);
    connect(done, &QPushButton::clicked, this,
            [isSettingsSheetPresented = std::move(isSettingsSheetPresented)] { isSettingsSheetPresented(false); });
}
