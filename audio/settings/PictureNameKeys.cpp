#include "audio/settings/PictureNameKeys.h"

namespace {

constexpr std::string_view kKeys[] = {
    "CloseImage",          "MinimizeImage",      "LEDImage",           "LogoImage",
    "D3LAlphaSliderImage", "D3LBetaSliderImage", "D3RAlphaSliderImage", "D3RBetaSliderImage",
    "D3ConnectionImage",   "MicSliderImage",     "ENCSliderImage",     "VirtualCImage",
    "VirtualLImage",       "VirtualRImage",      "VirtualLSImage",     "VirtualRSImage",
    "VirtualLBImage",      "VirtualRBImage",     "VirtualSUBImage",    "VirtualEnableImage",
    "VirtualDisableImage", "BeeImage",           "EffectPicImage",     "EffectPicNonImage",
    "MicPicImage",         "VirtualPicImage",    "MainFormImage",      "MainLeftImage",
    "MainLeftImage1",
};

}  // namespace

std::span<const std::string_view> PictureNameKeys() {
    return kKeys;
}
