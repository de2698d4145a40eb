#pragma once

#include "custom_contents/ContentServices.h"
#include "kit/pages/SheetFrame.h"

class FormTextField;
class IconUploadRow;
class RejectedAttempts;
class QAbstractButton;

// "Add Website": pins a web site with a title, an address and an optional
// icon from a PNG or ICNS file.
class AddWebsiteFormView : public SheetFrame {
    Q_OBJECT
public:
    AddWebsiteFormView(const ContentServices &services, QWidget *presenter);

    FormTextField *nameField() const { return m_name; }
    FormTextField *urlField() const { return m_url; }
    IconUploadRow *iconRow() const { return m_icon; }
    QAbstractButton *addButton() const { return m_addButton; }

    void addWebsite();

private:
    ContentServices m_services;
    FormTextField *m_name;
    FormTextField *m_url;
    IconUploadRow *m_icon;
    QAbstractButton *m_addButton;
    RejectedAttempts *m_nameAttempts;
    RejectedAttempts *m_urlAttempts;
};
