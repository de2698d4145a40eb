/*
 * A sheet that renames an included app and can replace its icon. The item is looked up by id in
 * the included store on each use, not kept. The sheet watches the store and dismisses itself once
 * the id is gone. Saving checks the name, writes any new icon, drops the watch, updates the item
 * and accepts.
 */
#include "custom_contents/EditAppFormView.h"

#include "custom_contents/ContentParts.h"
#include "custom_contents/ErrorAlert.h"
#include "custom_contents/FormTextField.h"
#include "custom_contents/IconUploadRow.h"
#include "items/IncludedAppsManager.h"
#include "kit/controls/RejectedAttempts.h"

#include <QAbstractButton>
#include <QVBoxLayout>

EditAppFormView::EditAppFormView(const ContentServices &services, const QUuid &id, QWidget *presenter)
    : SheetFrame(QSize(550, 460), presenter)
    , m_services(services)
    , m_id(id)
    , m_name(new FormTextField(FormTextField::Style::Input, QStringLiteral("Name"), this))
    , m_icon(new IconUploadRow(services.choosers, 0, this))
    , m_saveButton(createBottomButton(QStringLiteral("Save")))
    , m_nameAttempts(new RejectedAttempts(QList<QWidget *> {}, this, *services.panes.scheduler, *services.panes.beep))
{
    // Closing the sheet deletes it, so nothing may hold on to it after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // The name field starts with the current name while the item still exists, and stays empty
    // otherwise.
    if (const std::optional<MyIncludedApps> item = entry())
        m_name->setText(item->name);
    ContentParts::markWhileCounted(m_name, m_nameAttempts);
    connect(m_icon, &IconUploadRow::uploadFailed, this, [this] { showErrorAlert(this); });
    connect(m_saveButton, &QAbstractButton::clicked, this, &EditAppFormView::saveEditedApp);
    // The connection is stored so that saveEditedApp can cut it before its own update reaches the
    // store.
    m_watch = connect(m_services.included, &ItemStore::changed, this, &EditAppFormView::closeWhenRemoved);

    QVBoxLayout *column = body();
    column->setSpacing(16);
    column->addSpacing(8);
    column->addWidget(createHeader(QStringLiteral("Edit App")));
    column->addWidget(ContentParts::spacedDivider());
    column->addWidget(ContentParts::labelledField(QStringLiteral("Name"), m_name));
    column->addWidget(m_icon);
    column->addStretch();
    column->addWidget(m_saveButton);
    column->addSpacing(8);
}

std::optional<MyIncludedApps> EditAppFormView::entry() const
{
    // A linear search that returns a copy of the first item with this id.
    for (const MyIncludedApps &app : m_services.included->includedApps()) {
        if (app.id == m_id)
            return app;
    }
    return std::nullopt;
}

void EditAppFormView::closeWhenRemoved()
{
    if (!entry())
        dismiss();
}

void EditAppFormView::saveEditedApp()
{
    // An empty name bumps the counter, which marks the field red, and nothing is written.
    if (m_name->text().isEmpty()) {
        m_nameAttempts->reject();
        return;
    }
    const std::optional<MyIncludedApps> item = entry();
    if (!item) {
        // When the item was removed after the sheet opened, the sheet closes without writing.
        dismiss();
        return;
    }
    IncludedAppsManager &included = *m_services.included;
    const QString name = m_name->text();
    const std::optional<QByteArray> &icon = m_icon->uploadedImage();
    // The new icon is written first: on failure the item keeps its old one.
    const std::optional<QString> iconPath = icon ? included.saveAppIcon(*icon, name) : item->iconPath;
    if (icon && !iconPath) {
        showErrorAlert(this);
        return;
    }
    // The save gives the item a new id: this form is done watching for its removal.
    disconnect(m_watch);
    included.updateIncludedAppWithIconFile(*item, name, iconPath);
    m_icon->setResponseMessage(
        icon ? QStringLiteral("Icon updated successfully.") : QStringLiteral("Name updated successfully."));
    // The success message is set on the icon row just before the sheet is accepted.
    accept();
}
