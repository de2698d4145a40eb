/*
 * Builds the second step of the wizard: title, description and display-name fields, plus an
 * installable switch, each shown under a grey label. The fields start from the values already in
 * the form, so earlier text reappears when the view is created again. Every edit is written back
 * into the form at once through lambdas that hold the form by reference. That means the form must
 * outlive this view. Field text colours are set on construction and set again on each palette
 * change so they track light and dark appearance.
 */
#include "themes/StepTwoView.h"

#include "kit/controls/FieldFrame.h"
#include "kit/controls/PlainLabel.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/pages/SettingsRow.h"
#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"
#include "themes/CommunityDockForm.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int lineHeight = 30;
constexpr int editorHeight = 80;

// A field in its frame, `height` tall in all.
QWidget *framedField(QWidget *field, const QMargins &padding, int height, QWidget *parent)
{
    auto *frame = new FieldFrame(field, padding, parent);
    frame->setFixedHeight(height);
    return frame;
}

} // namespace

StepTwoView::StepTwoView(CommunityDockForm &form, QWidget *parent)
    : QWidget(parent)
    , m_title(new QLineEdit(form.dockTitle))
    , m_description(new QPlainTextEdit(form.dockDescription))
    , m_authorDisplayName(new QLineEdit(form.authorDisplayName))
    , m_installable(new ToggleSwitch)
{
    // The line edits draw no frame of their own; the FieldFrame each is wrapped in below supplies
    // the visible frame.
    for (QLineEdit *line : {m_title, m_authorDisplayName}) {
        line->setFrame(false);
        line->setFont(KitFont::system(13));
    }
    // Tab goes on to the next field; a screen reader names each by its label.
    m_description->setTabChangesFocus(true);
    m_title->setAccessibleName(QStringLiteral("Title"));
    m_description->setAccessibleName(QStringLiteral("Description (Optional)"));
    m_authorDisplayName->setAccessibleName(QStringLiteral("Author Display Name (Optional)"));
    m_description->setFrameShape(QFrame::NoFrame);
    m_description->setFont(KitFont::system(13));
    // The viewport is not auto-filled, so the frame's fill shows behind the text just as it does
    // behind the line edits.
    m_description->viewport()->setAutoFillBackground(false);
    applyFieldColours();
    // The switch starts from the choice already stored in the form.
    m_installable->setChecked(form.isDownloadable);

    // The connections use this view as their context, so they end when the view is destroyed,
    // while the form they write to lives on.
    connect(m_title, &QLineEdit::textChanged, this, [&form](const QString &text) { form.dockTitle = text; });
    connect(m_description, &QPlainTextEdit::textChanged, this,
            [&form, this] { form.dockDescription = m_description->toPlainText(); });
    connect(m_authorDisplayName, &QLineEdit::textChanged, this,
            [&form](const QString &text) { form.authorDisplayName = text; });
    // The switch reports its changes through this write callback rather than through a signal.
    m_installable->setWrite([&form](bool on) { form.isDownloadable = on; });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // 6 all round and 8 more at the leading edge; the editor 8 all round.
    column->addWidget(
        labeledInputField(QStringLiteral("Title"), framedField(m_title, QMargins(14, 6, 6, 6), lineHeight + 12, this)));
    column->addWidget(labeledInputField(QStringLiteral("Description (Optional)"),
        framedField(m_description, QMargins(8, 8, 8, 8), editorHeight + 16, this)));
    column->addWidget(labeledInputField(QStringLiteral("Author Display Name (Optional)"),
        framedField(m_authorDisplayName, QMargins(14, 6, 6, 6), lineHeight + 12, this)));
    auto *installable = new QWidget(this);
    auto *installableColumn = new QVBoxLayout(installable);
    // The margin leaves 12 below the installable row, above the sheet's buttons.
    installableColumn->setContentsMargins(0, 0, 0, 12);
    installableColumn->addWidget(
        settingsRow(QStringLiteral("Installable"), QStringLiteral("Allow others to easily install your dock."), m_installable));
    column->addWidget(installable);
}

// Typed text in the primary colour of the appearance, which the fields' fill
// follows too: dark on light, light on dark.
void StepTwoView::applyFieldColours()
{
    const QList<QWidget *> fields { m_title, m_description, m_authorDisplayName };
    for (QWidget *field : fields) {
        QPalette colours = field->palette();
        // A transparent base lets the frame's fill show through the field.
        colours.setColor(QPalette::Base, Qt::transparent);
        colours.setColor(QPalette::Text, Palette::color(QStringLiteral("PrimaryText")));
        field->setPalette(colours);
    }
}

// A new desktop palette reaches this view from its window as a palette change.
void StepTwoView::changeEvent(QEvent *event)
{
    // Both kinds of palette change are handled, so colours are refreshed whether the change comes
    // from the window or from the application. The base class still receives the event.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyFieldColours();
    QWidget::changeEvent(event);
}

// Puts a medium-weight grey label 8 above its field, with no outer margins, so the column's 16
// spacing is the only gap between fields.
QWidget *StepTwoView::labeledInputField(const QString &label, QWidget *field)
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLabel *title = PlainLabel::create(label, KitFont::system(13, QFont::Medium), box);
    PlainLabel::setColour(title, Palette::color(QStringLiteral("SystemGray")));
    column->addWidget(title);
    column->addWidget(field);
    return box;
}
