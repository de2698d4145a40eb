#include "platform/sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>

namespace {

// Loads the Qt Multimedia player from its module when the first sound plays.
class LoadingSoundPlayer : public SoundPlayer {
public:
    explicit LoadingSoundPlayer(const QString &modulePath)
        : m_modulePath(modulePath)
    {
    }

    Outcome play(const QString &name, float volume, ErrorHandler onError) override
    {
        if (!QFile::exists(resourcePath(name)))
            return Outcome::Missing;
        if (!m_player && !m_failed)
            load();
        if (!m_player) {
            if (onError)
                onError(QString::fromLatin1(failure));
            return Outcome::Started;
        }
        return m_player->play(name, volume, std::move(onError));
    }

private:
    void load()
    {
        // The module stays loaded for the rest of the run.
        QLibrary module(m_modulePath);
        // A module that does not fit this program fails here, not when it plays.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        using Create = SoundPlayer *(*)();
        if (const auto create = reinterpret_cast<Create>(module.resolve("vantrel_createSoundPlayer")))
            m_player.reset(create());
        m_failed = !m_player;
    }

    QString m_modulePath;
    std::unique_ptr<SoundPlayer> m_player;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<SoundPlayer> SoundPlayer::createDesktop()
{
    return createLoading(QCoreApplication::applicationDirPath()
                         + QStringLiteral("/" VANTREL_MODULES_RELATIVE_DIR "/libvantrel_sound.so"));
}

std::unique_ptr<SoundPlayer> SoundPlayer::createLoading(const QString &modulePath)
{
    return std::make_unique<LoadingSoundPlayer>(modulePath);
}
