#include "audio/lighting/LedCommandThread.h"

#include <chrono>

#include "platform/core/Clock.h"

LedCommandThread::LedCommandThread(std::function<void()> command)
    : m_command(std::move(command)), m_thread([this] { Run(); }) {}

LedCommandThread::~LedCommandThread() {
    Stop();
}

void LedCommandThread::Stop() {
    m_bStopping = true;
    m_event.set();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void LedCommandThread::Run() {
    for (;;) {
        m_event.wait();
        if (m_bStopping) {
            return;
        }
        core::systemClock().sleep(std::chrono::milliseconds(kDelayMs));
        if (m_bStopping) {
            return;
        }
        m_command();
    }
}
