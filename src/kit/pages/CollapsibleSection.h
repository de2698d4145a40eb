#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QVariantAnimation;

// The card in which a settings page groups its rows: a full-width header with
// the title and a chevron, and under it, while the section is open, the
// page's rows. A click on the header opens or closes it with a spring; the
// first section of a page starts open, the others closed.
class CollapsibleSection : public QWidget {
    Q_OBJECT
public:
    CollapsibleSection(const QString &title, QWidget *content, bool first, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    bool isExpanded() const { return m_isExpanded; }
    QWidget *header() const;
    // The section whose header `widget` is, if it is one.
    static CollapsibleSection *ofHeader(const QWidget *widget);
    // The divider and the padded content, present while open or animating.
    QWidget *body() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Header;
    class Body;

    void toggle();
    void setProgress(qreal progress);

    QString m_title;
    bool m_isExpanded;
    Header *m_header;
    Body *m_body;
    QVariantAnimation *m_animation;
    QGraphicsOpacityEffect *m_fade = nullptr;
};
