/*
 * A red strip across the top of its parent shows the settings store's current save failure. It
 * refreshes whenever the store signals a change, hides while the failure text is empty, and places
 * itself again whenever the parent resizes or gains a child.
 */
#include "app/SettingsSaveNotice.h"

#include "platform/look/Palette.h"
#include "platform/settings/UserDefaults.h"

#include <QEvent>

SettingsSaveNotice::SettingsSaveNotice(const UserDefaults &defaults, QWidget *parent)
    : QLabel(parent)
    , m_defaults(defaults)
{
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setMargin(8);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Palette::color(QStringLiteral("SystemRed")));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    // The parent must not be null, since it is used here without a check.
    parent->installEventFilter(this);
    connect(&m_defaults, &UserDefaults::saveFailureChanged, this, &SettingsSaveNotice::showFailure);
    // Run once at the start so that a failure already present at construction shows at once.
    showFailure();
}

bool SettingsSaveNotice::eventFilter(QObject *watched, QEvent *event)
{
    // A newly added child would otherwise be stacked above the strip, so place() raises it again.
    if (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)
        place();
    return QLabel::eventFilter(watched, event);
}

void SettingsSaveNotice::showFailure()
{
    const QString failure = m_defaults.saveFailure();
    setText(QStringLiteral("Failed to save settings: ") + failure);
    setVisible(!failure.isEmpty());
    place();
}

// Over the content, which stays where it is.
void SettingsSaveNotice::place()
{
    const int width = parentWidget()->width();
    setGeometry(0, 0, width, heightForWidth(width));
    raise();
}
