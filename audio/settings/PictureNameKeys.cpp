/*
 * Holds the fixed list of component names used as keys under the accessible-names section of the
 * language table, and hands it out as a span.
 */
#include "audio/settings/PictureNameKeys.h"

namespace {

// The array has static storage, so the span PictureNameKeys returns stays valid for the whole run,
// and its string_views point at string literals.
constexpr std::string_view kKeys[] = {
    "CloseImage",          "MinimizeImage",      "LEDImage",           "LogoImage",
    "D3LAlphaSliderImage", "D3LBetaSliderImage", "D3RAlphaSliderImage", "D3RBetaSliderImage",
    "D3ConnectionImage",   "MicSliderImage",     "ENCSliderImage",     "VirtualCImage",
    "VirtualLImage",       "VirtualRImage",      "VirtualLSImage",     "VirtualRSImage",
    "VirtualLBImage",      "VirtualRBImage",     "VirtualSUBImage",    "VirtualEnableImage",
    "VirtualDisableImage", "BeeImage",           "EffectPicImage",     "EffectPicNonImage",
    "MicPicImage",         "VirtualPicImage",    "MainFormImage",      "MainLeftImage",
    "MainLeftImage1",      "Color01Shape",       "Color02Shape",       "Color03Shape",
    "Color04Shape",        "Color05Shape",       "Color06Shape",       "Color07Shape",
    "Color08Shape",        "Color09Shape",       "Color10Shape",       "ColorSingleShape",
    "ColorBreatheShape",
};

}  // namespace

std::span<const std::string_view> PictureNameKeys() {
    return kKeys;
}
