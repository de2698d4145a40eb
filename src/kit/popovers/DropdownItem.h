#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class DropdownHighlight;
class KeyEventHandlingView;
class QKeyEvent;
class QVariantAnimation;

// One row of a dropdown list. The page owns the list's highlight and its
// choice handler; the row draws itself, highlights itself when the pointer
// enters it (leaving changes nothing) and calls the handler with the
// highlighted id on a click or Return, or with -1 on Escape. Down and Up move
// the highlight between 0 and `lastItem`, without wrapping.
class DropdownItem : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString title;
        QString icon;
        std::optional<QColor> iconColor;
        bool isSelected = false;
        bool isDisabled = false;
        std::optional<QString> subtitle;
        bool isToggleStyle = false;
        int itemID = 0;
        int lastItem = 0;
    };
    using Handler = std::function<void(int id)>;

    DropdownItem(const Row &row, DropdownHighlight &hoveredDropdownItem, Handler handleDropdownAction,
                 QWidget *parent = nullptr);

    const Row &row() const { return m_row; }
    bool isHighlighted() const;
    // Whether the list's keys are answered here: some row of its list has the focus.
    bool listHasKeyboard() const;
    // Highlights the row and chooses it, as a click on it does.
    void activate();

    void handleDropdownKey(QKeyEvent *event);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void highlightChanged();
    void announceFocus();
    void choose(int id);

    Row m_row;
    QPointer<DropdownHighlight> m_highlight;
    Handler m_handler;
    KeyEventHandlingView *m_keyView;
    QVariantAnimation *m_chevronFade;
    qreal m_chevronOpacity;
    bool m_pressed = false;
};
