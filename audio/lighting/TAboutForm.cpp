#include "audio/lighting/TAboutForm.h"

#include "platform/core/DebugOutput.h"
#include "platform/core/Path.h"
#include "platform/forms/TLabel.h"
#include "platform/shell/Shell.h"

namespace {

// At most `count` characters of UTF-8 text, never cutting one in two.
std::string firstCharacters(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && characters++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace

TAboutForm::TAboutForm(const std::string& programFolder) {
    if (auto error = LoadLayout(core::joinPath(programFolder, "forms/AboutForm.form"))) {
        core::debugOutput("***** " + *error + " *****\n");
    }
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
    const std::string address = firstCharacters(label->Caption(), kMaxAddressLength);
    if (!address.empty()) {
        shell::open(address);
    }
}
