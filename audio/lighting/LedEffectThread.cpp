/*
 * Runs one worker thread that the window thread wakes through an auto-reset event and a pending
 * clock alarm, handed over under the link's lock. Each wake waits out the alarm, sends the palette
 * if the state still marks it due, then the speed for the current breathe, rainbow or
 * multi-breathe mode. The published values are copied under the lock and the sends follow that
 * copy.
 */
#include "audio/lighting/LedEffectThread.h"

#include <utility>

namespace {

constexpr int kBreathe = 4;
constexpr int kRainbow = 5;
constexpr int kMultiBreathe = 6;
// Paused before and after each colour, so every palette colour adds 20 ms to a send.
constexpr std::chrono::milliseconds kColourPause{10};

void Pause(std::chrono::milliseconds pause) {
    core::systemClock().sleep(pause);
}

}  // namespace

// The panel never tells the thread to stop; the program's end asks it and
// waits for it, so it never outlives the SDK it calls.
LedEffectThread::~LedEffectThread() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_event.set();
        m_thread.join();
    }
}

// Calling again keeps the running thread and only reopens the handle, as after a removal closed
// it.
void LedEffectThread::Start() {
    if (!m_thread.joinable()) {
        m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    }
    m_bHandleOpen = true;
}

void LedEffectThread::Publish(const AudioState& state) {
    Values values{state.m_iLEDColorRGB, state.m_iLEDBreatheSpeed, state.m_iLEDRainbowSpeed,
                  state.m_iLEDMultiBreatheSpeed};
    m_link.Guarded([&](AudioState&, LedLinkSettings&) { m_published = values; });
}

// A signal the thread has not taken yet is replaced: the event wakes it once,
// at the later moment.
void LedEffectThread::Signal(const AudioState& state) {
    if (!m_thread.joinable()) {
        return;
    }
    Publish(state);
    Wake();
}

void LedEffectThread::Wake() {
    if (!m_thread.joinable()) {
        return;
    }
    core::Clock& clock = core::systemClock();
    std::unique_ptr<core::ClockAlarm> alarm = clock.setAlarm(clock.now() + kDelay);
    // The swap leaves the earlier alarm in the local, destroyed on return, so only the latest
    // moment stays pending.
    m_link.Guarded([&](AudioState&, LedLinkSettings&) { std::swap(m_pendingAlarm, alarm); });
    m_event.set();
}

int LedEffectThread::PublishedColour(int index) {
    return m_link.Guarded([&](AudioState&, LedLinkSettings&) {
        // Index 1 reads m_palette[0]; 0 or an index past the palette throws std::out_of_range from
        // at.
        return m_published.m_palette.at(static_cast<std::size_t>(index - 1));
    });
}

void LedEffectThread::Run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        m_event.wait();
        std::unique_ptr<core::ClockAlarm> alarm =
            m_link.Guarded([&](AudioState&, LedLinkSettings&) { return std::exchange(m_pendingAlarm, nullptr); });
        // A wake without an alarm, such as the destructor's set, loops back to check the stop
        // token.
        if (alarm == nullptr || stop.stop_requested()) {
            continue;
        }
        if (auto turn = alarm->wait(stop)) {
            Serve();
        }
    }
}

void LedEffectThread::Serve() {
    const Values values = m_link.Guarded([&](AudioState&, LedLinkSettings&) { return m_published; });
    SendPaletteIfDue(values);
    const int mode = m_link.Guarded([](AudioState& state, LedLinkSettings&) { return state.m_iRGBMode; });
    switch (mode) {
        case kBreathe: m_link.SendMode(kBreathe, values.m_iBreatheSpeed); break;
        case kRainbow: m_link.SendMode(kRainbow, values.m_iRainbowSpeed); break;
        case kMultiBreathe: m_link.SendMode(kMultiBreathe, values.m_iMultiBreatheSpeed); break;
        default: break;  // off and single colour need nothing more
    }
}

void LedEffectThread::SendPaletteIfDue(const Values& values) {
    const bool due = m_link.Guarded([](AudioState& state, LedLinkSettings&) {
        // The flag is read and cleared in one locked step, so each time it is set the palette is
        // sent once.
        return std::exchange(state.m_bInitMultiColorLED, false);
    });
    if (!due) {
        return;
    }
    for (std::size_t i = 0; i < values.m_palette.size(); ++i) {
        Pause(kColourPause);
        m_link.SendColour(static_cast<int>(i + 1), values.m_palette[i]);
        Pause(kColourPause);
    }
}
