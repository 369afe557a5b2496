#include "audio/lighting/LedHandOver.h"

#include <utility>

// The first moment is set here, on the window thread, so that no time passes
// unseen between the step count and the count of the first pause.
void LedHandOver::Start() {
    if (m_worker.joinable()) {
        return;
    }
    core::Clock& clock = core::systemClock();
    m_alarm = clock.setAlarm(clock.now() + kWakeAfterSteps);
    m_worker = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void LedHandOver::Stop() {
    if (m_worker.joinable()) {
        m_worker.request_stop();
        m_worker.join();
    }
}

void LedHandOver::End() {
    if (!m_worker.joinable()) {
        return;
    }
    Stop();
    m_link.Guarded([](AudioState& state, LedLinkSettings&) { state.m_bInitMultiColorLED = false; });
}

void LedHandOver::Run(std::stop_token stop) {
    SendPalette(stop);
    m_turn.reset();  // the last step's turn must not hold the clock
    m_alarm.reset();
}

void LedHandOver::SendPalette(std::stop_token stop) {
    if (!Pause(stop, core::Duration::zero())) {
        return;
    }
    m_thread.Wake();
    if (!Pause(stop, kTakeAfterWake)) {
        return;
    }
    const bool taken = m_link.Guarded(
        [](AudioState& state, LedLinkSettings&) { return std::exchange(state.m_bInitMultiColorLED, false); });
    if (!taken) {
        return;
    }
    for (int index = 1; index <= static_cast<int>(kLedPaletteColors); ++index) {
        if (!Pause(stop, index == 1 ? kBeforeColour : kAfterColour + kBeforeColour)) {
            return;
        }
        m_link.SendColour(index, m_thread.PublishedColour(index));
    }
}

// A zero pause waits for the alarm Start set. Otherwise the next alarm is set
// before the running step's turn ends, so the pause counts from the step's end.
bool LedHandOver::Pause(std::stop_token stop, core::Duration pause) {
    if (pause > core::Duration::zero()) {
        core::Clock& clock = core::systemClock();
        std::unique_ptr<core::ClockAlarm> next = clock.setAlarm(clock.now() + pause);
        m_turn.reset();
        m_alarm = std::move(next);
    }
    std::optional<core::ClockTurn> turn = m_alarm->wait(stop);
    if (!turn) {
        return false;
    }
    m_turn.emplace(std::move(*turn));
    return true;
}
