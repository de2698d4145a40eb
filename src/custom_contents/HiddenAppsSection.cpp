/*
 * Lists the apps in the excluded store, each with a button that takes it out of the store so the
 * dock shows it again. The list keeps the store's order, cannot be dragged or selected, and all
 * its rows are rebuilt whenever the store reports a change.
 */
#include "custom_contents/HiddenAppsSection.h"

#include "custom_contents/ContentParts.h"
#include "custom_contents/FramedList.h"
#include "custom_contents/SymbolButton.h"
#include "items/ExcludedAppsManager.h"
#include "kit/style/KitFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HiddenAppsSection::HiddenAppsSection(const ContentServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_list(new FramedList(200, false, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(ContentParts::plainLabel(
        QStringLiteral("Always Hidden Apps"), KitFont::headline(), QStringLiteral("PrimaryLabel"), this));
    // The list stays 200 high and scrolls once the rows need more room.
    layout->addWidget(m_list);
    connect(m_services.excluded, &ItemStore::changed, this, &HiddenAppsSection::rebuild);
    rebuild();
}

void HiddenAppsSection::rebuild()
{
    QList<QWidget *> rows;
    for (const MyApp &app : m_services.excluded->excludedApps()) {
        QWidget *row = FramedList::makeRow(app.name);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(8, 4, 8, 4);
        // Stretch 1 makes the name fill the row, which keeps the button at the right edge.
        line->addWidget(ContentParts::plainLabel(app.name, KitFont::body(), QStringLiteral("PrimaryLabel"), row), 1);
        auto *show = new SymbolButton(QStringLiteral("minus.circle.fill"), QStringLiteral("SystemRed"), 16, row);
        show->setAccessibleName(QStringLiteral("Remove ") + app.name);
        // The row's own record, whatever its position is by the time of the click.
        const QUuid id = app.id;
        connect(show, &QAbstractButton::clicked, this, [this, id] { m_services.excluded->removeExcludedApp(id); });
        line->addWidget(show);
        rows << row;
    }
    // The list owns the new rows from here on.
    m_list->setRows(rows);
}
