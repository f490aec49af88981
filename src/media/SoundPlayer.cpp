#include "media/SoundPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

class MultimediaPlayer : public SoundPlayer {
public:
    void play(const QString &path) override {
        if (!QFileInfo(path).isFile())
            return;
        // One sound at a time, as a new one replaces the last; the effect lives with the program.
        if (!effect)
            effect = new QSoundEffect(QCoreApplication::instance());
        effect->stop();
        effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        effect->play();
    }

private:
    QPointer<QSoundEffect> effect;
};

SoundPlayer *g_installed = nullptr;

}  // namespace

SoundPlayer &soundPlayer() {
    static MultimediaPlayer multimedia;
    return g_installed ? *g_installed : multimedia;
}

void setSoundPlayer(SoundPlayer *player) { g_installed = player; }
