/*
 * Applies a loaded language table to the main form's labels, its tray menu and the about form.
 * Each caption record shows or hides its control and sets the control's text, normal or selected
 * colour, font and bounds, with the table's global font as fallback. ApplyCaptions and ShowPage
 * pair index i of CaptionKeys() with index i of m_table.Captions(), so LoadLanguage must run
 * first. ApplyCaptions picks the selected colour from the selectedWhen table and the
 * PanelLookState. It then fills the device, preset and level labels, lays out the page tab strip
 * again and renames the tray items. ShowPage then limits the visible labels to the current page.
 */
#include "audio/mainform/PanelLanguage.h"

#include <cmath>
#include <functional>
#include <map>

#include "audio/settings/PictureNameKeys.h"
#include "audio/settings/ProfileStrings.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TBevel.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMenuItem.h"

namespace {

using Selected = std::function<bool(const PanelLookState&)>;

// Captions shown in their selected colour while the window is in that state.
const std::map<std::string_view, Selected>& selectedWhen() {
    // Built on first use and kept from then on. Keys are caption keys, not control names, and a
    // key missing from the map is never selected.
    static const std::map<std::string_view, Selected> kSelected = {
        {"LabelPageEQ", [](const PanelLookState& s) { return s.m_iCurrentPage == PageEQ; }},
        {"LabelPageEffect", [](const PanelLookState& s) { return s.m_iCurrentPage == PageEffect; }},
        {"LabelPageMic", [](const PanelLookState& s) { return s.m_iCurrentPage == PageMic; }},
        {"LabelPageVirtual7ch1", [](const PanelLookState& s) { return s.m_iCurrentPage == PageVirtual7ch1; }},
        {"LabelPage3D", [](const PanelLookState& s) { return s.m_iCurrentPage == Page3D; }},
        {"LabelPageLED", [](const PanelLookState& s) { return s.m_iCurrentPage == PageLED; }},
        {"LabelPageENC", [](const PanelLookState& s) { return s.m_iCurrentPage == PageENC; }},
        {"LabelPageVMEffect", [](const PanelLookState& s) { return s.m_iCurrentPage == PageVMEffect; }},
        {"LabelEQS1", [](const PanelLookState& s) { return s.m_iCurrentPreset == 1; }},
        {"LabelEQS2", [](const PanelLookState& s) { return s.m_iCurrentPreset == 2; }},
        {"LabelEQS3", [](const PanelLookState& s) { return s.m_iCurrentPreset == 3; }},
        {"LabelEQS4", [](const PanelLookState& s) { return s.m_iCurrentPreset == 4; }},
        {"LabelEQEnable", [](const PanelLookState& s) { return s.m_bEQOn; }},
        {"LableEQ3DEnable", [](const PanelLookState& s) { return s.m_b3DOn; }},
        {"Label3DEnable", [](const PanelLookState& s) { return s.m_b3DOn; }},
        {"Label3DFBM", [](const PanelLookState& s) { return s.m_bFBMOn; }},
        {"Label7ch1Enable", [](const PanelLookState& s) { return s.m_b7ch1On; }},
        {"LabelEffectNothing", [](const PanelLookState& s) { return s.m_iEffect == 1; }},
        {"LabelEffectTheater", [](const PanelLookState& s) { return s.m_iEffect == 2; }},
        {"LabelEffectBathroom", [](const PanelLookState& s) { return s.m_iEffect == 3; }},
        {"LabelEffectLivingroom", [](const PanelLookState& s) { return s.m_iEffect == 4; }},
        {"LabelEffectStoneGallery", [](const PanelLookState& s) { return s.m_iEffect == 5; }},
        {"LabelMicBoost", [](const PanelLookState& s) { return s.m_bMicBoost; }},
        {"LabelMicMute", [](const PanelLookState& s) { return s.m_bMicMute; }},
        {"LabelMicMonitor", [](const PanelLookState& s) { return s.m_bMicMonitor; }},
        {"LabelVirtualClockwise", [](const PanelLookState& s) { return s.m_bClockwise; }},
        {"LabelVirtualCounterclockwise", [](const PanelLookState& s) { return s.m_bCounterclockwise; }},
        {"LabelVirtualEnlarge", [](const PanelLookState& s) { return s.m_bEnlarge; }},
        {"LabelVirtualNarrow", [](const PanelLookState& s) { return s.m_bNarrow; }},
        // The noise-cancellation and voice-effect labels follow their buttons.
        {"ENCFunctionLabel", [](const PanelLookState& s) { return s.m_bENCOn; }},
        {"VMFunctionLabel", [](const PanelLookState& s) { return s.m_bVMOn; }},
        {"VMEffectNoneLabel", [](const PanelLookState& s) { return s.m_iVMEffect == 0; }},
        {"VMEffect1Label", [](const PanelLookState& s) { return s.m_iVMEffect == 1; }},
        {"VMEffect2Label", [](const PanelLookState& s) { return s.m_iVMEffect == 2; }},
        {"VMEffect3Label", [](const PanelLookState& s) { return s.m_iVMEffect == 3; }},
        {"VMEffect4Label", [](const PanelLookState& s) { return s.m_iVMEffect == 4; }},
    };
    return kSelected;
}

// A tray menu item: the caption key to read, the menu component to rename, and the text used when
// the language leaves that caption empty.
struct TrayCaption {
    const char* key;
    const char* menu;
    const char* whenEmpty;
};
constexpr TrayCaption kTrayCaptions[] = {{"LabelLanguage", "LanguageMenu", "Language"},
                                         {"LabelSkin", "SkinMenu", "Skin"},
                                         {"LabelClose", "CloseMenu", "Close"},
                                         {"LabelPlugin", "ModeMenu", "Plugin"}};

}  // namespace

