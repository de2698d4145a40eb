#include "kit/pages/SheetFrame.h"

#include "kit/controls/CloseButton.h"
#include "kit/controls/PlainLabel.h"
#include "kit/controls/WideButton.h"
#include "kit/popovers/PopoverHost.h"
#include "kit/popovers/PopoverState.h"
#include "kit/style/KitFont.h"
#include "platform/desktop/BlurBehind.h"
#include "platform/desktop/FloatingWindow.h"
#include "platform/look/Palette.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr qreal sheetRadius = 16;
constexpr int inset = 24;

QPainterPath roundedOutline(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A start moved so that `length` ends by `high`, though never before `low`.
int clampedStart(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length + 1));
}

// `frame` moved inside `bounds`; a side longer than the bounds starts with them,
// or stays where it is when `onlyWhereItFits`.
QRect keptInside(QRect frame, const QRect &bounds, bool onlyWhereItFits)
{
    if (!onlyWhereItFits || frame.width() <= bounds.width())
        frame.moveLeft(clampedStart(frame.left(), frame.width(), bounds.left(), bounds.right()));
    if (!onlyWhereItFits || frame.height() <= bounds.height())
        frame.moveTop(clampedStart(frame.top(), frame.height(), bounds.top(), bounds.bottom()));
    return frame;
}

} // namespace

SheetFrame::SheetFrame(QSize size, QWidget *presenter)
    : QDialog(presenter, Qt::Dialog | Qt::FramelessWindowHint)
    , m_body(new QVBoxLayout)
    , m_givenHeight(size.height())
{
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(inset, inset, inset, inset);
    outer->setSpacing(0);
    m_body->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_body);
    setFixedWidth(size.width());
    fitHeight();
}

SheetFrame::~SheetFrame()
{
    // A list left open belongs to a page that goes with this sheet.
    if (m_popover) {
        m_popover->setPresented(false);
        m_popover->setContent(nullptr);
    }
}

QWidget *SheetFrame::createHeader(const QString &title, const std::optional<QFont> &font)
{
    // The sheet's name for assistive technology, which announces it as it opens.
    setWindowTitle(title);
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_headerTitle = PlainLabel::create(title, font.value_or(KitFont::system(14, QFont::DemiBold)), header);
    applyColours();
    row->addWidget(m_headerTitle);
    row->addStretch();
    auto *close = new CloseButton(header);
    connect(close, &QAbstractButton::clicked, this, &SheetFrame::dismiss);
    row->addWidget(close);
    return header;
}

QAbstractButton *SheetFrame::createBottomButton(const QString &text)
{
    auto *button = new WideButton(text, this);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    auto *enter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this);
    for (QShortcut *each : {shortcut, enter}) {
        connect(each, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
    }
    return button;
}

PopoverHost *SheetFrame::hostPopover(PopoverState &popover)
{
    m_popover = &popover;
    setEscapeHandler([this, &popover] {
        if (popover.isPresented())
            popover.hidePopover();
        else
            dismiss();
    });
    return new PopoverHost(popover, this);
}

// A sheet of a given height keeps it unless its content cannot fit; one
// following its content takes the height the content asks for.
void SheetFrame::fitHeight()
{
    const bool wraps = layout()->hasHeightForWidth();
    const int least = wraps ? layout()->totalMinimumHeightForWidth(width()) : layout()->totalMinimumSize().height();
    if (m_givenHeight > 0) {
        setFixedHeight(std::max(m_givenHeight, least));
        return;
    }
    const int wanted = wraps ? layout()->totalHeightForWidth(width()) : layout()->totalSizeHint().height();
    setFixedHeight(std::max(wanted, least));
}

// Centred over the presenter's window, inside it where the sheet fits and
// inside the screen's free area always, so that every button can be reached.
void SheetFrame::placeOverPresenter()
{
    const QWidget *presenter = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen *screen = presenter ? presenter->screen() : this->screen();
    QRect frame(QPoint(0, 0), size());
    if (presenter) {
        frame.moveCenter(presenter->geometry().center());
        frame = keptInside(frame, presenter->geometry(), true);
    }
    if (screen)
        frame = keptInside(frame, screen->availableGeometry(), false);
    m_placement = frame.topLeft();
    move(frame.topLeft());
}

void SheetFrame::applyColours()
{
    if (m_headerTitle)
        PlainLabel::setColour(m_headerTitle, Palette::color(QStringLiteral("PrimaryText")));
}

void SheetFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    QDialog::changeEvent(event);
}

bool SheetFrame::event(QEvent *event)
{
    // Read before the event is handled: a deferred delete ends this object there.
    const bool fit = event->type() == QEvent::LayoutRequest;
    const bool handled = QDialog::event(event);
    if (fit)
        fitHeight();
    return handled;
}

void SheetFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Content added since the sheet was made counts before it is placed.
    layout()->activate();
    fitHeight();
    placeOverPresenter();
}

// A window manager taking over the newly shown sheet may put it in the
// screen's corner; the sheet goes back over its presenter.
void SheetFrame::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    if (event->spontaneous() && isVisible() && m_placement && pos() != *m_placement)
        move(*m_placement);
}

void SheetFrame::dismiss()
{
    reject();
}

void SheetFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background = Palette::color(QStringLiteral("NewBackground"));
    // A shaped window shows each of its pixels whole: an antialiased edge
    // would be drawn on black there.
    if (!mask().isEmpty()) {
        painter.fillRect(rect(), background);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedOutline(rect(), sheetRadius), background);
}

void SheetFrame::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_escapeHandler)
            m_escapeHandler();
        else
            dismiss();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void SheetFrame::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A sheet that grows with its content is placed again at its new height.
    if (isVisible())
        placeOverPresenter();
    // Without a compositing manager the corners outside the rounded shape
    // would be drawn black: the window then takes the shape as its mask, the
    // pixels the outline covers at least half.
    if (FloatingWindow::compositing())
        clearMask();
    else
        setMask(BlurBehind::pixelsInside(roundedOutline(rect(), sheetRadius), size(), 1));
}
