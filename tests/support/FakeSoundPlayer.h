/*
 * Stands in for sound playback. Names in `missing` report Missing, names in `failing` report an
 * error through the handler but still return Started, and every other request is recorded with its
 * volume.
 */
#pragma once

#include "platform/sound/SoundPlayer.h"

#include <QList>
#include <QSet>

// Records the sounds asked for; a test can make names missing or failing.
class FakeSoundPlayer : public SoundPlayer {
public:
    struct Played {
        QString name;
        float volume;
    };

    Outcome play(const QString &name, float volume, ErrorHandler onError) override
    {
        if (missing.contains(name))
            return Outcome::Missing;
        // A failing sound is not added to `played`, so names() lists only the sounds that played.
        if (failing.contains(name)) {
            onError(QStringLiteral("cannot decode"));
            return Outcome::Started;
        }
        played.append({name, volume});
        return Outcome::Started;
    }

    QStringList names() const
    {
        QStringList result;
        for (const Played &sound : played)
            result.append(sound.name);
        return result;
    }

    QList<Played> played;
    QSet<QString> missing;
    QSet<QString> failing;
};
