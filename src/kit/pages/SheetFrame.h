#pragma once

#include <QDialog>
#include <QFont>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <optional>

class PopoverHost;
class PopoverState;
class QAbstractButton;
class QLabel;
class QVBoxLayout;

// The look every sheet of the main window shares: a window-modal window of a
// fixed width, centred over its presenter's window and kept inside the
// screen's free area, the sheet's content inset 24 on
// "NewBackground" inside a rounded rectangle of radius 16. A sheet fills
// body() and may use the two standard pieces: the header (title and an
// "xmark" close button) and the full-width bottom button that also answers
// Ctrl+Return. Return alone does nothing: a sheet has no default button.
class SheetFrame : public QDialog {
    Q_OBJECT
public:
    // A sheet grows taller than `size` when its content needs more room; a
    // height of 0 lets the height follow the content at the given width.
    SheetFrame(QSize size, QWidget *presenter);
    ~SheetFrame() override;

    // The column inside the inset; the sheet sets its spacing.
    QVBoxLayout *body() const { return m_body; }

    // "Title" (14 semibold unless `font` says otherwise, "PrimaryText"), a
    // flexible space and the close button, which dismisses the sheet.
    QWidget *createHeader(const QString &title, const std::optional<QFont> &font = std::nullopt);
    // A full-width button: the text (14, "PrimaryText") 23 high with 10 above
    // and below, on "LighterOnboardingButton" with a grey outline, radius 8.
    // Ctrl+Return anywhere in the sheet clicks it.
    QAbstractButton *createBottomButton(const QString &text);

    // Escape normally dismisses the sheet; a sheet with an open list of its
    // own can take the key instead.
    void setEscapeHandler(std::function<void()> handler) { m_escapeHandler = std::move(handler); }
    // Draws the sheet's own lists from `popover`: Escape then closes an open
    // list before the sheet, and a list left open goes with the sheet.
    PopoverHost *hostPopover(PopoverState &popover);

public slots:
    // Closes the sheet, as its close button does.
    void dismiss();

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyColours();
    void fitHeight();
    void placeOverPresenter();

    QVBoxLayout *m_body;
    // The least height; 0 where the height follows the content alone.
    int m_givenHeight;
    std::function<void()> m_escapeHandler;
    QPointer<PopoverState> m_popover;
    QPointer<QLabel> m_headerTitle;
    // Where the sheet was last placed.
    std::optional<QPoint> m_placement;
};
