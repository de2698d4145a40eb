#pragma once

#include <QLineEdit>

// A text field of the contents sheets, drawn without the system bezel on a
// rounded rectangle of radius 8. `Input` is the form style (30 high, padded 6, on
// "OnboardingButton", an outline that turns red while the field is marked);
// `Plain` the add-folder style (padded 10 on a faint grey).
class FormTextField : public QLineEdit {
    Q_OBJECT
public:
    enum class Style { Input, Plain };

    FormTextField(Style style, const QString &placeholder, QWidget *parent = nullptr);

    // Red outline: the form refused the attempt while this field was empty.
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }
    // The colour the outline is drawn in now.
    QColor outlineColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    Style m_style;
    bool m_marked = false;
};
