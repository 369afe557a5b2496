#include "sim/headset/PublishedMicrophone.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/RuntimeFolder.h"
#include "platform/core/TerminationSignals.h"

namespace sim {

namespace {

constexpr unsigned kRate = 8000;
constexpr auto kBlockTime = std::chrono::milliseconds(50);
constexpr std::size_t kBlockBytes = kRate / 20;
constexpr const char* kNamePrefix = "source_name=sonvair_emulated_";

// The process that published a source, from the name's last part.
std::optional<pid_t> publisherOf(const std::string& argument) {
    const std::size_t start = argument.find(kNamePrefix);
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t end = argument.find(' ', start);
    const std::string name =
        argument.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::size_t separator = name.rfind('_');
    char* stop = nullptr;
    const long pid = std::strtol(name.c_str() + separator + 1, &stop, 10);
    return *stop == '\0' && pid > 0 ? std::optional(static_cast<pid_t>(pid)) : std::nullopt;
}

// A server that went away leaves the pipe without a reader: the write fails
// with EPIPE, and the signal it raises is kept to this thread and taken back
// instead of ending the program.
void writeIgnoringLostReader(int fifo, const std::vector<std::uint8_t>& block) {
    if (::write(fifo, block.data(), block.size()) < 0 && errno == EPIPE) {
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        const timespec now{0, 0};
        ::sigtimedwait(&pipeSignal, nullptr, &now);
    }
}

}  // namespace

PublishedMicrophone::PublishedMicrophone(audio::pulse::PulseAudioSystem& server,
                                         std::shared_ptr<EmulatedHeadset> headset,
                                         const std::string& fifoFolder)
    : server_(server), headset_(std::move(headset)) {
    char name[64];
    removeLeftOvers();
    std::snprintf(name, sizeof name, "sonvair_emulated_%04x_%04x_%d", headset_->model().vendorId,
                  headset_->model().productId, static_cast<int>(::getpid()));
    sourceName_ = name;
    fifoPath_ = fifoFolder + "/" + sourceName_ + ".fifo";
    // A server that crashed left its pipe behind, and a new one will not make it again.
    ::unlink(fifoPath_.c_str());
    module_ = server_.loadModule("module-pipe-source", moduleArgument());
    if (!module_) {
        return;
    }
    // The module made the pipe and holds it open; a writer must come at once,
    // or a PulseAudio reader of the source waits for ever.
    const int fifo = ::open(fifoPath_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fifo < 0) {
        server_.unloadModule(*module_);
        module_.reset();
        return;
    }
    core::startWithoutProgramSignals([this, fifo] { feeder_ = std::thread([this, fifo] { feed(fifo); }); });
    becomeDefault();
}

// PipeWire registers the source's node a moment after the module loaded, and
// a default named before that is not taken: the source is waited for first,
// and the default set again until the server shows it (two seconds at most).
void PublishedMicrophone::becomeDefault() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
    while (!server_.sourcePresent(sourceName_) && std::chrono::steady_clock::now() < until) {
        pause();
    }
    while (server_.setDefaultSource(sourceName_) && server_.defaultSource() != sourceName_ &&
           std::chrono::steady_clock::now() < until) {
        pause();
    }
}

std::unique_ptr<PublishedMicrophone> PublishedMicrophone::onReachableServer(
    std::shared_ptr<EmulatedHeadset> headset) {
    const char* choice = std::getenv("SONVAIR_AUDIO");
    if (choice && (std::strcmp(choice, "sim") == 0 || std::strcmp(choice, "none") == 0)) {
        return nullptr;
    }
    audio::pulse::PulseAudioSystem& server = audio::pulse::sharedPulseAudioSystem();
    if (!server.reachable()) {
        return nullptr;
    }
    const core::RuntimeFolder runtime = core::runtimeFolder();
    if (!runtime) {
        return nullptr;
    }
    auto microphone = std::make_unique<PublishedMicrophone>(server, std::move(headset), runtime.path);
    if (!microphone->published()) {
        return nullptr;
    }
    audio::installSystem(&server);
    return microphone;
}

PublishedMicrophone::~PublishedMicrophone() {
    if (feeder_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        feeder_.join();
    }
    if (module_) {
        server_.unloadModule(*module_);
    }
}

// A panel that was killed could not take its source away; the server keeps
// it, without a writer, for as long as it runs.
void PublishedMicrophone::removeLeftOvers() {
    for (const auto& module : server_.modules().value_or(std::vector<audio::pulse::ModuleRecord>{})) {
        const auto publisher = publisherOf(module.argument);
        if (module.name == "module-pipe-source" && publisher && ::kill(*publisher, 0) != 0 &&
            errno == ESRCH) {
            server_.unloadModule(module.index);
        }
    }
}

// The whole property list is one quoted value, and a name with spaces is
// quoted inside it: PipeWire drops unquoted words silently.
std::string PublishedMicrophone::moduleArgument() const {
    char ids[96];
    std::snprintf(ids, sizeof ids, "device.vendor.id=%04x device.product.id=%04x", headset_->model().vendorId,
                  headset_->model().productId);
    return "source_name=" + sourceName_ + " file=" + fifoPath_ + " format=u8 rate=" + std::to_string(kRate) +
           " channels=1 source_properties=\"" + ids + " device.description='" +
           headset_->model().captureName + "'\"";
}

// The server takes what the pipe holds as it comes, so the pace is ours: a
// block of 50 ms every 50 ms. A full pipe (nobody reading) drops the block.
void PublishedMicrophone::feed(int fifo) {
    std::vector<std::uint8_t> block(kBlockBytes);
    std::uint64_t position = 0;
    auto next = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!wake_.wait_until(lock, next, [this] { return stopping_; })) {
        lock.unlock();
        for (std::uint8_t& sample : block) {
            sample = headset_->captureEndpoint().sample(position++);
        }
        writeIgnoringLostReader(fifo, block);
        next += kBlockTime;
        lock.lock();
    }
    ::close(fifo);
}

}  // namespace sim
