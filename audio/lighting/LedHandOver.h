#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>

#include "audio/lighting/LedEffectThread.h"
#include "audio/lighting/LedLink.h"
#include "platform/core/Clock.h"

// The palette's first trip to the lighting chip after the step count: 20 ms
// later the effect thread is woken, 10 ms after that the palette is taken
// (unless the thread took it first) and its seven colours go out, each 20 ms
// after the one before and followed by 10 ms. The chip wants those pauses, the
// window does not: they run on a thread of their own, so the window paints
// and answers meanwhile. The colours are the palette as published at each
// send, so a swatch changed during the hand-over is not overwritten.
class LedHandOver {
public:
    static constexpr std::chrono::milliseconds kWakeAfterSteps{20};
    static constexpr std::chrono::milliseconds kTakeAfterWake{10};
    static constexpr std::chrono::milliseconds kBeforeColour{20};
    static constexpr std::chrono::milliseconds kAfterColour{10};
    // From the step count to the pause after the last colour.
    static constexpr std::chrono::milliseconds kLength =
        kWakeAfterSteps + kTakeAfterWake +
        static_cast<int>(kLedPaletteColors) * (kBeforeColour + kAfterColour);

    LedHandOver(LedLink& link, LedEffectThread& thread) : m_link(link), m_thread(thread) {}
    ~LedHandOver() { Stop(); }
    LedHandOver(const LedHandOver&) = delete;
    LedHandOver& operator=(const LedHandOver&) = delete;

    // Right after the step count was sent. Window thread; once per program run.
    void Start();
    // The colours not sent yet are dropped (the lighting goes off, the program ends).
    void Stop();
    // A choice of the page is about to send: the colours not sent yet are
    // dropped, and the effect thread is no longer asked for them either, so
    // nothing of the palette reaches the chip after the choice's own calls.
    void End();
    bool Started() const { return m_worker.joinable(); }

private:
    void Run(std::stop_token stop);
    void SendPalette(std::stop_token stop);
    // Ends the current step, waits `pause`, and makes the next step's moment
    // the current one. False when stopped.
    bool Pause(std::stop_token stop, core::Duration pause);

    LedLink& m_link;
    LedEffectThread& m_thread;
    // The alarm of the step running and its turn: on a virtual clock the step
    // lands at its moment, between the other threads' own steps.
    std::unique_ptr<core::ClockAlarm> m_alarm;
    std::optional<core::ClockTurn> m_turn;
    std::jthread m_worker;
};
