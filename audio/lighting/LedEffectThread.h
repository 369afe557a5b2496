#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "audio/lighting/LedLink.h"
#include "audio/settings/AudioState.h"
#include "platform/core/AutoResetEvent.h"
#include "platform/core/Clock.h"

// The lighting effect thread: woken by its event, it waits 100 ms, sends the
// palette when it is still due, then the effect mode last chosen. It keeps
// serving signals after the headset was removed and ends with the program.
// The window thread publishes the speeds and colours to it (with each signal
// and when it changes them meanwhile), so the two threads share no more of
// AudioState than the fields LedLink guards.
class LedEffectThread {
public:
    static constexpr std::chrono::milliseconds kDelay{100};

    explicit LedEffectThread(LedLink& link) : m_link(link) {}
    ~LedEffectThread();
    LedEffectThread(const LedEffectThread&) = delete;
    LedEffectThread& operator=(const LedEffectThread&) = delete;

    // Makes the event and the thread, once per program run; opens the handle.
    void Start();
    bool Started() const { return m_thread.joinable(); }
    // The thread's handle: open from the start until the headset is removed.
    bool HandleOpen() const { return m_bHandleOpen; }
    void CloseHandle() { m_bHandleOpen = false; }
    // Publishes the state and wakes the thread; nothing before it was
    // started. Window thread only.
    void Signal(const AudioState& state);
    // The speeds and palette as they stand now, for the next wake. Window thread only.
    void Publish(const AudioState& state);
    // Wakes the thread with what was published last; from any thread, once started.
    void Wake();
    // Colour 1 to 7 of the palette published last.
    int PublishedColour(int index);

private:
    struct Values {
        std::array<int, kLedPaletteColors> m_palette{};
        int m_iBreatheSpeed = 1;
        int m_iRainbowSpeed = 1;
        int m_iMultiBreatheSpeed = 1;
    };

    void Run(std::stop_token stop);
    void Serve();
    void SendPaletteIfDue(const Values& values);

    LedLink& m_link;
    core::AutoResetEvent m_event;
    // Guarded by the link's lock: what the window thread published, and the
    // moment of the last signal not yet taken by the thread.
    Values m_published;
    std::unique_ptr<core::ClockAlarm> m_pendingAlarm;
    bool m_bHandleOpen = false;
    std::jthread m_thread;
};
