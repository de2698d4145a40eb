/*
 * A fixed 400×400 sheet that adds a folder in one of two ways: a one-click button for each
 * predefined folder the services supply, or a form with a name, a path, a colour and a symbol.
 * Every button is a PaintedButton whose lambda draws it on each paint. The colour and symbol
 * buttons read `m_selectedColor` and `m_selectedIcon` at paint time, so a call to `update()` after
 * a change is enough to show it. Both ways end in `add()`, which accepts the sheet on success, or
 * beeps and shows an error in place. Empty form fields go through `failWith`, which counts a
 * rejection before showing the message. The colour list opens in the shared folder popover, which
 * the constructor hosts in this sheet, and the list reports its pick through `selectFolderColor`.
 */
#include "custom_contents/AddFolderSheetView.h"

#include "custom_contents/ContentParts.h"
#include "custom_contents/FolderColor.h"
#include "custom_contents/FormTextField.h"
#include "custom_contents/PaintedButton.h"
#include "custom_contents/SymbolPicker.h"
#include "items/FolderManager.h"
#include "kit/controls/ClearScrollArea.h"
#include "kit/controls/Divider.h"
#include "kit/controls/RejectedAttempts.h"
#include "kit/popovers/DropdownHighlight.h"
#include "kit/popovers/DropdownItem.h"
#include "kit/popovers/PopoverHost.h"
#include "kit/popovers/PopoverState.h"
#include "kit/popovers/SectionHeader.h"
#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"
#include "platform/sound/Beep.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ContentParts;

namespace {

// The corner radius of every rounded shape in the sheet: the small boxes and both bottom buttons.
constexpr qreal sheetRadius = 8;
// The space on each side of a symbol inside its box. It also pads the colour button's content left
// and right.
constexpr int sheetPadding = 10;
// Title 2, the size of the folder and symbol buttons' symbols.
constexpr int title2 = 17;

QPainterPath roundedSheet(const QRectF &rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, sheetRadius, sheetRadius);
    return path;
}

// The faint grey box of the sheet's small buttons.
void paintBox(QPainter &painter, const QRectF &rect, bool down)
{
    const QPainterPath shape = roundedSheet(rect);
    // A pressed box is filled with the darker grey (0.2 instead of 0.1). The border is 0.2 in both
    // states.
    painter.fillPath(shape, gray(down ? 0.2f : 0.1f));
    painter.strokePath(shape, QPen(gray(0.2f), 1));
}

PaintedButton *symbolBox(std::function<QString()> symbol, QWidget *parent)
{
    // The box is square, with the symbol plus padding on both sides: 17 + 2×10 = 37 pixels a side.
    const int side = title2 + 2 * sheetPadding;
    // `symbol` is called on every paint, not once, so a box built with a lambda that reads a
    // member shows that member's current value.
    auto *button = new PaintedButton(
        QSize(side, side),
        [symbol](QPainter &painter, const QRectF &rect, bool down) {
            paintBox(painter, rect, down);
            // Centres a 17×17 mark on the box by moving half its size (8.5) up and left from the
            // centre.
            const QRectF mark(rect.center() - QPointF(title2, title2) / 2, QSizeF(title2, title2));
            SymbolPainter::paint(painter, mark, symbol(), Palette::color(QStringLiteral("PrimaryLabel")));
        },
        parent);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

} // namespace

