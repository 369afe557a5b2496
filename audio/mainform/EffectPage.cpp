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
    Select(tag - TagEffectNothing + 1);
    return true;
}

void EffectPage::Select(int effect) {
    m_state.m_iCurrentEffect = effect;
    if (lookChanged) {
        lookChanged();
    }
    Send();
}

// Driver failures are not shown: the page keeps the new effect.
void EffectPage::Send() {
    const std::string path = m_driverPath();
    driverctl::SelectRoomEffect(path, static_cast<std::uint32_t>(m_state.m_iCurrentEffect - 1));
    driverctl::EffectProcessing(path, kProcessingOn);
}

void EffectPage::DeviceRemoved() {
    m_state.m_iCurrentEffect = kNothing;
}

void EffectPage::Close() {
    const std::string path = m_driverPath();
    driverctl::SelectRoomEffect(path, 0);
    driverctl::EffectProcessing(path, kProcessingOn);
}
