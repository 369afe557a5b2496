#include "platform/audio/pulse/PulseAudioSystem.h"

#include <cstdio>

#include "platform/audio/pulse/PulseCaptureEndpoint.h"
#include "platform/audio/pulse/PulsePlayback.h"
#include "platform/audio/pulse/PulseRecording.h"

namespace audio::pulse {

namespace {

constexpr const char* kLoopback = "module-loopback";

std::vector<SourceRecord> microphones(std::vector<SourceRecord> sources) {
    std::erase_if(sources, [](const SourceRecord& source) { return source.monitor; });
    return sources;
}

// Module arguments are "key=value" words, a value quoted when it holds spaces.
bool argumentNamesSource(const std::string& argument, const std::string& sourceName) {
    for (const std::string& word : {"source=" + sourceName, "source=\"" + sourceName + "\""}) {
        for (std::size_t at = argument.find(word); at != std::string::npos; at = argument.find(word, at + 1)) {
            const bool startsWord = at == 0 || argument[at - 1] == ' ';
            const std::size_t end = at + word.size();
            if (startsWord && (end == argument.size() || argument[end] == ' ')) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::string interfacePathOf(const SourceRecord& source) {
    char prefix[48];
    if (source.vendorId && source.productId) {
        std::snprintf(prefix, sizeof prefix, "\\\\?\\USB#VID_%04X&PID_%04X#", *source.vendorId, *source.productId);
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
        endpoints.push_back(std::make_shared<PulseCaptureEndpoint>(connection_, source.name, source.description));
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
std::optional<std::vector<std::uint32_t>> PulseAudioSystem::loopbacksFrom(const std::string& sourceName) {
    auto modules = listModules(*connection_);
    if (!modules) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> loopbacks;
    for (const ModuleRecord& module : *modules) {
        if (module.name == kLoopback && argumentNamesSource(module.argument, sourceName)) {
            loopbacks.push_back(module.index);
        }
    }
    return loopbacks;
}

bool PulseAudioSystem::setListenToDevice(std::uint16_t vendorId, std::uint16_t productId, bool on) {
    auto source = sourceWithIds(vendorId, productId);
    auto loopbacks = source ? loopbacksFrom(source->name) : std::nullopt;
    if (!loopbacks) {
        return false;
    }
    if (on) {
        // No sink named: the loopback plays on the default sink and follows it.
        return !loopbacks->empty() || loadModule(kLoopback, "source=" + source->name).has_value();
    }
    bool allGone = true;
    for (const std::uint32_t index : *loopbacks) {
        allGone = unloadModule(index) && allGone;
    }
    return allGone;
}

std::optional<bool> PulseAudioSystem::listenToDevice(std::uint16_t vendorId, std::uint16_t productId) {
    auto source = sourceWithIds(vendorId, productId);
    auto loopbacks = source ? loopbacksFrom(source->name) : std::nullopt;
    return loopbacks ? std::optional(!loopbacks->empty()) : std::nullopt;
}

void PulseAudioSystem::setCaptureDevicesListener(std::function<void()> listener) {
    connection_->setSourcesListener(std::move(listener));
    // Events come only over a connection: make one now where a server answers.
    connection_->ensureConnected();
}

std::optional<std::vector<ModuleRecord>> PulseAudioSystem::modules() {
    return listModules(*connection_);
}

std::optional<std::uint32_t> PulseAudioSystem::loadModule(const std::string& name, const std::string& argument) {
    return pulse::loadModule(*connection_, name, argument);
}

bool PulseAudioSystem::unloadModule(std::uint32_t index) {
    return pulse::unloadModule(*connection_, index);
}

bool PulseAudioSystem::setDefaultSource(const std::string& sourceName) {
    return pulse::setDefaultSource(*connection_, sourceName);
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
