/*
 * Builds a window-modal prompt: a bold title, the wrapped message, one line edit, and Cancel and
 * the accept button pushed right, in a column 360 wide. The appearance is fixed once, from the
 * caller or from the desktop at construction, and the Cancel style, the blue accept button and the
 * painted edge all read that one flag. Accept and Cancel end the dialog through QDialog's accept
 * and reject; the caller reads textValue afterwards.
 */
#include "kit/pages/PromptDialog.h"

#include "kit/controls/PlainLabel.h"
#include "kit/controls/StyledButton.h"
#include "kit/pages/DialogLook.h"
#include "kit/style/KitFont.h"
#include "kit/style/MinimalButtonStyle.h"
#include "kit/style/ModernButtonStyle.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The quiet button in the dialog's appearance, which need not be the desktop's.
class DialogButtonStyle : public MinimalButtonStyle {
public:
    // Holds the dialog's appearance so the quiet style need not follow the desktop's.
    explicit DialogButtonStyle(bool dark)
        : m_dark(dark)
    {
    }
    // Ignores the dark flag it is given and passes the dialog's own, so Cancel matches the dialog.
    Look look(qreal pressed, bool) const override { return MinimalButtonStyle::look(pressed, m_dark); }

private:
    bool m_dark;
};

} // namespace

// Members are set in declaration order; m_dark comes before the buttons, so it is already set when
// their styles read it here. Reordering the members would break that.
PromptDialog::PromptDialog(
    const QString &title, const QString &message, const QString &acceptText, QWidget *parent, std::optional<bool> dark)
    : QDialog(parent)
    , m_dark(dark.value_or(Appearance::isDark()))
    , m_message(PlainLabel::wrapped(message, KitFont::body()))
    , m_field(new QLineEdit)
    , m_cancel(new StyledButton(QStringLiteral("Cancel"), std::make_unique<DialogButtonStyle>(m_dark)))
    , m_accept(new StyledButton(acceptText,
          std::make_unique<ModernButtonStyle>(Palette::color(QStringLiteral("SystemBlue"), m_dark), Qt::white,
              Palette::color(QStringLiteral("SystemBlue"), m_dark))))
{
    setWindowTitle(title);
    // Blocks input only to the parent's window, not to the whole program.
    setWindowModality(Qt::WindowModal);
    DialogLook::apply(this, m_dark);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_accept);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    column->addWidget(PlainLabel::create(title, KitFont::headline(), this));
    column->addWidget(m_message);
    column->addWidget(m_field);
    column->addSpacing(4);
    column->addLayout(buttons);
    setFixedWidth(360);

    connect(m_accept, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Return anywhere in the field accepts, as a default button does.
    connect(m_field, &QLineEdit::returnPressed, m_accept, &QAbstractButton::click);
}

QString PromptDialog::message() const
{
    return m_message->text();
}

QString PromptDialog::textValue() const
{
    return m_field->text();
}

void PromptDialog::setTextValue(const QString &text)
{
    m_field->setText(text);
}

void PromptDialog::setPlaceholder(const QString &text)
{
    m_field->setPlaceholderText(text);
    m_field->setAccessibleName(text);
}

QColor PromptDialog::edgeColour(bool dark)
{
    return Palette::color(QStringLiteral("SystemGray"), dark);
}

void PromptDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(edgeColour(m_dark), 1));
    // The half-pixel inset centres the 1-pixel pen on the outermost pixels, so the whole edge lies
    // inside the dialog; e.g. 360 wide strokes from x 0.5 to 359.5.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
