/*
 * A modal dialog listing the given applications in their given order. Row i of the list is
 * `m_applications[i]`, which `chosen()` relies on. The first row starts selected, and Open is
 * disabled when the list is empty.
 */
#include "custom_contents/ApplicationChooser.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ApplicationChooser::ApplicationChooser(QList<InstalledApplication> applications, QWidget *parent)
    : QDialog(parent)
    , m_applications(std::move(applications))
    , m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Select an Application"));
    resize(420, 480);
    m_list->setIconSize(QSize(24, 24));
    m_list->setUniformItemSizes(true);
    // Items are appended in list order, which keeps row numbers equal to indexes into
    // `m_applications`.
    for (const InstalledApplication &application : std::as_const(m_applications))
        new QListWidgetItem(application.icon, application.name, m_list);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    m_open = buttons->button(QDialogButtonBox::Open);
    m_open->setEnabled(m_list->count() > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a row, usually by double-click or Enter, accepts the dialog just like Open.
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

std::optional<InstalledApplication> ApplicationChooser::chosen() const
{
    const int row = m_list->currentRow();
    // A row of −1 (nothing selected) or any row past the list's end gives nullopt.
    if (row < 0 || row >= m_applications.size())
        return std::nullopt;
    return m_applications.at(row);
}
