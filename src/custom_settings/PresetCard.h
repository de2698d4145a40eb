#pragma once

#include "items/CustomDockPresets.h"

#include <QAbstractButton>

class QVariantAnimation;

// The card of one built-in look: an accent strip over the title and
// description. It grows a little while hovered or selected and dips while
// clicked; its outline is strong while it is the selected card.
class PresetCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit PresetCard(const CustomDockPreset &preset, QWidget *parent = nullptr);

    const CustomDockPreset &preset() const { return m_preset; }
    bool isHovered() const { return m_hovered; }
    bool isSelected() const { return m_selected; }
    bool isClicked() const { return m_clicked; }
    // What the card is drawn at now: the hover scale times the click scale.
    qreal drawnScale() const;

    // `spring`: the selection moved to another card, which eases this one back.
    void setSelected(bool selected, bool spring = false);
    void setClicked(bool clicked);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    // Room around the card for its scale and shadow.
    static constexpr int margin = 14;

protected:
    // The page holds the selection: a click asks it, and the card shows its answer.
    void nextCheckState() override { }
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setHovered(bool hovered);
    void animateHoverScale(bool spring);

    CustomDockPreset m_preset;
    bool m_hovered = false;
    bool m_selected = false;
    bool m_clicked = false;
    QVariantAnimation *m_hoverScale;
    QVariantAnimation *m_clickScale;
};
