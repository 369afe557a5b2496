#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace audio {

// A capture device as the system lists its recording hardware: the name it
// shows and the device-interface path of the hardware behind it
// ("\\?\USB#VID_0C76&PID_161F&MI_00#...").
struct CaptureDevice {
    std::string displayName;
    std::string interfacePath;
};

struct VolumeSteps {
    unsigned current = 0;
    unsigned count = 0;
};

// An active capture endpoint of the audio system and the controls the panel
// uses on it. Every call may fail (nullopt or false), for instance once the
// device has gone.
class CaptureEndpoint {
public:
    virtual ~CaptureEndpoint() = default;

    virtual std::string friendlyName() const = 0;
    virtual std::optional<VolumeSteps> volumeSteps() = 0;
    virtual bool setMasterVolumeScalar(float level) = 0;  // 0.0 .. 1.0
    virtual std::optional<bool> mute() = 0;
    virtual bool setMute(bool on) = 0;
    // nullopt when no part of the endpoint has an automatic gain control.
    virtual std::optional<bool> automaticGain() = 0;
    virtual bool setAutomaticGain(bool on) = 0;
};

struct PcmFormat {
    unsigned sampleRate = 8000;
    unsigned bitsPerSample = 8;  // 8: unsigned, 128 is silence; 16: signed little-endian
    unsigned channels = 1;
};
using RecordingFormat = PcmFormat;

// Samples taken from a recording device as they arrive. Callers read it from
// the window thread, so it never waits.
class Recording {
public:
    virtual ~Recording() = default;
    // Copies up to samples.size() bytes of what has been captured and not yet
    // read; 0 when nothing is waiting.
    virtual std::size_t read(std::span<std::uint8_t> samples) = 0;
    // The device or the sound server went away: nothing more will arrive.
    virtual bool ended() const { return false; }
    // Told, on a thread of the audio system's own, whenever samples arrive
    // and when the recording ends, so that the reader can be woken by the
    // samples instead of waking on a timer to look; it must post from there.
    // Never told once the recording is destroyed. False when this recording
    // cannot tell: the reader polls then.
    virtual bool setArrivalListener(std::function<void()> listener) {
        (void)listener;
        return false;
    }
};

// Samples played on the default output device. Writes are queued, never waited on.
class Playback {
public:
    virtual ~Playback() = default;
    // Queues the samples; the count taken (fewer when the queue is full).
    virtual std::size_t write(std::span<const std::uint8_t> samples) = 0;
    virtual bool ended() const { return false; }
    // Bytes taken and not yet handed to the device.
    virtual std::size_t pending() const { return 0; }
};

class AudioSystem {
public:
    virtual ~AudioSystem() = default;

    virtual std::vector<CaptureDevice> captureDevices() = 0;
    // nullopt when the walk over the endpoints fails.
    virtual std::optional<std::vector<std::shared_ptr<CaptureEndpoint>>> activeCaptureEndpoints() = 0;
    // nullptr when there is no default recording device or the format is refused.
    virtual std::unique_ptr<Recording> openDefaultRecording(const RecordingFormat& format) = 0;
    // nullptr when there is no default output device or the format is refused.
    virtual std::unique_ptr<Playback> openDefaultPlayback(const PcmFormat& format) = 0;

    // "Listen to this device": the capture device with these USB ids heard on
    // the default output. False when no such device is there or the switch fails.
    virtual bool setListenToDevice(std::uint16_t vendorId, std::uint16_t productId, bool on) = 0;
    // nullopt when no capture device has these ids.
    virtual std::optional<bool> listenToDevice(std::uint16_t vendorId, std::uint16_t productId) = 0;

    // Takes away what "listen to this device" of an earlier run of the
    // program left switched on (a run that was killed).
    virtual void removeStrayListening() {}

    // Told when a capture device appears or goes, the default one changes,
    // or the audio system is lost or back. It may be called on a thread of
    // the audio system's own: post from it.
    virtual void setCaptureDevicesListener(std::function<void()> listener) { (void)listener; }

    // The audio system missed its time limit and has not answered since:
    // every call fails at once until it does.
    virtual bool silent() { return false; }
};

// The audio system the programs use. The default one is the sound server's
// (PulseAudio, or PipeWire's PulseAudio server), which lists nothing while no
// server is reachable and connects once one is; SONVAIR_AUDIO=none gives a
// system without sound instead. Tests and the demo without a server install
// the simulated one. The installed system must outlive its use.
AudioSystem& system();
void installSystem(AudioSystem* system);  // nullptr restores the default

}  // namespace audio
