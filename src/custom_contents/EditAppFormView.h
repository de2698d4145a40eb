#pragma once

#include "custom_contents/ContentServices.h"
#include "items/MyIncludedApps.h"
#include "kit/pages/SheetFrame.h"

#include <QUuid>

class FormTextField;
class IconUploadRow;
class RejectedAttempts;
class QAbstractButton;

// "Edit App": renames one pinned item and can give it a new icon. The form
// holds the item's id and looks the item up when it saves; it closes by
// itself when another change (the dock's menu, say) removes the item.
class EditAppFormView : public SheetFrame {
    Q_OBJECT
public:
    // The item `id` must be pinned when the form is made.
    EditAppFormView(const ContentServices &services, const QUuid &id, QWidget *presenter);

    QUuid itemID() const { return m_id; }
    FormTextField *nameField() const { return m_name; }
    IconUploadRow *iconRow() const { return m_icon; }
    QAbstractButton *saveButton() const { return m_saveButton; }

    void saveEditedApp();

private:
    std::optional<MyIncludedApps> entry() const;
    void closeWhenRemoved();

    ContentServices m_services;
    QUuid m_id;
    FormTextField *m_name;
    IconUploadRow *m_icon;
    QAbstractButton *m_saveButton;
    RejectedAttempts *m_nameAttempts;
    QMetaObject::Connection m_watch;
};
