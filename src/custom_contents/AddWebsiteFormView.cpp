/*
 * A 550×460 sheet that adds a website as an included app, with a title, a URL and an optional
 * uploaded icon. Each field has its own rejection counter, tied to the field by
 * `markWhileCounted`. `addWebsite` checks both fields, then saves the icon file before adding the
 * entry, and accepts the sheet only once both steps succeed. A failed icon upload or save shows an
 * error alert and keeps the sheet open.
 */
#include "custom_contents/AddWebsiteFormView.h"

#include "custom_contents/ContentParts.h"
#include "custom_contents/ErrorAlert.h"
#include "custom_contents/FormTextField.h"
#include "custom_contents/IconUploadRow.h"
#include "items/IncludedAppsManager.h"
#include "kit/controls/RejectedAttempts.h"

#include <QAbstractButton>
#include <QVBoxLayout>

// The two counters start with empty widget lists. Each field is tied to its counter afterwards, by
// `markWhileCounted`.
AddWebsiteFormView::AddWebsiteFormView(const ContentServices &services, QWidget *presenter)
    : SheetFrame(QSize(550, 460), presenter)
    , m_services(services)
    , m_name(new FormTextField(FormTextField::Style::Input, QStringLiteral("Website Name"), this))
    , m_url(new FormTextField(FormTextField::Style::Input, QStringLiteral("https://example.com"), this))
    , m_icon(new IconUploadRow(services.choosers, 16, this))
    , m_addButton(createBottomButton(QStringLiteral("Add Website")))
    , m_nameAttempts(new RejectedAttempts(QList<QWidget *> {}, this, *services.panes.scheduler, *services.panes.beep))
    , m_urlAttempts(new RejectedAttempts(QList<QWidget *> {}, this, *services.panes.scheduler, *services.panes.beep))
{
    setAttribute(Qt::WA_DeleteOnClose);
    ContentParts::markWhileCounted(m_name, m_nameAttempts);
    ContentParts::markWhileCounted(m_url, m_urlAttempts);
    connect(m_icon, &IconUploadRow::uploadFailed, this, [this] { showErrorAlert(this); });
    connect(m_addButton, &QAbstractButton::clicked, this, &AddWebsiteFormView::addWebsite);

    QVBoxLayout *column = body();
    column->setSpacing(16);
    column->addSpacing(8);
    column->addWidget(createHeader(QStringLiteral("Add Website")));
    column->addWidget(ContentParts::spacedDivider());
    column->addWidget(ContentParts::labelledField(QStringLiteral("Title"), m_name));
    column->addWidget(ContentParts::labelledField(QStringLiteral("URL"), m_url));
    column->addWidget(m_icon);
    column->addStretch();
    column->addWidget(m_addButton);
    column->addSpacing(8);
}

void AddWebsiteFormView::addWebsite()
{
    // Both fields are checked before anything is rejected, so a form with both empty counts both
    // rejections at once.
    QList<RejectedAttempts *> empty;
    if (m_url->text().isEmpty())
        empty << m_urlAttempts;
    if (m_name->text().isEmpty())
        empty << m_nameAttempts;
    if (!empty.isEmpty()) {
        RejectedAttempts::reject(empty);
        return;
    }
    IncludedAppsManager &included = *m_services.included;
    // This prefixed name is used both for the icon file and for the entry. "Docs" becomes
    // "Website: Docs".
    const QString name = QStringLiteral("Website: ") + m_name->text();
    const std::optional<QByteArray> &icon = m_icon->uploadedImage();
    // The icon file is written first: a site whose icon cannot be kept is not added.
    const std::optional<QString> iconPath = icon ? included.saveAppIcon(*icon, name) : std::nullopt;
    if (icon && !iconPath) {
        showErrorAlert(this);
        return;
    }
    // `iconPath` is nullopt when no icon was uploaded, so the site is added without an icon file.
    included.addIncludedAppWithIconFile(name, QStringLiteral("website"), m_url->text(), iconPath);
    // The success message is set only when an icon was uploaded, and just before the sheet closes.
    if (icon)
        m_icon->setResponseMessage(QStringLiteral("Icon saved successfully."));
    accept();
}
