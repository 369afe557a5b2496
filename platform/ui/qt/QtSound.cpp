/*
 * Plays a sound file with a QMediaPlayer wired to a QAudioOutput. It also exports two C entry
 * points, one that creates a player and one that reports whether any audio output exists.
 */
#include "platform/ui/qt/QtSound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QUrl>

#include "platform/ui/detail/QtConvert.h"

namespace ui::qt {

QtSound::QtSound() {
    // From construction on, the player sends its audio to output_.
    player_.setAudioOutput(&output_);
}

bool QtSound::outputAvailable() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool QtSound::load(const std::string& path) {
    player_.setSource(QUrl::fromLocalFile(detail::toQString(path)));
    return player_.error() == QMediaPlayer::NoError;
}

void QtSound::play(std::chrono::milliseconds from) {
    // The position is set in milliseconds before each play, so a stopped sound can start again
    // from any point.
    player_.setPosition(from.count());
    player_.play();
}

void QtSound::stop() {
    // The sound is paused, not stopped, because play always sets the position anyway.
    player_.pause();
}

bool QtSound::isPlaying() const {
    return player_.playbackState() == QMediaPlayer::PlayingState;
}

}  // namespace ui::qt

// The module's entry points (see SoundModule.h).
extern "C" __attribute__((visibility("default"))) ui::detail::NativeSound* quelda_create_sound() {
    return new ui::qt::QtSound();
}

// True when at least one audio output device is listed.
extern "C" __attribute__((visibility("default"))) bool quelda_audio_output_available() {
    return ui::qt::QtSound::outputAvailable();
}
