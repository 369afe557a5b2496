/*
 * Keeps the room effect, 1 Nothing to 5 StoneGallery, in AudioState and sends it through the
 * driver path the callback returns; Select shows a choice first and restores the previous one when
 * the driver refuses it.
 */
#include "audio/mainform/EffectPage.h"

#include "audio/device/DriverControls.h"

namespace {

constexpr int kNothing = 1;
constexpr int kProcessingOn = 1;

}  // namespace

EffectPage::EffectPage(AudioState& state, std::function<std::string()> driverPath)
    : m_state(state), m_driverPath(std::move(driverPath)) {}

bool EffectPage::ImageMouseDown(int tag) {
    if (tag < TagEffectNothing || tag > TagEffectStoneGallery) {
        return false;
    }
    // Tag 16 becomes effect 1, tag 20 effect 5.
    Select(tag - TagEffectNothing + 1);
    return true;
}

void EffectPage::Select(int effect) {
    const int was = m_state.m_iCurrentEffect;
    m_state.m_iCurrentEffect = effect;
    if (lookChanged) {
        lookChanged();
    }
    if (!Sent()) {
        m_state.m_iCurrentEffect = was;
        if (lookChanged) {
            lookChanged();
        }
    }
}

void EffectPage::Send() {
    Sent();
}

// False only when the driver refused the effect; without the driver's
// control (no headset) the page keeps the choice for the next one.
bool EffectPage::Sent() {
    const std::string path = m_driverPath();
    // The driver counts from 0: StoneGallery, effect 5, goes as 4.
    if (driverctl::SelectRoomEffect(path, static_cast<std::uint32_t>(m_state.m_iCurrentEffect - 1)) ==
        driverctl::kControlFailed) {
        return false;
    }
    driverctl::EffectProcessing(path, kProcessingOn);
    return true;
}

void EffectPage::DeviceRemoved() {
    m_state.m_iCurrentEffect = kNothing;
}

void EffectPage::Close() {
    const std::string path = m_driverPath();
    // Index 0 is Nothing, the effect kNothing stands for.
    driverctl::SelectRoomEffect(path, 0);
    driverctl::EffectProcessing(path, kProcessingOn);
}
