/*
 * Moves the panel's sliders from mouse messages in the application-wide hook, from arrow and
 * paging keys, and from assistive technology. Each path goes through MoveTo, which clamps the
 * knob's top into its travel, moves the knob and reports the new top. A press on a knob starts a
 * drag that remembers the pointer's screen y and the knob's top, and the release ends it. Every
 * path first checks that the headset is active and the slider usable; otherwise it shows the
 * warning or the slider's refusal. The hook never marks a message handled.
 */
#include "audio/mainform/SliderHook.h"

#include <algorithm>
#include <limits>

#include "audio/mainform/EqualizerMath.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TControl.h"
#include "platform/forms/TForm.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Messages.h"

namespace {
// A key moves a knob by a 24th of its travel, a page key by a quarter.
constexpr int kKeySteps = 24;
constexpr int kKeyPages = 4;
}  // namespace

SliderHook::~SliderHook() {
    if (m_bInstalled) {
        forms::Application->OnMessage = nullptr;
    }
}

void SliderHook::Add(HookedSlider slider) {
    for (forms::TControl* bar : slider.m_bars) {
        bar->SetTabStop(false);
    }
    m_sliders.push_back(std::move(slider));
}

bool SliderHook::Step(const forms::TControl* knob, ui::FocusKey key) {
    const auto slider = std::find_if(m_sliders.begin(), m_sliders.end(),
                                     [knob](const HookedSlider& s) { return s.m_pKnob == knob; });
    // An unknown knob or a blocked hook returns false, so the key goes on as usual.
    if (slider == m_sliders.end() || (blocked && blocked())) {
        return false;
    }
    if (!deviceActive()) {
        if (showWarning) {
            showWarning();
        }
        return true;
    }
    if (!Usable(*slider)) {
        return true;
    }
    // The knob's top is the position: Up and Left raise it, as on a vertical track bar.
    const SliderTravel travel = slider->m_travel();
    // A travel of 120 gives lines of 5 and pages of 30. A travel of 10 gives 1 and 2, since a line
    // is at least 1 and a page at least a line.
    const int line = std::max(1, travel.m_iLength / kKeySteps);
    const int page = std::max(line, travel.m_iLength / kKeyPages);
    const int top = slider->m_pKnob->Top();
    MoveTo(*slider, ui::steppedPosition(key, top, travel.m_iTop, travel.m_iTop + travel.m_iLength, line, page));
    // Ends the way a drag does, so the slider's release action runs after every step.
    if (slider->m_released) {
        slider->m_released();
    }
    return true;
}

void SliderHook::Install() {
    forms::Application->OnMessage = [this](forms::TMsg& msg, bool& handled) { OnMessage(msg, handled); };
    m_bInstalled = true;
}

void SliderHook::OnMessage(forms::TMsg& msg, bool&) {
    if (blocked && blocked()) {
        return;
    }
    switch (msg.message) {
        case ui::WM_LBUTTONDOWN:
        case ui::WM_LBUTTONDBLCLK:  // a quick second press is a press too
            Press(msg);
            break;
        case ui::WM_MOUSEMOVE:
            Follow(msg);
            break;
        case ui::WM_LBUTTONUP:
            Release();
            break;
        default:
            break;
    }
}

