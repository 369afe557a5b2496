/*
 * Reads and sets a sound card's "Auto Gain Control" mixer switch through libasound, opened at run
 * time. mixerLibrary loads the library and its entry points once; each read or write then opens
 * the card's mixer, finds the element, uses its capture or plain switch, and closes the mixer when
 * the AutoGainSwitch goes out of scope. A missing library, symbol, card or element gives nullopt
 * or false.
 */
#include "platform/audio/pulse/AlsaAutoGain.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <memory>
#include <string>

namespace audio::pulse {

namespace {

// The ALSA library is opened the first time a switch is read or set: most
// starts touch no mixer, and mapping the library is a cost at every start.
struct MixerLibrary {
    decltype(&snd_mixer_open) open = nullptr;
    decltype(&snd_mixer_close) close = nullptr;
    decltype(&snd_mixer_attach) attach = nullptr;
    decltype(&snd_mixer_selem_register) registerSimple = nullptr;
    decltype(&snd_mixer_load) load = nullptr;
    decltype(&snd_mixer_selem_id_malloc) idMalloc = nullptr;
    decltype(&snd_mixer_selem_id_free) idFree = nullptr;
    decltype(&snd_mixer_selem_id_set_name) idSetName = nullptr;
    decltype(&snd_mixer_find_selem) find = nullptr;
    decltype(&snd_mixer_selem_has_capture_switch) hasCaptureSwitch = nullptr;
    decltype(&snd_mixer_selem_has_playback_switch) hasPlaybackSwitch = nullptr;
    decltype(&snd_mixer_selem_get_capture_switch) getCaptureSwitch = nullptr;
    decltype(&snd_mixer_selem_get_playback_switch) getPlaybackSwitch = nullptr;
    decltype(&snd_mixer_selem_set_capture_switch_all) setCaptureSwitchAll = nullptr;
    decltype(&snd_mixer_selem_set_playback_switch_all) setPlaybackSwitchAll = nullptr;
    bool complete = false;
};

// Casts the symbol to the pointer's type; false when dlsym finds nothing.
template <typename Function>
bool take(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

MixerLibrary loadMixerLibrary() {
    MixerLibrary m;
    // Local: its names stay out of the program's.
    void* library = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    // With no library, every pointer stays null and complete stays false.
    if (library == nullptr) {
        return m;
    }
    // && stops at the first missing symbol, so complete is true only with all of them; the handle
    // is never closed, which keeps the pointers usable.
    m.complete = take(library, "snd_mixer_open", m.open) && take(library, "snd_mixer_close", m.close) &&
                 take(library, "snd_mixer_attach", m.attach) &&
                 take(library, "snd_mixer_selem_register", m.registerSimple) &&
                 take(library, "snd_mixer_load", m.load) &&
                 take(library, "snd_mixer_selem_id_malloc", m.idMalloc) &&
                 take(library, "snd_mixer_selem_id_free", m.idFree) &&
                 take(library, "snd_mixer_selem_id_set_name", m.idSetName) &&
                 take(library, "snd_mixer_find_selem", m.find) &&
                 take(library, "snd_mixer_selem_has_capture_switch", m.hasCaptureSwitch) &&
                 take(library, "snd_mixer_selem_has_playback_switch", m.hasPlaybackSwitch) &&
                 take(library, "snd_mixer_selem_get_capture_switch", m.getCaptureSwitch) &&
                 take(library, "snd_mixer_selem_get_playback_switch", m.getPlaybackSwitch) &&
                 take(library, "snd_mixer_selem_set_capture_switch_all", m.setCaptureSwitchAll) &&
                 take(library, "snd_mixer_selem_set_playback_switch_all", m.setPlaybackSwitchAll);
    return m;
}

const MixerLibrary& mixerLibrary() {
    // Loaded once, thread-safely, as a function-local static; a failure is kept and not retried.
    static const MixerLibrary library = loadMixerLibrary();
    return library;
}

struct MixerCloser {
    // Only reached for a non-null mixer, and mixers are opened only when complete is true, so
    // close is set.
    void operator()(snd_mixer_t* mixer) const { mixerLibrary().close(mixer); }
};
using MixerHandle = std::unique_ptr<snd_mixer_t, MixerCloser>;

MixerHandle openMixer(const MixerLibrary& alsa, int alsaCard) {
    snd_mixer_t* mixer = nullptr;
    if (alsa.open(&mixer, 0) < 0) {
        return nullptr;
    }
    // Owned at once, so every later failure closes the mixer on return.
    MixerHandle handle(mixer);
    // Card 2 gives "hw:2".
    const std::string device = "hw:" + std::to_string(alsaCard);
    // The simple element class must be registered and the elements loaded before find can see
    // them.
    if (alsa.attach(mixer, device.c_str()) < 0 || alsa.registerSimple(mixer, nullptr, nullptr) < 0 ||
        alsa.load(mixer) < 0) {
        return nullptr;
    }
    return handle;
}

// The card's switch, with the mixer that holds it open; no element when the
// library, the card or the switch is missing.
struct AutoGainSwitch {
    MixerHandle mixer;
    // Belongs to mixer and is usable only while it stays open.
    snd_mixer_elem_t* element = nullptr;
    bool capture = false;  // a capture switch, else a plain ("playback") one
};

// The USB audio driver shows the unit's switch as a capture or a plain
// ("playback") switch depending on the descriptor: either serves.
AutoGainSwitch findAutoGainSwitch(const MixerLibrary& alsa, int alsaCard) {
    AutoGainSwitch found;
    if (!alsa.complete || !(found.mixer = openMixer(alsa, alsaCard))) {
        return found;
    }
    snd_mixer_selem_id_t* id = nullptr;
    if (alsa.idMalloc(&id) < 0) {
        return found;
    }
    alsa.idSetName(id, "Auto Gain Control");
    snd_mixer_elem_t* element = alsa.find(found.mixer.get(), id);
    // The id is only needed for the lookup.
    alsa.idFree(id);
    // An element with neither switch counts as missing; a capture switch wins when both exist.
    if (element && (alsa.hasCaptureSwitch(element) || alsa.hasPlaybackSwitch(element))) {
        found.element = element;
        found.capture = alsa.hasCaptureSwitch(element) != 0;
    }
    return found;
}

}  // namespace

// True only when the library and every symbol loaded.
bool mixerLibraryPresent() {
    return mixerLibrary().complete;
}

std::optional<bool> readAutoGainControl(int alsaCard) {
    const MixerLibrary& alsa = mixerLibrary();
    const AutoGainSwitch agc = findAutoGainSwitch(alsa, alsaCard);
    if (!agc.element) {
        return std::nullopt;
    }
    int on = 0;
    // Reads the mono channel; a failed read gives nullopt.
    const int result = agc.capture ? alsa.getCaptureSwitch(agc.element, SND_MIXER_SCHN_MONO, &on)
                                   : alsa.getPlaybackSwitch(agc.element, SND_MIXER_SCHN_MONO, &on);
    return result < 0 ? std::nullopt : std::optional(on != 0);
}

bool writeAutoGainControl(int alsaCard, bool on) {
    const MixerLibrary& alsa = mixerLibrary();
    const AutoGainSwitch agc = findAutoGainSwitch(alsa, alsaCard);
    if (!agc.element) {
        return false;
    }
    const int value = on ? 1 : 0;
    // Sets all channels; true when the call succeeds.
    return (agc.capture ? alsa.setCaptureSwitchAll(agc.element, value)
                        : alsa.setPlaybackSwitchAll(agc.element, value)) >= 0;
}

}  // namespace audio::pulse
