#pragma once

#include <QPointer>
#include <QWidget>

// The card the settings pane stands on: a faint grey fill inside a rounded
// outline in "Shadow".
class PaneCard : public QWidget {
    Q_OBJECT
public:
    explicit PaneCard(QWidget *parent = nullptr);

    QWidget *pane() const { return m_pane; }
    // Shows `pane` in place of the one shown, which is deleted.
    void setPane(QWidget *pane);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_pane;
};
