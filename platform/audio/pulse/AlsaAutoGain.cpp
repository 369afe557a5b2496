#include "platform/audio/pulse/AlsaAutoGain.h"

#include <alsa/asoundlib.h>

#include <memory>
#include <string>

namespace audio::pulse {

namespace {

using MixerHandle = std::unique_ptr<snd_mixer_t, decltype(&snd_mixer_close)>;

MixerHandle openMixer(int alsaCard) {
    snd_mixer_t* mixer = nullptr;
    if (snd_mixer_open(&mixer, 0) < 0) {
        return {nullptr, &snd_mixer_close};
    }
    MixerHandle handle(mixer, &snd_mixer_close);
    const std::string device = "hw:" + std::to_string(alsaCard);
    if (snd_mixer_attach(mixer, device.c_str()) < 0 || snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 ||
        snd_mixer_load(mixer) < 0) {
        return {nullptr, &snd_mixer_close};
    }
    return handle;
}

// The USB audio driver shows the unit's switch as a capture or a plain
// ("playback") switch depending on the descriptor: either serves.
snd_mixer_elem_t* autoGainSwitch(snd_mixer_t* mixer) {
    snd_mixer_selem_id_t* id = nullptr;
    snd_mixer_selem_id_alloca(&id);
    snd_mixer_selem_id_set_name(id, "Auto Gain Control");
    snd_mixer_elem_t* element = snd_mixer_find_selem(mixer, id);
    if (element && (snd_mixer_selem_has_capture_switch(element) || snd_mixer_selem_has_playback_switch(element))) {
        return element;
    }
    return nullptr;
}

}  // namespace

std::optional<bool> readAutoGainControl(int alsaCard) {
    MixerHandle mixer = openMixer(alsaCard);
    snd_mixer_elem_t* element = mixer ? autoGainSwitch(mixer.get()) : nullptr;
    if (!element) {
        return std::nullopt;
    }
    int on = 0;
    const int result = snd_mixer_selem_has_capture_switch(element)
                           ? snd_mixer_selem_get_capture_switch(element, SND_MIXER_SCHN_MONO, &on)
                           : snd_mixer_selem_get_playback_switch(element, SND_MIXER_SCHN_MONO, &on);
    return result < 0 ? std::nullopt : std::optional(on != 0);
}

bool writeAutoGainControl(int alsaCard, bool on) {
    MixerHandle mixer = openMixer(alsaCard);
    snd_mixer_elem_t* element = mixer ? autoGainSwitch(mixer.get()) : nullptr;
    if (!element) {
        return false;
    }
    const int value = on ? 1 : 0;
    return (snd_mixer_selem_has_capture_switch(element) ? snd_mixer_selem_set_capture_switch_all(element, value)
                                                        : snd_mixer_selem_set_playback_switch_all(element, value)) >= 0;
}

}  // namespace audio::pulse
