/*
 * Shows the folder store as a draggable list with a delete button on each row, plus a button that
 * opens the add-folder sheet. The rows are thrown away and built again from the store each time it
 * reports a change. A drag only reports the move, which is written to the store and saved, and a
 * delete goes straight to the store, so every row on screen comes from `rebuild`.
 */
#include "custom_contents/FolderSettings.h"

#include "custom_contents/AddFolderSheetView.h"
#include "custom_contents/ContentParts.h"
#include "custom_contents/ElidedLabel.h"
#include "custom_contents/FramedList.h"
#include "custom_contents/SymbolButton.h"
#include "items/FolderManager.h"
#include "items/MoveOffsets.h"
#include "kit/controls/WideButton.h"
#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The platform's standard padding.
constexpr int folderDefaultPadding = 16;
} // namespace

FolderSettings::FolderSettings(const ContentServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_list(new FramedList(250, true, this))
    , m_addButton(new WideButton(QStringLiteral("Add Folder"), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, folderDefaultPadding, 0, folderDefaultPadding);
    layout->addWidget(m_list);
    layout->addSpacing(folderDefaultPadding);
    layout->addWidget(m_addButton);
    layout->addSpacing(8);
    connect(m_addButton, &QAbstractButton::clicked, this, &FolderSettings::showAddFolderSheet);
    connect(m_list, &FramedList::moved, this, &FolderSettings::moveFolders);
    // Every later store change rebuilds all the rows; the call below fills them the first time.
    connect(m_services.folders, &ItemStore::changed, this, &FolderSettings::rebuild);
    rebuild();
}

void FolderSettings::rebuild()
{
    QList<QWidget *> rows;
    for (const Folder &folder : m_services.folders->folders()) {
        QWidget *row = FramedList::makeRow(folder.name);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(8, 8, 8, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        QLabel *name = ContentParts::plainLabel(
            folder.name, KitFont::system(14, QFont::DemiBold), QStringLiteral("PrimaryLabel"), row);
        auto *path = new ElidedLabel(folder.path, row);
        path->setFont(KitFont::system(12));
        QPalette pathColours = path->palette();
        pathColours.setColor(QPalette::WindowText, Palette::color(QStringLiteral("SystemGray")));
        path->setPalette(pathColours);
        texts->addWidget(name);
        texts->addWidget(path);
        line->addLayout(texts, 1);
        auto *remove = new SymbolButton(QStringLiteral("trash"), QStringLiteral("SystemRed"), 14, row);
        remove->setCircle(6);
        remove->setAccessibleName(QStringLiteral("Remove ") + folder.name);
        // The id, not the row's position, so the click removes the right folder even after the
        // order has changed.
        const QUuid id = folder.id;
        connect(remove, &QAbstractButton::clicked, this, [this, id] { m_services.folders->removeFolder(id); });
        line->addWidget(remove);
        rows << row;
    }
    m_list->setRows(rows);
}

void FolderSettings::moveFolders(const QList<qsizetype> &offsets, qsizetype destination)
{
    FolderManager &folders = *m_services.folders;
    // With folders A, B, C, offsets {0} and destination 2 give B, A, C; that order is then saved.
    folders.setFolders(moveOffsets(folders.folders(), offsets, destination));
    folders.saveFolders();
}

void FolderSettings::showAddFolderSheet()
{
    // While a sheet is open this does nothing; the guarded pointer turns null once the sheet is
    // destroyed, so the next click opens a new one.
    if (m_addFolderSheet)
        return;
    m_addFolderSheet = new AddFolderSheetView(m_services, this);
    m_addFolderSheet->open();
}