// Returns fixed factors for 96, 120 and 144 ppi. Any other positive value scales by 96/ppi, so 192
// gives 0.5, and zero or a negative value keeps 1.0.
double FontSizeFactor(int pixelsPerInch) {
    switch (pixelsPerInch) {
        case 96:
            return 1.0;
        case 120:
            return 0.8;
        case 144:
            return 0.6664;
        default:
            return pixelsPerInch > 0 ? 96.0 / pixelsPerInch : 1.0;
    }
}

void ApplyCaption(const CaptionSetting& caption, forms::TControl& control, CaptionState state,
                  const GlobalFont& global, int pixelsPerInch) {
    // A record without text hides the control and leaves its font and bounds untouched.
    if (!caption.HasText()) {
        control.Hide();
        return;
    }
    control.Show();
    // Starts from the control's current font, so fields that neither the record nor the global
    // font sets keep their values.
    forms::TFont font = control.Font();
    // The record's own colour wins when its flag is set. Otherwise a nonzero global colour is
    // used; a global value of 0 leaves the font colour as it was.
    if (state == CaptionState::normal && (caption.m_bColorUp || global.m_iColorUp != 0)) {
        font.Color = static_cast<forms::TColor>(caption.m_bColorUp ? caption.m_iColorUp : global.m_iColorUp);
    } else if (state == CaptionState::selected && (caption.m_bColorDown || global.m_iColorDown != 0)) {
        font.Color =
            static_cast<forms::TColor>(caption.m_bColorDown ? caption.m_iColorDown : global.m_iColorDown);
    }
    // An empty global font name means no global font is set.
    if (caption.m_bFont || !global.m_strFont.empty()) {
        font.Name = caption.m_bFont ? caption.m_strFont : global.m_strFont;
    }
    // A global size of -1 means no global size is set.
    if (caption.m_bFontSize || global.m_iFontSize != -1) {
        // Example: 9 points at 120 ppi gives 9*0.8 = 7.2, which becomes 7. At 96 ppi the size is
        // unchanged.
        int points = caption.m_bFontSize ? caption.m_iFontSize : global.m_iFontSize;
        // Halves go to the even neighbour, as the current rounding mode does.
        font.Size = static_cast<int>(std::nearbyint(points * FontSizeFactor(pixelsPerInch)));
    }
    control.SetCaptionAndFont(caption.m_strText, font);
    // Each bound comes from the record only when its flag is set; otherwise the control's current
    // value is kept.
    control.SetBounds(caption.m_bLeft ? caption.m_iLeft : control.Left(),
                      caption.m_bTop ? caption.m_iTop : control.Top(),
                      caption.m_bWidth ? caption.m_iWidth : control.Width(),
                      caption.m_bHeight ? caption.m_iHeight : control.Height());
}