// The predefined folders are read once, here. If `services.predefinedFolders` is unset, the list
// is empty and `predefinedRow` hides its row. The highlight starts at 0 and is owned by the sheet.
AddFolderSheetView::AddFolderSheetView(const ContentServices &services, QWidget *presenter)
    : SheetFrame(QSize(400, 400), presenter)
    , m_services(services)
    , m_predefinedFolders(services.predefinedFolders ? services.predefinedFolders() : QList<PredefinedFolder>())
    , m_hoveredDropdownItem(new DropdownHighlight(0, this))
{
    // The sheet deletes itself when closed. This is why the folder chooser and the colour rows
    // check a QPointer before touching it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Created before the layout but hidden. `showError` reveals it, and `errorMessage` reports
    // text only while it is visible.
    m_error = plainLabel(QString(), KitFont::caption(), QStringLiteral("SystemRed"), this);
    m_error->setWordWrap(true);
    m_error->setContentsMargins(0, 4, 0, 0);
    m_error->hide();

    // The widgets go in top to bottom. The stretch keeps the Cancel/Save row at the bottom of the
    // fixed-height sheet.
    QVBoxLayout *column = body();
    column->setSpacing(16);
    column->addWidget(createHeader(QStringLiteral("Add Folder")));
    column->addWidget(spacedDivider());
    column->addWidget(predefinedRow());
    column->addWidget(new Divider(this));
    column->addWidget(fieldsBlock());
    column->addWidget(m_error);
    column->addStretch();
    column->addWidget(buttonsRow());

    // This must come after `fieldsBlock()`, because it needs `m_name`, `m_path` and
    // `m_folderButton`, which are null until that call builds them.
    m_attempts = new RejectedAttempts(
        { m_name, m_path, m_folderButton }, this, *services.panes.scheduler, *services.panes.beep);

    // Hosts the shared folder popover in this sheet, where `showColorDropdown` presents the colour
    // list. The content height of 200 matches the list box's height.
    m_popoverHost = hostPopover(*m_services.folderPopover);
    m_popoverHost->setContentHeight(200);
}

QAbstractButton *AddFolderSheetView::predefinedButton(const QString &name) const
{
    // The folder at index i and the button at index i were created in the same loop, so they match
    // by position. With duplicate names the first match wins. `value(i)` gives nullptr if no
    // button exists at i.
    for (qsizetype i = 0; i < m_predefinedFolders.size(); ++i) {
        if (m_predefinedFolders.at(i).name == name)
            return m_predefinedButtons.value(i);
    }
    return nullptr;
}

QString AddFolderSheetView::errorMessage() const
{
    // `isVisibleTo(this)` tests only the label's own shown state relative to the sheet, so the
    // message is reported even while the sheet itself is not on screen.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

QWidget *AddFolderSheetView::predefinedRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QFont font = KitFont::system(12);
    for (const PredefinedFolder &folder : std::as_const(m_predefinedFolders)) {
        const qreal symbol = 14;
        // The width is symbol 14, gap 6, text width, 8 padding per side and 1 for the border. A
        // 60-pixel name gives 14+6+60+16+1 = 97. The height is the larger of 14 and the font
        // height, plus 17.
        const QSize hint(int(symbol + 6 + QFontMetricsF(font).horizontalAdvance(folder.name) + 2 * 8 + 1),
            int(std::max<qreal>(symbol, QFontMetricsF(font).height()) + 2 * 8 + 1));
        auto *button = new PaintedButton(
            hint,
            [folder, font, symbol](QPainter &painter, const QRectF &rect, bool down) {
                paintBox(painter, rect, down);
                const QFontMetricsF metrics(font);
                // The symbol-plus-text group is centred. It is capped at the button width minus
                // 16, so on a narrow button the group starts 8 from the left and the name is
                // elided.
                const qreal width = std::min(rect.width() - 16, symbol + 6 + metrics.horizontalAdvance(folder.name));
                const qreal left = rect.center().x() - width / 2;
                SymbolPainter::paint(painter, QRectF(left, rect.center().y() - symbol / 2, symbol, symbol), folder.icon,
                    FolderColor::colorFromName(folder.color));
                painter.setFont(font);
                painter.setPen(Palette::color(QStringLiteral("PrimaryLabel")));
                const qreal textLeft = left + symbol + 6;
                // The text box runs from after the symbol to 8 pixels short of the right edge. Its
                // width is clamped at 0 so a very narrow button never gets a negative rectangle.
                painter.drawText(
                    QRectF(textLeft, rect.top(), std::max<qreal>(0, rect.right() - 8 - textLeft), rect.height()),
                    Qt::AlignLeading | Qt::AlignVCenter,
                    metrics.elidedText(folder.name, Qt::ElideRight, rect.right() - 8 - textLeft));
            },
            row);
        button->setAccessibleName(folder.name);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The name is copied into the click lambda. A click looks the folder up again by this name
        // in `addPredefinedFolder`.
        const QString name = folder.name;
        connect(button, &QAbstractButton::clicked, this, [this, name] { addPredefinedFolder(name); });
        layout->addWidget(button, 1);
        m_predefinedButtons << button;
    }
    // With no predefined folders the row is hidden, so the layout keeps no empty gap for it.
    if (m_predefinedFolders.isEmpty())
        row->hide();
    return row;
}

