/*
 * A sheet listing every known symbol as an icon grid, with a search field that hides the symbols
 * whose names do not match. Each item keeps its symbol name in its user data, since the visible
 * text is empty. Clicking an item emits symbolChosen and then accepts the sheet, which deletes
 * itself once closed.
 */
#include "custom_contents/SymbolPicker.h"

#include "custom_contents/FormTextField.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"
#include "platform/look/Symbols.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr int symbolSize = 22;
} // namespace

SymbolPicker::SymbolPicker(const QString &selected, QWidget *presenter)
    : SheetFrame(QSize(360, 400), presenter)
    , m_search(new FormTextField(FormTextField::Style::Plain, QStringLiteral("Search"), this))
    , m_grid(new QListWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    m_grid->setUniformItemSizes(true);
    m_grid->setIconSize(QSize(symbolSize, symbolSize));
    // Each cell is 20 points larger than the 22-point icon: 42 by 42.
    m_grid->setGridSize(QSize(symbolSize + 20, symbolSize + 20));
    m_grid->setFrameShape(QFrame::NoFrame);
    // The viewport does not fill its own background, so the sheet shows through behind the grid.
    m_grid->viewport()->setAutoFillBackground(false);
    const QColor tint = Palette::color(QStringLiteral("PrimaryLabel"));
    // Icons are rendered at the widget's device pixel ratio so they stay sharp on high-density
    // screens.
    const qreal ratio = devicePixelRatioF();
    for (const QString &name : Symbols::names()) {
        auto *item
            = new QListWidgetItem(QIcon(SymbolPainter::pixmap(name, tint, symbolSize, ratio)), QString(), m_grid);
        item->setData(Qt::UserRole, name);
        item->setToolTip(name);
        // The symbol passed in starts highlighted; a name that is in no item highlights nothing.
        if (name == selected)
            m_grid->setCurrentItem(item);
    }
    connect(m_grid, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { choose(item->data(Qt::UserRole).toString()); });
    connect(m_search, &QLineEdit::textChanged, this, &SymbolPicker::filter);

    QVBoxLayout *column = body();
    column->setSpacing(12);
    column->addWidget(createHeader(QStringLiteral("Choose a Symbol")));
    column->addWidget(m_search);
    column->addWidget(m_grid, 1);
}

void SymbolPicker::choose(const QString &symbol)
{
    // The signal is emitted before accept, while the sheet still exists for its receivers.
    emit symbolChosen(symbol);
    accept();
}

// A case-insensitive substring match on each name; empty text matches every item, so clearing the
// search shows them all.
void SymbolPicker::filter(const QString &text)
{
    for (int row = 0; row < m_grid->count(); ++row) {
        QListWidgetItem *item = m_grid->item(row);
        item->setHidden(!item->data(Qt::UserRole).toString().contains(text, Qt::CaseInsensitive));
    }
}