void PanelLanguage::LoadLanguage(const std::string& path, int oldVersion) {
    // The table reads its caption records itself. The picture names are read separately below from
    // the same file.
    m_table.Load(path, oldVersion);
    // Cleared so that names from the previous language do not survive a switch.
    m_pictureNames.clear();
    // Read once for all the names, not once per name.
    const profile::ProfileReader file(path);
    for (std::string_view key : PictureNameKeys()) {
        std::string name;
        ReadIniString(file, kPictureNamesSection, key, name);
        // An empty entry is not stored, so it acts the same as no entry.
        if (!name.empty()) {
            m_pictureNames.emplace(key, std::move(name));
        }
    }
}

void PanelLanguage::ApplyCaptions(const PanelLookState& state) {
    // Requires Captions() to hold one record per key, in the same order as CaptionKeys().
    std::span<const CaptionKey> keys = CaptionKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        applyTo(keys[i], m_table.Captions()[i], state);
    }
    // Handled apart because applyTo and ShowPage both skip DeviceActiveLabel; its caption key
    // depends on the device state.
    applyDeviceCaption(state);
    if (auto* sx = m_form.Find<forms::TControl>("SXLabel")) {
        // The preset label shows the caption of that preset's own label record. For example,
        // preset 3 reads "LabelEQS3".
        sx->SetCaption(m_table.Caption("LabelEQS" + std::to_string(state.m_iCurrentPreset)).m_strText);
    }
    if (auto* mic = m_form.Find<forms::TControl>("MicValueLabel")) {
        mic->SetCaption(std::to_string(state.m_iMicLevel));
    }
    if (auto* enc = m_form.Find<forms::TControl>("ENCValueLabel")) {
        enc->SetCaption(std::to_string(state.m_iENCLevel));
    }
    // Runs after every caption has been set, so the tab positions use the labels' current widths.
    layOutTabStrip();
    applyTrayCaptions();
}

void PanelLanguage::ShowPage(int page) {
    std::span<const CaptionKey> keys = CaptionKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const CaptionSetting& caption = m_table.Captions()[i];
        // Keys without a label are skipped. DeviceActiveLabel is skipped too, so its visibility is
        // left to applyDeviceCaption.
        auto* control = keys[i].m_strLabel.empty() || keys[i].m_strLabel == "DeviceActiveLabel"
                            ? nullptr
                            : m_form.Find<forms::TControl>(std::string(keys[i].m_strLabel));
        if (control != nullptr) {
            // Example: a record on page 3 is visible only while page 3 is shown, a PageAlways
            // record is visible on every page, and a record without text is hidden on all pages.
            control->SetVisible(caption.HasText() &&
                                (caption.m_iPage == PageAlways || caption.m_iPage == page));
        }
    }
}

void PanelLanguage::applyTo(const CaptionKey& key, const CaptionSetting& caption,
                            const PanelLookState& state) {
    if (key.m_strLabel.empty() || key.m_strLabel == "DeviceActiveLabel") {
        return;
    }
    auto* control = m_form.Find<forms::TControl>(std::string(key.m_strLabel));
    if (control == nullptr) {
        return;
    }
    // The screen's pixels per inch are read on every call, so sizes follow the screen at the time
    // the captions are applied.
    ApplyCaption(caption, *control,
                 isSelected(key.m_strKey, state) ? CaptionState::selected : CaptionState::normal,
                 m_table.Global(), forms::Screen->PixelsPerInch());
}

bool PanelLanguage::isSelected(std::string_view key, const PanelLookState& state) const {
    auto found = selectedWhen().find(key);
    // The map is looked up by caption key, and the stored function decides from the panel state.
    return found != selectedWhen().end() && found->second(state);
}

void PanelLanguage::applyDeviceCaption(const PanelLookState& state) {
    auto* control = m_form.Find<forms::TControl>("DeviceActiveLabel");
    // An active device wins over the pending driver message, so that message can show only while
    // the device is inactive.
    const char* key = state.m_bDeviceActive ? "LabelActive"
                      : m_bUnDriverPending  ? "LabelUnDriver"
                                            : "LabelUnactive";
    // Cleared on every call, even when the device is active, so one ShowUnDriverOnce produces the
    // driver message at most once.
    m_bUnDriverPending = false;
    if (control != nullptr) {
        ApplyCaption(m_table.Caption(key), *control, CaptionState::normal, m_table.Global(),
                     forms::Screen->PixelsPerInch());
    }
}

