#pragma once

#include <string>

#include "platform/forms/FormTypes.h"

namespace forms {
class TForm;
}

// A left click on the form's control of this name as its handlers see it:
// mouse-down, mouse-up, then the click event, each when the control has one.
// How the panel replays a device button on a control. False when the form
// has no such control.
bool ClickControl(forms::TForm& form, const std::string& name, forms::TShiftState shift = 0);
