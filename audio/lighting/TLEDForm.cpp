/*
 * Drives the lighting chip from a modal dialog through LedFormCalls, always with a copy of the
 * target taken under the lock. Showing the form creates a command thread that runs SendCurrentMode
 * each time it is signalled. Closing the form finishes that thread and drops it. Window-thread
 * handlers change the current mode, the effect speeds and the target under m_lock, and the command
 * thread reads them under it too. A mode the headset refuses is undone through KeepMode, which
 * puts the form back on the mode it had.
 */
#include "audio/lighting/TLEDForm.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/DebugOutput.h"
#include "platform/core/Path.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TColorDialog.h"
#include "platform/forms/TRadioButton.h"
#include "platform/forms/TShape.h"
#include "platform/forms/TTrackBar.h"

namespace {

// Used at pen width 2 for the selected palette swatch.
constexpr forms::TColor kSelectionPen = 0xF0CAA6;
constexpr int kTrackBarOffset = 96;    // right of the radio button's left edge
constexpr int kColourShapeOffset = 360;
constexpr int kDeviceId = 58;

// Indexed from kFirstEffect, so mode 3 is "Blinking" and mode 7 is "SingleRandom". The control
// names are built from these words.
const char* const kEffectNames[] = {"Blinking", "Breathe", "Rainbow", "MultiBreathe", "SingleRandom"};

std::string EffectName(int mode) {
    // Only modes kFirstEffect to kLastEffect may be passed. Example: mode 5 gives index 2,
    // "Rainbow".
    return kEffectNames[mode - TLEDForm::kFirstEffect];
}

int tagOf(forms::TObject* sender) {
    auto* component = dynamic_cast<forms::TComponent*>(sender);
    // A sender that is not a component gives tag 0.
    return component != nullptr ? component->Tag() : 0;
}

}  // namespace

TLEDForm::TLEDForm(const std::string& programFolder, AudioSdk& sdk) : m_calls(sdk) {
    LoadRequiredLayout(core::joinPath(programFolder, "forms/LEDForm.form"));
    // Every effect starts at speed 1, and Describe prints these values until a bar moves.
    m_speeds.fill(1);
    WireEvents();
    NameControls();
}

TLEDForm::~TLEDForm() {
    // The thread, whose work calls back into this form, is destroyed before the form releases its
    // controls.
    m_thread.reset();
    Release();
}

// For a screen reader: each bar and colour is named by the mode it belongs
// to, the swatches by their number, in the form's own words.
void TLEDForm::NameControls() {
    // Each effect's bar is labelled by that effect's radio button.
    for (int mode = kFirstEffect; mode <= kLastEffect; ++mode) {
        if (auto* bar = Find<forms::TTrackBar>("TrackBar" + EffectName(mode))) {
            bar->SetLabelledBy(RadioOfMode(mode));
        }
    }
    if (auto* bar = Find<forms::TTrackBar>("TrackBarBrightness")) {
        bar->SetLabelledBy(Find<forms::TControl>("BrightnessGroupBox"));
    }
    for (const auto& [shape, radio] : {std::pair{"ShapeSingleColor", "RadioButtonOn"},
                                       std::pair{"ShapeBlinkingColor", "RadioButtonBlinking"},
                                       std::pair{"ShapeBreatheColor", "RadioButtonBreathe"}}) {
        if (auto* control = Find<forms::TControl>(shape)) {
            control->SetLabelledBy(Find<forms::TControl>(radio));
        }
    }
    // Palette swatches are found by the names Shape1 to Shape7.
    for (int slot = 1; slot <= 7; ++slot) {
        if (auto* swatch = Swatch(slot)) {
            swatch->SetAccessibleName("Colour " + std::to_string(slot));
        }
    }
}

