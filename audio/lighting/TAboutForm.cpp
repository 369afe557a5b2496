/*
 * Loads the about form's layout from the program folder and wires the web label's click. The click
 * hands the label's caption, cut to a bounded length, to the desktop to open.
 */
#include "audio/lighting/TAboutForm.h"

#include "platform/core/DebugOutput.h"
#include "platform/core/Path.h"
#include "platform/core/Unicode.h"
#include "platform/forms/TLabel.h"
#include "platform/shell/Shell.h"

TAboutForm::TAboutForm(const std::string& programFolder) {
    LoadRequiredLayout(core::joinPath(programFolder, "forms/AboutForm.form"));
    if (auto* web = Find<forms::TControl>("WebLabel")) {
        web->OnClick = [this](forms::TObject* sender) { WebLabelClick(sender); };
    }
}

TAboutForm::~TAboutForm() {
    Release();
}

// Whatever the language table gives the label is what opens.
void TAboutForm::WebLabelClick(forms::TObject* Sender) {
    auto* label = dynamic_cast<forms::TControl*>(Sender);
    if (label == nullptr) {
        return;
    }
    // Captions longer than kMaxAddressLength characters are cut. An empty result opens nothing.
    const std::string address(core::cutToCharacters(label->Caption(), kMaxAddressLength));
    if (!address.empty()) {
        shell::open(address);
    }
}
