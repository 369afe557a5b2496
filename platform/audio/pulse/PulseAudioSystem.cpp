#include "platform/audio/pulse/PulseAudioSystem.h"

#include <cstdio>

#include "platform/audio/pulse/PulseCaptureEndpoint.h"
#include "platform/audio/pulse/PulsePlayback.h"
#include "platform/audio/pulse/PulseRecording.h"

namespace audio::pulse {

namespace {

constexpr const char* kLoopback = "module-loopback";
// The name our loopbacks give their stream, which also marks them in the
// server's module list: "sonvair-listen-0c76-161f".
constexpr const char* kListenMark = "sonvair-listen-";

std::vector<SourceRecord> microphones(std::vector<SourceRecord> sources) {
    std::erase_if(sources, [](const SourceRecord& source) { return source.monitor; });
    return sources;
}

// Module arguments are "key=value" words, a value quoted when it holds spaces.
bool argumentNamesSource(const std::string& argument, const std::string& sourceName) {
    for (const std::string& word : {"source=" + sourceName, "source=\"" + sourceName + "\""}) {
        for (std::size_t at = argument.find(word); at != std::string::npos;
             at = argument.find(word, at + 1)) {
            const bool startsWord = at == 0 || argument[at - 1] == ' ';
            const std::size_t end = at + word.size();
            if (startsWord && (end == argument.size() || argument[end] == ' ')) {
                return true;
            }
        }
    }
    return false;
}

std::string listenMark(std::uint16_t vendorId, std::uint16_t productId) {
    char mark[48];
    std::snprintf(mark, sizeof mark, "%s%04x-%04x", kListenMark, vendorId, productId);
    return mark;
}

bool argumentHasWord(const std::string& argument, const std::string& word) {
    for (std::size_t at = argument.find(word); at != std::string::npos; at = argument.find(word, at + 1)) {
        const bool startsWord = at == 0 || argument[at - 1] == ' ' || argument[at - 1] == '=';
        const std::size_t end = at + word.size();
        if (startsWord && (end == argument.size() || argument[end] == ' ' || argument[end] == '"')) {
            return true;
        }
    }
    return false;
}

// Pinned to the source: when the headset goes, the server unloads the
// loopback instead of moving it to whatever microphone is left (which would
// play the computer's own microphone aloud).
std::string listenArgument(const std::string& sourceName, std::uint16_t vendorId, std::uint16_t productId) {
    return "source=" + sourceName +
           " source_dont_move=true sink_input_properties=media.name=" + listenMark(vendorId, productId);
}

}  // namespace

std::string interfacePathOf(const SourceRecord& source) {
    char prefix[48];
    if (source.vendorId && source.productId) {
        std::snprintf(prefix, sizeof prefix, "\\\\?\\USB#VID_%04X&PID_%04X#", *source.vendorId,
                      *source.productId);
    } else {
        std::snprintf(prefix, sizeof prefix, "\\\\?\\SWD#PULSE#");
    }
    return prefix + source.name;
}

PulseAudioSystem::PulseAudioSystem() = default;

bool PulseAudioSystem::reachable() {
    return connection_->ensureConnected();
}

std::vector<CaptureDevice> PulseAudioSystem::captureDevices() {
    std::vector<CaptureDevice> devices;
    if (auto sources = listSources(*connection_)) {
        for (const SourceRecord& source : microphones(std::move(*sources))) {
            devices.push_back({source.description, interfacePathOf(source)});
        }
    }
    return devices;
}

std::optional<std::vector<std::shared_ptr<CaptureEndpoint>>> PulseAudioSystem::activeCaptureEndpoints() {
    auto sources = listSources(*connection_);
    if (!sources) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<CaptureEndpoint>> endpoints;
    for (const SourceRecord& source : microphones(std::move(*sources))) {
        endpoints.push_back(std::make_shared<PulseCaptureEndpoint>(
            connection_, source.name, source.description, source.volume.channels));
    }
    return endpoints;
}

std::unique_ptr<Recording> PulseAudioSystem::openDefaultRecording(const RecordingFormat& format) {
    return PulseRecording::open(connection_, format);
}

std::unique_ptr<Playback> PulseAudioSystem::openDefaultPlayback(const PcmFormat& format) {
    return PulsePlayback::open(connection_, format);
}

std::optional<SourceRecord> PulseAudioSystem::sourceWithIds(std::uint16_t vendorId, std::uint16_t productId) {
    auto sources = listSources(*connection_);
    if (!sources) {
        return std::nullopt;
    }
    for (SourceRecord& source : microphones(std::move(*sources))) {
        if (source.vendorId == vendorId && source.productId == productId) {
            return std::move(source);
        }
    }
    return std::nullopt;
}

// Read from the server's module list, not remembered: a loopback the panel
// loaded before it was restarted is found again.
std::optional<std::vector<std::uint32_t>> PulseAudioSystem::loopbacks(
    const std::function<bool(const std::string& argument)>& wanted) {
    auto modules = listModules(*connection_);
    if (!modules) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> found;
    for (const ModuleRecord& module : *modules) {
        if (module.name == kLoopback && wanted(module.argument)) {
            found.push_back(module.index);
        }
    }
    return found;
}

bool PulseAudioSystem::unloadAll(const std::vector<std::uint32_t>& modules) {
    bool allGone = true;
    for (const std::uint32_t index : modules) {
        allGone = unloadModule(index) && allGone;
    }
    return allGone;
}

bool PulseAudioSystem::setListenToDevice(std::uint16_t vendorId, std::uint16_t productId, bool on) {
    const std::string mark = listenMark(vendorId, productId);
    auto source = sourceWithIds(vendorId, productId);
    if (on) {
        auto ours =
            source ? loopbacks([&](const std::string& argument) { return argumentHasWord(argument, mark); })
                   : std::nullopt;
        if (!ours) {
            return false;
        }
        // No sink named: the loopback plays on the default sink and follows it.
        return !ours->empty() ||
               loadModule(kLoopback, listenArgument(source->name, vendorId, productId)).has_value();
    }
    // Off: ours wherever they are, and any other loopback from the headset, as
    // the switch belongs to the device.
    auto found = loopbacks([&](const std::string& argument) {
        return argumentHasWord(argument, mark) || (source && argumentNamesSource(argument, source->name));
    });
    return found && unloadAll(*found);
}

std::optional<bool> PulseAudioSystem::listenToDevice(std::uint16_t vendorId, std::uint16_t productId) {
    auto source = sourceWithIds(vendorId, productId);
    const std::string mark = listenMark(vendorId, productId);
    auto found = source ? loopbacks([&](const std::string& argument) {
        return argumentHasWord(argument, mark) || argumentNamesSource(argument, source->name);
    })
                        : std::nullopt;
    return found ? std::optional(!found->empty()) : std::nullopt;
}

// Only one panel runs at a time, so a loopback of ours that is there when
// it starts was left by one that was killed.
void PulseAudioSystem::removeStrayListening() {
    auto found = loopbacks(
        [](const std::string& argument) { return argument.find(kListenMark) != std::string::npos; });
    if (found) {
        unloadAll(*found);
    }
}

void PulseAudioSystem::setCaptureDevicesListener(std::function<void()> listener) {
    connection_->setSourcesListener(std::move(listener));
    // Events come only over a connection: make one now where a server answers.
    connection_->ensureConnected();
}

std::optional<std::vector<ModuleRecord>> PulseAudioSystem::modules() {
    return listModules(*connection_);
}

std::optional<std::uint32_t> PulseAudioSystem::loadModule(const std::string& name,
                                                          const std::string& argument) {
    return pulse::loadModule(*connection_, name, argument);
}

bool PulseAudioSystem::unloadModule(std::uint32_t index) {
    return pulse::unloadModule(*connection_, index);
}

bool PulseAudioSystem::setDefaultSource(const std::string& sourceName) {
    return pulse::setDefaultSource(*connection_, sourceName);
}

bool PulseAudioSystem::sourcePresent(const std::string& sourceName) {
    return querySource(*connection_, sourceName).has_value();
}

std::optional<std::string> PulseAudioSystem::defaultSource() {
    return defaultSourceName(*connection_);
}

}  // namespace audio::pulse

namespace audio::pulse {

PulseAudioSystem& sharedPulseAudioSystem() {
    static PulseAudioSystem system;
    return system;
}

}  // namespace audio::pulse