void TLEDForm::WireEvents() {
    OnShow = [this](forms::TForm* sender) { FormShow(sender); };
    OnClose = [this](forms::TObject* sender, forms::TCloseAction& action) { FormClose(sender, action); };
    for (int slot = 1; slot <= 7; ++slot) {
        if (auto* swatch = Swatch(slot)) {
            swatch->OnClick = [this](forms::TObject* sender) { ShapeClick(sender); };
        }
    }
    for (const char* name : {"ShapeSingleColor", "ShapeBlinkingColor", "ShapeBreatheColor"}) {
        if (auto* shape = Find<forms::TShape>(name)) {
            shape->OnClick = [this](forms::TObject* sender) { ModeShapeClick(sender); };
        }
    }
    for (int mode = kFirstEffect; mode <= kLastEffect; ++mode) {
        if (auto* radio = RadioOfMode(mode)) {
            radio->OnClick = [this](forms::TObject* sender) { EffectRadioClick(sender); };
        }
        if (auto* bar = Find<forms::TTrackBar>("TrackBar" + EffectName(mode))) {
            bar->OnChange = [this](forms::TObject* sender) { EffectTrackBarChange(sender); };
        }
    }
    // Wires any named control to a member handler and skips names the layout lacks.
    auto onClick = [this](const char* name, void (TLEDForm::*handler)(forms::TObject*)) {
        if (auto* control = Find<forms::TControl>(name)) {
            control->OnClick = [this, handler](forms::TObject* sender) { (this->*handler)(sender); };
        }
    };
    onClick("RadioButtonOn", &TLEDForm::RadioButtonOnClick);
    onClick("RadioButtonOff", &TLEDForm::RadioButtonOffClick);
    onClick("ButtonSetColor", &TLEDForm::ButtonSetColorClick);
    onClick("ButtonClose", &TLEDForm::ButtonCloseClick);
    // All five share one handler, which reads every radio button again.
    for (const char* name : {"RadioButtonAllLED", "RadioButtonLED1", "RadioButtonLED2", "RadioButtonMaster",
                             "RadioButtonSlave"}) {
        onClick(name, &TLEDForm::LedNumberClick);
    }
    if (auto* brightness = Find<forms::TTrackBar>("TrackBarBrightness")) {
        brightness->OnChange = [this](forms::TObject* sender) { TrackBarBrightnessChange(sender); };
    }
}

// Each showing starts over: the current mode is off, slot 1 is selected and the brightness is read
// from the bar.
void TLEDForm::FormShow(forms::TForm*) {
    m_bShown = true;
    {
        std::lock_guard lock(m_lock);
        m_target.deviceId = kDeviceId;
        m_iCurrentMode = kModeOff;
    }
    m_iColorSlot = 1;
    if (auto* first = Swatch(1)) {
        first->SetPen({kSelectionPen, 2});
    }
    // The thread's event exists before the thread, so no signal is lost.
    if (auto* bar = Find<forms::TTrackBar>("TrackBarBrightness")) {
        m_iBrightness = bar->Position();
    }
    // A new thread is made on each showing. FormClose drops it.
    m_thread = std::make_unique<LedCommandThread>([this] { SendCurrentMode(); });
    m_calls.Steps(Target());
    PlaceModeControls();
}

// Each effect's track bar and each mode's colour on the row of its radio button.
void TLEDForm::PlaceModeControls() {
    // Moves a control onto its radio button's row at the given distance from the button's left
    // edge and keeps the control's size. Nothing happens when either one is missing.
    auto place = [this](forms::TControl* control, int mode, int offset) {
        forms::TRadioButton* radio = RadioOfMode(mode);
        if (control != nullptr && radio != nullptr) {
            control->SetBounds(radio->Left() + offset, radio->Top(), control->Width(), control->Height());
        }
    };
    for (int mode = kFirstEffect; mode <= kLastEffect; ++mode) {
        place(Find<forms::TControl>("TrackBar" + EffectName(mode)), mode, kTrackBarOffset);
    }
    for (const char* name : {"ShapeSingleColor", "ShapeBlinkingColor", "ShapeBreatheColor"}) {
        if (auto* shape = Find<forms::TShape>(name)) {
            // The shape's tag minus 100 is its mode. Example: tag 102 places the shape on the
            // single colour row.
            place(shape, shape->Tag() - 100, kColourShapeOffset);
        }
    }
}

// A speed still waiting out the thread's delay goes now: the headset ends as the form showed it.
void TLEDForm::FormClose(forms::TObject*, forms::TCloseAction&) {
    // Finish runs before reset, so a pending speed is still sent.
    if (m_thread != nullptr) {
        m_thread->Finish();
        m_thread.reset();
    }
    m_bShown = false;
}

void TLEDForm::ShapeClick(forms::TObject* Sender) {
    if (auto* swatch = dynamic_cast<forms::TShape*>(Sender)) {
        SelectSwatch(*swatch);
    }
}

void TLEDForm::SelectSwatch(forms::TShape& swatch) {
    // The old slot is looked up by name as "Shape" plus the number, and the new slot is taken from
    // the tag, so a swatch's tag must match the number in its name.
    if (auto* previous = Swatch(m_iColorSlot)) {
        previous->SetPen({forms::clBlack, 1});
    }
    swatch.SetPen({kSelectionPen, 2});
    m_iColorSlot = swatch.Tag();
}