void SliderHook::Press(forms::TMsg& msg) {
    forms::TControl* under = forms::Application->FindControlAt(msg.pt);
    if (under == nullptr) {
        return;
    }
    // The first slider whose knob or bar lies under the pointer decides, and the method returns
    // there.
    for (const HookedSlider& slider : m_sliders) {
        const bool onBar =
            std::find(slider.m_bars.begin(), slider.m_bars.end(), under) != slider.m_bars.end();
        // With the headset active but the slider unusable, Usable has already reported the
        // refusal.
        if ((under == slider.m_pKnob || onBar) && deviceActive() && !Usable(slider)) {
            return;
        }
        if (under == slider.m_pKnob) {
            if (!deviceActive()) {
                if (showWarning) {
                    showWarning();
                }
                return;
            }
            m_pDragged = &slider;
            // Screen coordinates, like the moves Follow receives, so only the difference between
            // them counts.
            m_iStartY = msg.pt.y;
            m_iStartTop = slider.m_pKnob->Top();
            return;
        }
        if (onBar) {
            if (deviceActive()) {
                // The knob's top goes half its height above the press, so its middle lands there.
                // With the headset inactive, a bar press does nothing and shows no warning.
                MoveTo(slider, ClientY(msg) - slider.m_pKnob->Height() / 2);
            }
            return;
        }
    }
}

// A slider that refuses tells why itself (the noise-cancellation warning).
bool SliderHook::Usable(const HookedSlider& slider) const {
    if (!slider.m_usable || slider.m_usable()) {
        return true;
    }
    if (slider.m_refused) {
        slider.m_refused();
    }
    return false;
}

void SliderHook::Release() {
    const HookedSlider* released = m_pDragged;
    // Cleared before the callback runs, so the callback already sees Dragging() as false.
    m_pDragged = nullptr;
    if (released != nullptr && released->m_released) {
        released->m_released();
    }
}

void SliderHook::Follow(const forms::TMsg& msg) {
    if (m_pDragged != nullptr) {
        // Start top 40, press at y 300, pointer now at 310: the knob goes to 50, and MoveTo then
        // clamps it.
        MoveTo(*m_pDragged, m_iStartTop + msg.pt.y - m_iStartY);
    }
}

void SliderHook::MoveTo(const HookedSlider& slider, int top) {
    top = eqmath::ClampTop(top, slider.m_travel());
    slider.m_pKnob->SetTop(top);
    slider.m_moved(top);
    ui::announceValueChange(m_form);
}

int SliderHook::ClientY(const forms::TMsg& msg) const {
    return m_form.screenToClient(msg.pt).y - m_form.ClientOrigin().y;
}

namespace {

// The knob's lowest top: the bottom of its travel.
int LowestTop(const HookedSlider& slider) {
    return eqmath::ClampTop(std::numeric_limits<int>::max(), slider.m_travel());
}

}  // namespace

void SliderHook::DescribeAccessible(ui::AccessibleElements& elements) const {
    for (const HookedSlider& slider : m_sliders) {
        std::erase_if(elements, [&](const ui::AccessibleElement& element) {
            return std::find(slider.m_bars.begin(), slider.m_bars.end(), element.key.control) != slider.m_bars.end();
        });
        for (ui::AccessibleElement& element : elements) {
            if (element.key.control == slider.m_pKnob) {
                const int lowest = LowestTop(slider);
                element.role = ui::AccessibleRole::slider;
                element.minimum = 0;
                // Travel top 20 and lowest top 140 give a range of 0 to 120. A knob top of 50
                // reads 90, so a higher knob reads more.
                element.maximum = lowest - slider.m_travel().m_iTop;
                element.value = lowest - slider.m_pKnob->Top();
                // No actions are offered; the value changes only through SetAccessibleValue.
                element.actions.clear();
            }
        }
    }
}

// The same rules as a press on the slider's bar: only with the headset active
// and where the slider is usable, and the drag's end follows.
bool SliderHook::SetAccessibleValue(const ui::AccessibleElement& element, int value) {
    for (const HookedSlider& slider : m_sliders) {
        if (element.key.control != slider.m_pKnob) {
            continue;
        }
        if (!deviceActive()) {
            if (showWarning) {
                showWarning();
            }
            return true;
        }
        if (Usable(slider)) {
            // The inverse of the described value: 90 with a lowest top of 140 puts the top at 50.
            MoveTo(slider, LowestTop(slider) - value);
            if (slider.m_released) {
                slider.m_released();
            }
        }
        return true;
    }
    return false;
}
