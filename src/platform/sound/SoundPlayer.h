#pragma once

#include <QString>

#include <functional>
#include <memory>

// Plays the program's short interface sounds, kept as WAV files under
// ":/sounds/<name>.wav".
class SoundPlayer {
public:
    enum class Outcome { Started, Missing };
    // Called later when a sound that started cannot be played.
    using ErrorHandler = std::function<void(const QString &description)>;

    static constexpr const char *failure = "The sound could not be decoded or no audio output is available.";

    virtual ~SoundPlayer() = default;

    // Missing when the program has no sound of that name.
    virtual Outcome play(const QString &name, float volume, ErrorHandler onError) = 0;

    // The desktop player: Qt Multimedia, in the module beside the program,
    // loaded with the first sound played.
    static std::unique_ptr<SoundPlayer> createDesktop();
    // The same with the module at `modulePath`.
    static std::unique_ptr<SoundPlayer> createLoading(const QString &modulePath);

    static QString resourcePath(const QString &name) { return QStringLiteral(":/sounds/%1.wav").arg(name); }
};
