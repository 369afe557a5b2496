#pragma once

#include <memory>

#include "platform/ui/detail/NativeSound.h"

// Qt's media library and the sound server's client libraries it brings are a
// quarter of everything a program of the layer loads, and are needed only
// once a sound is played. They live in a module of their own, beside the
// layer's library, loaded on first use.
namespace ui::qt {

// The module's entry points, looked up by these names.
extern "C" {
using CreateSoundFunction = detail::NativeSound* (*)();
using OutputAvailableFunction = bool (*)();
}
inline constexpr const char* kSoundModuleFile = "libplatform_sound.so";
inline constexpr const char* kCreateSoundName = "quelda_create_sound";
inline constexpr const char* kOutputAvailableName = "quelda_audio_output_available";

// The module's playback, or nullptr where it cannot be loaded.
std::unique_ptr<detail::NativeSound> createModuleSound();
// Whether the module is there and the desktop has an audio output.
bool moduleOutputAvailable();
// Whether the module could be loaded, with both entry points.
bool soundModuleLoaded();

}  // namespace ui::qt
