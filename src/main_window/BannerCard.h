#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;

// The card of a timed banner: a tinted symbol, a title over a message, and a
// close button, on "SecondaryBackground" inside a rounded outline. A click
// on the card, but not on its close button, is its tap.
class BannerCard : public QWidget {
    Q_OBJECT
public:
    explicit BannerCard(QWidget *parent = nullptr);

    // `tintName` is a colour of the palette.
    void setContent(const QString &symbolName, const QString &tintName, const QString &title, const QString &message);

    QString title() const;
    QString message() const;
    QString symbolName() const { return m_symbolName; }
    QAbstractButton *closeButton() const { return m_closeButton; }

signals:
    void tapped();
    void closeClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    QString m_symbolName;
    QString m_tintName;
    QLabel *m_symbol;
    QLabel *m_title;
    QLabel *m_message;
    QAbstractButton *m_closeButton;
};