void TLEDForm::ButtonSetColorClick(forms::TObject*) {
    forms::TShape* swatch = Swatch(m_iColorSlot);
    if (swatch == nullptr) {
        return;
    }
    forms::TColor colour = swatch->Brush().Color;
    if (!PickColour(colour)) {
        return;
    }
    // The swatch is repainted only when the headset took the colour.
    if (m_calls.Colour(Target(), m_iColorSlot, colour)) {
        swatch->SetBrushColor(colour);
    }
}

// The colour of single colour, blinking or breathe: chosen, sent, and its mode
// sent again by the command thread. A cancelled or refused choice changes
// nothing, the current mode included.
void TLEDForm::ModeShapeClick(forms::TObject* Sender) {
    auto* shape = dynamic_cast<forms::TShape*>(Sender);
    if (shape == nullptr) {
        return;
    }
    forms::TColor colour = shape->Brush().Color;
    if (!PickColour(colour)) {
        return;
    }
    // Example: a shape tagged 103 sets the colour of mode 3.
    const int mode = shape->Tag() - 100;
    if (!m_calls.SingleColour(Target(), mode, colour)) {
        return;
    }
    {
        // The mode is set before Signal, so the command thread sends the new one.
        std::lock_guard lock(m_lock);
        m_iCurrentMode = mode;
    }
    shape->SetBrushColor(colour);
    if (m_thread != nullptr) {
        m_thread->Signal();
    }
    // The radio button follows by code, because the click was on the colour and not on the button.
    if (auto* radio = RadioOfMode(mode)) {
        radio->SetChecked(true);
    }
}

void TLEDForm::EffectRadioClick(forms::TObject* Sender) {
    // The mode is the radio button's tag.
    const int mode = tagOf(Sender);
    auto* bar = Find<forms::TTrackBar>("TrackBar" + EffectName(mode));
    // The speed is the bar's position, or 1 when the effect has no bar.
    ChooseMode(mode, bar != nullptr ? bar->Position() : 1);
}

void TLEDForm::RadioButtonOnClick(forms::TObject*) {
    ChooseMode(kModeSingleColour, 0);
}

// After "off" the chip needs mode 1 with speed 0 once the new mode is set.
void TLEDForm::ChooseMode(int mode, int speed) {
    int previous = 0;
    {
        std::lock_guard lock(m_lock);
        previous = m_iCurrentMode;
        // The mode is stored before the call, so a signalled thread already sends it. A refused
        // call takes it back through KeepMode.
        m_iCurrentMode = mode;
    }
    if (!m_calls.Mode(Target(), mode, speed)) {
        KeepMode(previous);
        return;
    }
    // Blocks the window thread for the command thread's delay before the follow-up call.
    core::systemClock().sleep(LedCommandThread::kDelay);
    if (previous == kModeOff) {
        m_calls.Mode(Target(), kModeOff, 0);
    }
}

void TLEDForm::RadioButtonOffClick(forms::TObject*) {
    LedTarget target;
    int previous = 0;
    {
        std::lock_guard lock(m_lock);
        previous = m_iCurrentMode;
        m_iCurrentMode = kModeOff;
        // The target is copied in the same locked step as the mode change.
        target = m_target;
    }
    // The master family is sent speed 1 and the slave family speed 0.
    if (!m_calls.Mode(target, kModeOff, target.family == LedFamily::Master ? 1 : 0)) {
        KeepMode(previous);
    }
}

// A mode the headset refused: the form goes back to the one it kept.
void TLEDForm::KeepMode(int mode) {
    {
        std::lock_guard lock(m_lock);
        m_iCurrentMode = mode;
    }
    if (auto* radio = RadioOfMode(mode)) {
        radio->SetChecked(true);
    }
}

// Only the current effect's track bar counts; the others wait until theirs is chosen.
void TLEDForm::EffectTrackBarChange(forms::TObject* Sender) {
    auto* bar = dynamic_cast<forms::TTrackBar*>(Sender);
    if (bar == nullptr) {
        return;
    }
    {
        std::lock_guard lock(m_lock);
        // A bar whose tag is not the current mode changes nothing, and its position is not kept.
        if (bar->Tag() != m_iCurrentMode) {
            return;
        }
        m_speeds[static_cast<std::size_t>(bar->Tag())] = bar->Position();
    }
    // The thread sends the new speed after its delay, so a drag sends only once it rests.
    if (m_thread != nullptr) {
        m_thread->Signal();
    }
}