// With separators shown, the tabs follow one another from the left.
void PanelLanguage::layOutTabStrip() {
    auto* firstBevel = m_form.Find<forms::TControl>("Bevel2");
    auto* firstTab = m_form.Find<forms::TControl>("PageEQLabel");
    // Nothing moves when the first separator is hidden or the first tab is missing; the strip then
    // keeps the positions it already has.
    if (firstBevel == nullptr || !firstBevel->Visible() || firstTab == nullptr) {
        return;
    }
    auto* lastBevel = m_form.Find<forms::TControl>("Bevel7");
    // A visible Bevel7 selects the long strip, which puts the ENC and VMEffect tabs before the LED
    // tab.
    const bool longStrip = lastBevel != nullptr && lastBevel->Visible();
    // Each entry pairs a control with the gap placed before it. Separators sit flush, most tabs
    // sit 5 past the previous control, and the ENC tab sits 10 past it.
    std::vector<std::pair<const char*, int>> strip = {
        {"PageEQLabel", 0},  {"Bevel2", 0}, {"PageEffectLabel", 5},     {"Bevel3", 0},
        {"PageMicLabel", 5}, {"Bevel4", 0}, {"PageVirtual7p1Label", 5}, {"Bevel5", 0}};
    if (longStrip) {
        strip.insert(strip.end(), {{"PageENCLabel", 10},
                                   {"Bevel6", 0},
                                   {"PageVMEffectLabel", 5},
                                   {"Bevel7", 0},
                                   {"PageLEDLabel", 5}});
    } else {
        strip.push_back({"PageLEDLabel", 5});
    }
    // The first tab stays where it is and anchors the row: its top is used for the separators and
    // its right edge is the starting point.
    const int top = firstTab->Top();
    int right = firstTab->Left() + firstTab->Width();
    // Starts at 1 because entry 0 is the anchor. A missing control is skipped, and the next
    // control follows the last one placed.
    for (std::size_t i = 1; i < strip.size(); ++i) {
        auto* control = m_form.Find<forms::TControl>(strip[i].first);
        if (control == nullptr) {
            continue;
        }
        // Separators are given both left and top. Tabs only change their left edge and keep their
        // own top.
        if (dynamic_cast<forms::TBevel*>(control) != nullptr) {
            control->SetBounds(right, top, control->Width(), control->Height());
        } else {
            control->SetLeft(right + strip[i].second);
        }
        // Example: an anchor at left 10 with width 40 puts Bevel2 at 50. If Bevel2 is 2 wide,
        // PageEffectLabel goes to 52+5 = 57.
        right = control->Left() + control->Width();
    }
}

void PanelLanguage::applyTrayCaptions() {
    for (const TrayCaption& tray : kTrayCaptions) {
        if (auto* menu = m_form.Find<forms::TMenuItem>(tray.menu)) {
            const std::string& text = m_table.Caption(tray.key).m_strText;
            // A caption left empty by the language gets the fixed text from kTrayCaptions, so the
            // item is never blank.
            menu->SetCaption(text.empty() ? tray.whenEmpty : text);
        }
    }
}

void PanelLanguage::ApplyAboutCaptions(forms::TForm& about) const {
    // The about window's title comes from the LabelMenu3 record, and the pixels per inch are read
    // once for both labels.
    about.SetCaption(m_table.Caption("LabelMenu3").m_strText);
    const int ppi = forms::Screen->PixelsPerInch();
    if (auto* label = about.Find<forms::TControl>("AboutLabel")) {
        ApplyCaption(m_table.Caption("LabelAbout"), *label, CaptionState::normal, m_table.Global(), ppi);
    }
    if (auto* label = about.Find<forms::TControl>("WebLabel")) {
        ApplyCaption(m_table.Caption("LabelWeb"), *label, CaptionState::normal, m_table.Global(), ppi);
    }
}
