#pragma once

#include "platform/sound/SoundPlayer.h"

#include <QHash>

class QSoundEffect;

// Qt Multimedia: one effect per sound, loaded once and replayed. Built as a
// module of its own, so that Qt Multimedia and the audio libraries load
// only when a sound plays.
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

// The module's entry: a new player, owned by the caller.
extern "C" Q_DECL_EXPORT SoundPlayer *vantrel_createSoundPlayer();