// A refused brightness puts the bar back where the headset's brightness is;
// that move is no new choice and sends nothing.
void TLEDForm::TrackBarBrightnessChange(forms::TObject* Sender) {
    auto* bar = dynamic_cast<forms::TTrackBar*>(Sender);
    // The flag drops the change event that the bar's own reset may raise below.
    if (bar == nullptr || m_bKeepingBrightness) {
        return;
    }
    // m_iBrightness moves only when the headset accepted the value, so it always holds the last
    // accepted brightness.
    if (m_calls.Brightness(Target(), bar->Position())) {
        m_iBrightness = bar->Position();
        return;
    }
    m_bKeepingBrightness = true;
    bar->SetPosition(m_iBrightness);
    m_bKeepingBrightness = false;
}

// The LED number and the call family follow their radio buttons.
void TLEDForm::LedNumberClick(forms::TObject*) {
    auto checked = [this](const char* name) {
        auto* radio = Find<forms::TRadioButton>(name);
        return radio != nullptr && radio->Checked();
    };
    std::lock_guard lock(m_lock);
    // LED1 gives 1, LED2 gives 2, and any other choice gives 0, which means all LEDs.
    m_target.ledNumber = checked("RadioButtonLED1") ? 1 : checked("RadioButtonLED2") ? 2 : 0;
    // Anything but the slave button means master.
    m_target.family = checked("RadioButtonSlave") ? LedFamily::Slave : LedFamily::Master;
}

void TLEDForm::ButtonCloseClick(forms::TObject*) {
    Close();
}

// On the command thread: the current mode again, with its speed for effects.
void TLEDForm::SendCurrentMode() {
    int mode = 0;
    int speed = 0;
    LedTarget target;
    {
        std::lock_guard lock(m_lock);
        mode = m_iCurrentMode;
        // Off and single colour are sent with speed 0, and effects with their stored speed.
        speed = mode > kModeSingleColour ? m_speeds[static_cast<std::size_t>(mode)] : 0;
        target = m_target;
    }
    // The call runs outside the lock, so the window thread is not held while the headset answers.
    m_calls.Mode(target, mode, speed);
}

bool TLEDForm::PickColour(forms::TColor& colour) {
    auto* dialog = Find<forms::TColorDialog>("ColorDialog");
    if (dialog == nullptr) {
        return false;
    }
    // The dialog opens at the given colour. On cancel `colour` is left as it was and the result is
    // false.
    dialog->Color = colour;
    if (!dialog->Execute()) {
        return false;
    }
    colour = dialog->Color;
    return true;
}

LedTarget TLEDForm::Target() const {
    std::lock_guard lock(m_lock);
    return m_target;
}

int TLEDForm::CurrentMode() const {
    std::lock_guard lock(m_lock);
    return m_iCurrentMode;
}

forms::TShape* TLEDForm::Swatch(int slot) const {
    return Find<forms::TShape>("Shape" + std::to_string(slot));
}

forms::TRadioButton* TLEDForm::RadioOfMode(int mode) const {
    // Off and single colour have their own button names, and effects take "RadioButton" plus the
    // effect word. Any other mode, such as 0, gives null.
    if (mode == kModeOff) {
        return Find<forms::TRadioButton>("RadioButtonOff");
    }
    if (mode == kModeSingleColour) {
        return Find<forms::TRadioButton>("RadioButtonOn");
    }
    if (mode >= kFirstEffect && mode <= kLastEffect) {
        return Find<forms::TRadioButton>("RadioButton" + EffectName(mode));
    }
    return nullptr;
}

std::string TLEDForm::Describe() const {
    std::lock_guard lock(m_lock);
    std::ostringstream out;
    // One line, for example "led-form shown=1 mode=1 slot=1 led=0 family=master ...
    // speeds=1,1,1,1,1".
    out << "led-form shown=" << (m_bShown ? 1 : 0) << " mode=" << m_iCurrentMode << " slot=" << m_iColorSlot
        << " led=" << m_target.ledNumber << " family=" << (m_target.family == LedFamily::Master ? "master" : "slave")
        << " device=" << int{m_target.deviceId} << " speeds=";
    for (int mode = kFirstEffect; mode <= kLastEffect; ++mode) {
        out << (mode > kFirstEffect ? "," : "") << m_speeds[static_cast<std::size_t>(mode)];
    }
    return out.str();
}
