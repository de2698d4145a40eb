#pragma once

#include <QDialog>

#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;

// A small dialog that asks for one text (an address, an ID), in the look of
// the panes (DialogLook): its title in bold, a message, the field, and the
// kit's buttons, the accepting one taking Return; Escape and Cancel reject
// it. A thin grey edge sets it off from the window behind where no
// compositor draws a shadow.
class PromptDialog : public QDialog {
    Q_OBJECT
public:
    // `dark` forces an appearance (the onboarding's); none follows the desktop's.
    PromptDialog(const QString &title, const QString &message, const QString &acceptText, QWidget *parent,
        std::optional<bool> dark = std::nullopt);

    QString message() const;
    QLineEdit *field() const { return m_field; }
    QString textValue() const;
    void setTextValue(const QString &text);
    // The grey text of the empty field, which also names it to a screen reader.
    void setPlaceholder(const QString &text);
    QAbstractButton *acceptButton() const { return m_accept; }
    QAbstractButton *cancelButton() const { return m_cancel; }

    static QColor edgeColour(bool dark);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_dark;
    QLabel *m_message;
    QLineEdit *m_field;
    QAbstractButton *m_cancel;
    QAbstractButton *m_accept;
};
