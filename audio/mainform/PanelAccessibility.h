#pragma once

#include <map>
#include <string>

#include "platform/ui/AccessibleElement.h"

namespace forms {
class TForm;
}

// The main window's pictures as a screen reader should meet them. A picture
// "XImage" with a label "XLabel" (also "XSliderImage", "XBarImage",
// "XCheckImage", "XButtonImage") takes the label's caption, so it speaks the
// chosen language, and the label, only its caption, leaves the tree; the page
// pictures and labels are page tabs, the current page's selected; a picture
// without a label, or a shape known only by its component name, takes its
// name from `names` (the language's name table); one named empty there is
// decoration and is left out.
void DescribePanelPictures(const forms::TForm& form, int currentPage,
                           const std::map<std::string, std::string>& names, ui::AccessibleElements& elements);
