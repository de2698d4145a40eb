#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class QSoundEffect;

// Plays the program's short interface sounds, kept as WAV files under
// ":/sounds/<name>.wav".
class SoundPlayer {
public:
    enum class Outcome { Started, Missing };
    // Called later when a sound that started cannot be played.
    using ErrorHandler = std::function<void(const QString &description)>;

    virtual ~SoundPlayer() = default;

    // Missing when the program has no sound of that name.
    virtual Outcome play(const QString &name, float volume, ErrorHandler onError) = 0;

    // The desktop player (Qt Multimedia).
    static std::unique_ptr<SoundPlayer> createDesktop();
};

// Qt Multimedia: one effect per sound, loaded once and replayed.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;

    Outcome play(const QString &name, float volume, ErrorHandler onError) override;

private:
    QHash<QString, QSoundEffect *> m_effects;
    // The latest request's handler for each sound reports a failed load.
    QHash<QString, ErrorHandler> m_errorHandlers;
};