QWidget *AddFolderSheetView::fieldsBlock()
{
    auto *block = new QWidget(this);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    m_name = new FormTextField(FormTextField::Style::Plain, QStringLiteral("Folder Name"), block);
    layout->addWidget(m_name);

    auto *pathRow = new QHBoxLayout;
    m_path = new FormTextField(FormTextField::Style::Plain, QStringLiteral("Path /Users/name/Documents"), block);
    m_folderButton = symbolBox([] { return QStringLiteral("folder"); }, block);
    m_folderButton->setAccessibleName(QStringLiteral("Choose Folder"));
    connect(m_folderButton, &QAbstractButton::clicked, this, &AddFolderSheetView::chooseFolderPath);
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_folderButton);
    layout->addLayout(pathRow);

    auto *appearanceRow = new QHBoxLayout;
    const QFont body = KitFont::body();
    // The colour button is 160 wide at minimum and as tall as the symbol box (37), so the two line
    // up in one row. It stretches to take the row's spare width.
    m_colorButton = new PaintedButton(
        QSize(160, title2 + 2 * sheetPadding),
        [this, body](QPainter &painter, const QRectF &rect, bool down) {
            paintBox(painter, rect, down);
            const qreal dot = 16;
            const QRectF content = rect.adjusted(sheetPadding, 0, -sheetPadding, 0);
            painter.setPen(Qt::NoPen);
            painter.setBrush(FolderColor::colorFromName(m_selectedColor));
            painter.drawEllipse(QRectF(content.left(), content.center().y() - dot / 2, dot, dot));
            const qreal chevron = 10;
            SymbolPainter::paint(painter,
                QRectF(content.right() - chevron, content.center().y() - chevron / 2, chevron, chevron),
                QStringLiteral("chevron.down"), Palette::color(QStringLiteral("SystemGray")));
            painter.setFont(body);
            painter.setPen(Palette::color(QStringLiteral("PrimaryLabel")));
            // The text fills what is left after the dot, an 8 gap, the chevron and another 8 gap.
            // For a 160-wide button: content is 160−20 = 140, and the text is 140−16−8−10−8 = 98.
            const QRectF text(
                content.left() + dot + 8, rect.top(), content.width() - dot - 8 - chevron - 8, rect.height());
            painter.drawText(text, Qt::AlignLeading | Qt::AlignVCenter,
                QFontMetricsF(body).elidedText(m_selectedColor, Qt::ElideRight, text.width()));
        },
        block);
    m_colorButton->setAccessibleName(QStringLiteral("Color"));
    m_colorButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_colorButton, &QAbstractButton::clicked, this, &AddFolderSheetView::showColorDropdown);
    // The lambda reads `m_selectedIcon` on each paint, so the `update()` call in
    // `showSymbolPicker`'s handler redraws it with the new symbol.
    m_symbolButton = symbolBox([this] { return m_selectedIcon; }, block);
    m_symbolButton->setAccessibleName(QStringLiteral("Symbol"));
    connect(m_symbolButton, &QAbstractButton::clicked, this, &AddFolderSheetView::showSymbolPicker);
    appearanceRow->addWidget(m_colorButton, 1);
    appearanceRow->addWidget(m_symbolButton);
    layout->addLayout(appearanceRow);
    return block;
}

