/*
 * Plays named WAV resources through one QSoundEffect per name, created on the first request and
 * kept until the player is destroyed. Each call stores its error handler under that name, so a
 * failure the effect reports later goes to the most recent caller.
 */
#include "platform/SoundPlayer.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace {
const QString failure = QStringLiteral("The sound could not be decoded or no audio output is available.");
}

std::unique_ptr<SoundPlayer> SoundPlayer::createDesktop()
{
    return std::make_unique<QtSoundPlayer>();
}

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer()
{
    qDeleteAll(m_effects);
}

SoundPlayer::Outcome QtSoundPlayer::play(const QString &name, float volume, ErrorHandler onError)
{
    // For example, the name "click" looks for ":/sounds/click.wav", which the effect loads as
    // "qrc:/sounds/click.wav".
    const QString path = QStringLiteral(":/sounds/%1.wav").arg(name);
    if (!QFile::exists(path))
        return Outcome::Missing;

    m_errorHandlers.insert(name, std::move(onError));
    QSoundEffect *&effect = m_effects[name];
    if (!effect) {
        effect = new QSoundEffect;
        // The effect itself is the context, so the connection ends when the effect is deleted.
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this, name, effect] {
            if (effect->status() != QSoundEffect::Error)
                return;
            if (const ErrorHandler handler = m_errorHandlers.value(name))
                handler(failure);
        });
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
    }
    effect->setVolume(volume);
    // An effect whose load has already failed is reported to the new handler at once instead of
    // being played.
    if (effect->status() == QSoundEffect::Error) {
        if (const ErrorHandler handler = m_errorHandlers.value(name))
            handler(failure);
        return Outcome::Started;
    }
    // A sound still loading starts once it is loaded.
    effect->play();
    return Outcome::Started;
}
