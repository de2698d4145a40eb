/*
 * Plays named sounds from the Qt resources, keeping one QSoundEffect per name for the player's
 * life and deleting them all with it. A failure goes to the error handler passed by that name's
 * latest play.
 */
#include "platform/sound/QtSoundPlayer.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

SoundPlayer *vantrel_createSoundPlayer()
{
    return new QtSoundPlayer;
}

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer()
{
    qDeleteAll(m_effects);
}

SoundPlayer::Outcome QtSoundPlayer::play(const QString &name, float volume, ErrorHandler onError)
{
    const QString path = resourcePath(name);
    if (!QFile::exists(path))
        return Outcome::Missing;

    // Replaced on each call, so the status handler, looking it up by name, reaches the newest.
    m_errorHandlers.insert(name, std::move(onError));
    QSoundEffect *&effect = m_effects[name];
    if (!effect) {
        effect = new QSoundEffect;
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this, name, effect] {
            if (effect->status() != QSoundEffect::Error)
                return;
            if (const ErrorHandler handler = m_errorHandlers.value(name))
                handler(QString::fromLatin1(failure));
        });
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
    }
    effect->setVolume(volume);
    // An effect already in error emits no further status change, so the failure is reported here.
    if (effect->status() == QSoundEffect::Error) {
        if (const ErrorHandler handler = m_errorHandlers.value(name))
            handler(QString::fromLatin1(failure));
        return Outcome::Started;
    }
    // A sound still loading starts once it is loaded.
    effect->play();
    return Outcome::Started;
}