QWidget *AddFolderSheetView::buttonsRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QFont cancelFont = KitFont::system(14);
    const QFont saveFont = KitFont::system(14, QFont::DemiBold);
    // Both buttons share a height of the 14-point font's height plus 8 above and below.
    const int height = int(QFontMetricsF(cancelFont).height()) + 2 * 8;
    m_cancelButton = new PaintedButton(
        QSize(120, height),
        [cancelFont](QPainter &painter, const QRectF &rect, bool down) {
            const QPainterPath shape = roundedSheet(rect);
            painter.fillPath(shape, Palette::color(QStringLiteral("NewBackground")));
            // When pressed, a translucent grey is laid over the background fill rather than
            // replacing it.
            if (down)
                painter.fillPath(shape, gray(0.1f));
            painter.strokePath(shape, QPen(gray(0.3f), 1));
            painter.setFont(cancelFont);
            painter.setPen(Palette::color(QStringLiteral("SystemGray")));
            painter.drawText(rect, Qt::AlignCenter, QStringLiteral("Cancel"));
        },
        row);
    m_cancelButton->setAccessibleName(QStringLiteral("Cancel"));
    m_saveButton = new PaintedButton(
        QSize(120, height),
        [saveFont](QPainter &painter, const QRectF &rect, bool down) {
            QColor blue = Palette::color(QStringLiteral("SystemBlue"));
            // A pressed Save button is drawn 15% darker.
            if (down)
                blue = blue.darker(115);
            painter.fillPath(roundedSheet(rect), blue);
            painter.setFont(saveFont);
            painter.setPen(Qt::white);
            painter.drawText(rect, Qt::AlignCenter, QStringLiteral("Save"));
        },
        row);
    m_saveButton->setAccessibleName(QStringLiteral("Save"));
    for (QAbstractButton *button : {m_cancelButton, m_saveButton}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(button, 1);
    }
    // Cancel closes the sheet with no validation and adds nothing.
    connect(m_cancelButton, &QAbstractButton::clicked, this, &SheetFrame::dismiss);
    connect(m_saveButton, &QAbstractButton::clicked, this, &AddFolderSheetView::saveNewFolder);
    return row;
}

void AddFolderSheetView::addPredefinedFolder(const QString &name)
{
    // An unknown name does nothing. A match goes through the same `add()` as the form, with the
    // folder's own colour and icon.
    for (const PredefinedFolder &folder : std::as_const(m_predefinedFolders)) {
        if (folder.name == name) {
            add(folder.name, folder.path, folder.color, folder.icon);
            return;
        }
    }
}

void AddFolderSheetView::chooseFolderPath()
{
    // With no folder chooser in the services, the button does nothing.
    if (!m_services.choosers.folder)
        return;
    // If the sheet is destroyed before the chooser returns, `alive` is null and the path is not
    // touched. A cancelled choice (nullopt) also leaves the field as it was.
    const QPointer<AddFolderSheetView> alive(this);
    const std::optional<QString> chosen = m_services.choosers.folder(this);
    if (alive && chosen)
        m_path->setText(*chosen);
}

