/*
 * Rewrites the accessible elements of the main form's controls so that a screen reader hears
 * captions or table names instead of component names. The first pass reaches each element's
 * control through element.key.control, marks page tabs from a fixed name-to-page table, and gives
 * pictures their label's caption or an entry from the names map. It also records the labels whose
 * caption it used. The second pass removes those labels, page pictures whose label is showing, and
 * elements left with an empty name; it runs labelOf against the form again to do so.
 */
#include "audio/mainform/PanelAccessibility.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/forms/TControl.h"
#include "platform/forms/TForm.h"

namespace {

// One page tab: the name its picture and label share once "Image" or "Label" is dropped, and the
// page number compared with currentPage.
struct PageTab {
    std::string_view name;  // "PageEQ" for PageEQImage and PageEQLabel
    int page;
};
constexpr std::array<PageTab, 8> kPageTabs = {{{"PageEQ", 1},
                                               {"PageEffect", 2},
                                               {"PageMic", 3},
                                               {"PageVirtual7p1", 4},
                                               {"Page3D", 5},
                                               {"PageLED", 6},
                                               {"PageENC", 7},
                                               {"PageVMEffect", 8}}};

// Requires every element's key.control to point to a forms::TControl; a static_cast does no check.
const forms::TControl& controlOf(const ui::AccessibleElement& element) {
    return *static_cast<const forms::TControl*>(element.key.control);
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string_view withoutEnd(std::string_view text, std::string_view end) {
    return endsWith(text, end) ? text.substr(0, text.size() - end.size()) : text;
}

// The label that names a picture, or null.
const forms::TControl* labelOf(const forms::TForm& form, std::string_view picture) {
    // Example: "MicBoostCheckImage" gives the base "MicBoostCheck". The candidates are then
    // "MicBoostCheck" itself, unchanged copies for the suffixes it lacks, and "MicBoost" with
    // "Check" removed. The first candidate whose "...Label" control exists wins, so
    // "MicBoostCheckLabel" is tried before "MicBoostLabel".
    const std::string_view base = withoutEnd(picture, "Image");
    std::vector<std::string> candidates = {std::string(base)};
    // Each suffix is stripped from the base alone, not from the previous candidate, so at most one
    // suffix comes off per candidate.
    for (std::string_view part : {"Slider", "BarDown", "Bar", "Check", "Button"}) {
        candidates.emplace_back(withoutEnd(base, part));
    }
    std::string withoutButton(base);
    // A "Button" anywhere in the name, not only at the end, is cut out once (6 is its length). For
    // example, "PlayButtonOn" gives "PlayOn".
    if (const auto at = withoutButton.find("Button"); at != std::string::npos) {
        withoutButton.erase(at, 6);
        candidates.push_back(withoutButton);
    }
    for (const std::string& candidate : candidates) {
        if (const auto* label = form.Find<forms::TControl>(candidate + "Label")) {
            return label;
        }
    }
    return nullptr;
}

const PageTab* pageTabOf(std::string_view name) {
    // Strips "Image" and then "Label", so "PageMicImage" and "PageMicLabel" both match the PageMic
    // entry, page 3.
    const std::string_view base = withoutEnd(withoutEnd(name, "Image"), "Label");
    for (const PageTab& tab : kPageTabs) {
        if (tab.name == base) {
            return &tab;
        }
    }
    return nullptr;
}

bool isPicture(const ui::AccessibleElement& element) {
    return endsWith(controlOf(element).Name(), "Image");
}

}  // namespace

void DescribePanelPictures(const forms::TForm& form, int currentPage,
                           const std::map<std::string, std::string>& names, ui::AccessibleElements& elements) {
    std::vector<const void*> absorbed;  // labels whose caption names a picture
    for (ui::AccessibleElement& element : elements) {
        const std::string& name = controlOf(element).Name();
        if (const PageTab* tab = pageTabOf(name)) {
            element.role = ui::AccessibleRole::pageTab;
            // Only the shown page's tab gains the selected flag. The other tabs keep whatever
            // state bits they already had.
            element.state |= tab->page == currentPage ? ui::accessibleSelected : 0u;
        }
        if (!isPicture(element)) {
            // A shape or other control known only by its component name.
            if (auto found = names.find(name); found != names.end() && element.name == name) {
                element.name = found->second;
            }
            continue;
        }
        // A hidden label lends no caption. The picture then falls back to the names table, and
        // with no entry there it keeps its current name.
        if (const forms::TControl* label = labelOf(form, name); label && label->Showing()) {
            element.name = label->Caption();
            // Recorded by control pointer so that the removal pass can match the label's own
            // element.
            absorbed.push_back(label);
        } else if (auto found = names.find(name); found != names.end()) {
            element.name = found->second;
        }
    }
    // A page picture is the tab under its label: the label stays as the tab.
    std::erase_if(elements, [&](const ui::AccessibleElement& element) {
        const std::string& name = controlOf(element).Name();
        // A page label is never removed as absorbed, even when a page picture took its caption, so
        // the label remains as the tab.
        const bool pageLabel = pageTabOf(name) != nullptr && !isPicture(element);
        const bool absorbedLabel = !pageLabel && std::find(absorbed.begin(), absorbed.end(), element.key.control) != absorbed.end();
        // A page picture is removed only when its label is showing. With the label hidden, the
        // picture itself stays as the tab.
        const bool pagePicture = pageTabOf(name) != nullptr && isPicture(element) && labelOf(form, name) &&
                                 labelOf(form, name)->Showing();
        // Any element whose name is empty at this point counts as decoration and is left out.
        const bool decoration = element.name.empty();
        return absorbedLabel || pagePicture || decoration;
    });
}
