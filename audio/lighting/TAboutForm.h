#pragma once

#include <string>

#include "platform/forms/TForm.h"

// The about form: the logo, a line of text and the web address. The main
// window dresses it from the language table and the skin before showing it;
// a click on the address opens it in the desktop's browser.
class TAboutForm : public forms::TForm {
public:
    explicit TAboutForm(const std::string& programFolder);
    ~TAboutForm() override;

    void WebLabelClick(forms::TObject* Sender);

    // The longest address handed to the desktop, in characters.
    static constexpr std::size_t kMaxAddressLength = 255;
};