void AddFolderSheetView::showColorDropdown()
{
    // The highlight is set to the current colour's index before the rows are built, so the
    // selected colour is the highlighted row when the list opens.
    m_hoveredDropdownItem->setValue(FolderColor::indexOf(m_selectedColor));

    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(new SectionHeader(QStringLiteral("Colors")));
    const QList<FolderColor> colors = FolderColor::all();
    // A pick made after the sheet is gone is ignored, because the row callbacks check this
    // pointer.
    const QPointer<AddFolderSheetView> sheet(this);
    for (qsizetype index = 0; index < colors.size(); ++index) {
        DropdownItem::Row row;
        row.title = colors.at(index).name;
        row.icon = QStringLiteral("circle.fill");
        row.iconColor = colors.at(index).dot;
        row.itemID = int(index);
        // Every row is told the index of the last colour.
        row.lastItem = int(colors.size() - 1);
        rows->addWidget(new DropdownItem(row, *m_hoveredDropdownItem, [sheet](int id) {
            if (sheet)
                sheet->selectFolderColor(id);
        }));
    }
    auto *box = new QWidget;
    box->setFixedSize(300, 200);
    auto *sheetPadding = new QVBoxLayout(box);
    sheetPadding->setContentsMargins(12, 12, 12, 12);
    QScrollArea *scroll = clearScrollArea(list, box);
    sheetPadding->addWidget(scroll);
    // The `+1` skips the section header at layout index 0. The layout is activated and the list
    // resized first so the row has real geometry when the scroll area scrolls to it.
    if (QWidget *highlighted = rows->itemAt(1 + m_hoveredDropdownItem->value())->widget()) {
        box->layout()->activate();
        list->adjustSize();
        scroll->ensureWidgetVisible(highlighted, 0, 0);
    }

    PopoverState &popover = *m_services.folderPopover;
    const QRectF button = popover.frameInHost(m_colorButton);
    // The 300×200 box opens at the colour button's x, 235 above the button's top, which leaves 35
    // pixels between the box and the button.
    popover.present(box, QSizeF(300, 200), QPointF(button.x(), button.y() - 235));
}

void AddFolderSheetView::selectFolderColor(int index)
{
    const QList<FolderColor> colors = FolderColor::all();
    // A valid index sets the colour, repaints the button and closes the popover. An index of −1
    // only closes the popover. Any other out-of-range index returns early and leaves the popover
    // open.
    if (index >= 0 && index < colors.size()) {
        m_selectedColor = colors.at(index).name;
        m_colorButton->update();
    } else if (index != -1) {
        return;
    }
    m_services.folderPopover->hidePopover();
}

void AddFolderSheetView::showSymbolPicker()
{
    // Only one picker exists at a time. The QPointer turns null when the picker is destroyed, so a
    // later click opens a new one.
    if (m_symbolPicker)
        return;
    m_symbolPicker = new SymbolPicker(m_selectedIcon, this);
    // Each chosen symbol is applied and redrawn right away.
    connect(m_symbolPicker, &SymbolPicker::symbolChosen, this, [this](const QString &symbol) {
        m_selectedIcon = symbol;
        m_symbolButton->update();
    });
    m_symbolPicker->open();
}

void AddFolderSheetView::saveNewFolder()
{
    // The name is checked before the path, so only the first missing field's message is shown.
    if (m_name->text().isEmpty()) {
        failWith(QStringLiteral("Folder name is required."));
        return;
    }
    if (m_path->text().isEmpty()) {
        failWith(QStringLiteral("Folder path is required."));
        return;
    }
    // The colour and icon are whatever is selected, starting from Blue and face.smiling.
    add(m_name->text(), m_path->text(), m_selectedColor, m_selectedIcon);
}

void AddFolderSheetView::add(const QString &name, const QString &path, const QString &color, const QString &icon)
{
    // A false result is treated as a folder that is already listed.
    if (m_services.folders->addFolder(name, path, color, icon)) {
        accept();
        return;
    }
    // The folder is listed already: the sheet stays, saying so.
    m_services.panes.beep->play();
    // Unlike `failWith`, this path counts no rejection. It only beeps and shows the message.
    showError(name + QStringLiteral(" is already added."));
}

void AddFolderSheetView::failWith(const QString &message)
{
    // The rejection is counted before the message is shown.
    m_attempts->reject();
    showError(message);
}

void AddFolderSheetView::showError(const QString &message)
{
    // Each message replaces the previous one. Nothing in the sheet hides the label again once it
    // is shown.
    m_error->setText(message);
    m_error->show();
}
