/*
 * Tests the about and lighting forms that the main form opens from Menu3Image and PageLEDImage.
 * SideFormsTest records launched addresses through a replaced shell launcher, creates both forms
 * after Open() and attaches them to the main form. Helpers rewrite a copied language table's web
 * address, or set LEDPageMode=2 in the last profile so that the lighting tab opens the form
 * instead of a page. Each modal showing is handled by a callback given to the headless driver
 * before the click that opens it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/lighting/TAboutForm.h"
#include "audio/lighting/TLEDForm.h"
#include "audio/mainform/PanelFixture.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TRadioButton.h"
#include "platform/forms/TTrackBar.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/shell/Shell.h"

namespace {

// The about form and the lighting form as the program builds them: hidden,
// after the main form, reached from its buttons.
class SideFormsTest : public PanelFixture {
protected:
    SideFormsTest() {
        // Only the last command-line element, the address, is recorded, and the launcher reports
        // success.
        shell::setLauncher([this](const std::vector<std::string>& commandLine) {
            launched.push_back(commandLine.back());
            return true;
        });
    }
    // The forms are detached before the unique_ptr members destroy them, so the main form holds no
    // pointers to freed forms.
    ~SideFormsTest() override {
        shell::setLauncher({});
        if (form != nullptr) {
            form->AttachForms(nullptr, nullptr);
        }
    }
    // The forms come after Open() because the lighting form takes the main form's SDK.
    void OpenWithSideForms() {
        Open();
        about = forms::Application->CreateForm<TAboutForm>(folder.path());
        lighting = forms::Application->CreateForm<TLEDForm>(folder.path(), form->Sdk());
        form->AttachForms(about.get(), lighting.get());
    }
    // A language table whose web address is another one.
    void ChangeWebAddress(const std::string& address) {
        namespace fs = std::filesystem;
        // Language is a symlink to the shipped tables. It is swapped for a real copy, so that the
        // edit of every Language.ini changes only this test's folder.
        const fs::path language = fs::path(folder.path()) / "Language";
        const fs::path shipped = fs::read_symlink(language);
        fs::remove(language);
        fs::copy(shipped, language, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(language)) {
            if (entry.path().filename() == "Language.ini") {
                std::ifstream in(entry.path());
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                const auto at = text.find("LabelWeb=");
                // Everything from LabelWeb= up to, but not including, the newline is replaced.
                text.replace(at, text.find('\n', at) - at, "LabelWeb=" + address);
                std::ofstream(entry.path()) << text;
            }
        }
    }

    // A last profile whose lighting goes through the lighting form, not the page.
    void UseTheLightingForm() {
        // Opening and closing once produces the profile file that is then edited, and the next
        // OpenWithSideForms reads the new mode.
        OpenWithSideForms();
        Close();
        std::string profile;
        {
            std::ifstream in(ProfileFile("LastProfile.ini"));
            profile.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const auto at = profile.find("LEDPageMode=");
        ASSERT_NE(at, std::string::npos);
        profile.replace(at, profile.find('\n', at) - at, "LEDPageMode=2");
        std::ofstream(ProfileFile("LastProfile.ini")) << profile;
    }

    std::unique_ptr<TAboutForm> about;
    std::unique_ptr<TLEDForm> lighting;
    std::vector<std::string> launched;
};

TEST_F(SideFormsTest, BothFormsAreBuiltHidden) {
    OpenWithSideForms();
    EXPECT_FALSE(about->Visible());
    EXPECT_FALSE(lighting->Visible());
    EXPECT_FALSE(lighting->Shown());
}

TEST_F(SideFormsTest, TheAboutLinkOpensTheAddressTheLanguageTableGives) {
    ChangeWebAddress("https://example.org/sonvair?lang=en");
    OpenWithSideForms();
    std::string caption, text, web;
    // The callback reads the captions while the form is modal, clicks the web label and closes the
    // form. The click launches exactly the address from the edited table.
    driver.answerModal([&](ui::Window&) {
        caption = about->Caption();
        text = about->Find<forms::TLabel>("AboutLabel")->Caption();
        web = about->Find<forms::TLabel>("WebLabel")->Caption();
        about->Find<forms::TLabel>("WebLabel")->Click();
        about->Close();
    });
    Click("Menu3Image");
    EXPECT_EQ(caption, "ABOUT");
    EXPECT_EQ(text, "SonvairApp - headset control panel");
    EXPECT_EQ(web, "https://example.org/sonvair?lang=en");
    EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/sonvair?lang=en"});
    EXPECT_FALSE(about->Visible());
}

TEST_F(SideFormsTest, AboutDoesNothingWithoutTheHeadset) {
    headset->unplug();
    OpenWithSideForms();
    bool opened = false;
    // Without a headset the callback never runs, because nothing is shown modally.
    driver.answerModal([&](ui::Window&) { opened = true; });
    Click("Menu3Image");
    EXPECT_FALSE(opened);
}

// A skin that does not use the lighting page: its tab opens the lighting
// form, and the sliders of the window behind stay where they are.
TEST_F(SideFormsTest, TheLightingTabOpensTheFormAndTheSlidersUnderItStayPut) {
    UseTheLightingForm();
    OpenWithSideForms();
    Click("EQEQENImage");
    auto& knob = Control("EQ300HzSliderImage");
    const int top = knob.Top();
    bool shown = false;
    // A drag aimed at a main-window slider while the lighting form is modal must leave the knob's
    // top unchanged.
    driver.answerModal([&](ui::Window&) {
        shown = lighting->Shown();
        std::string error;
        forms::dragControl(driver, "EQ300HzSliderImage", {0, -40}, error);
        lighting->Close();
    });
    Click("PageLEDImage");
    EXPECT_TRUE(shown);
    EXPECT_EQ(knob.Top(), top);
    EXPECT_FALSE(lighting->Shown());
    Drag("EQ300HzSliderImage", 0, -40);  // once it is closed the slider moves again
    EXPECT_NE(knob.Top(), top);
}

// Both forms live for the whole run: each click shows them again, the
// lighting form with the fields a showing does not reset as they were left,
// whether its Close button or the window's close ended the showing before.
TEST_F(SideFormsTest, BothFormsShowAgainOnEveryClickKeepingTheirFields) {
    UseTheLightingForm();
    OpenWithSideForms();
    int aboutShown = 0;
    // Each of the three clicks shows the about form visibly before it is closed.
    for (int showing = 0; showing < 3; ++showing) {
        driver.answerModal([&](ui::Window&) {
            aboutShown += about->Visible() ? 1 : 0;
            about->Close();
        });
        Click("Menu3Image");
    }
    EXPECT_EQ(aboutShown, 3);

    std::vector<std::string> seen;
    for (int showing = 0; showing < 3; ++showing) {
        // The first showing changes LED, family, effect and its speed, then ends with ButtonClose.
        // The later showings end with WM_CLOSE, so both close paths are checked for keeping the
        // fields.
        driver.answerModal([&, showing](ui::Window&) {
            seen.push_back(lighting->Describe() + (lighting->Visible() ? " visible" : " hidden"));
            if (showing == 0) {
                lighting->Find<forms::TRadioButton>("RadioButtonLED2")->Click();
                lighting->Find<forms::TRadioButton>("RadioButtonSlave")->Click();
                lighting->Find<forms::TRadioButton>("RadioButtonRainbow")->Click();
                lighting->Find<forms::TTrackBar>("TrackBarRainbow")->SetPosition(77);
                lighting->Find<forms::TControl>("ButtonClose")->Click();
            } else {
                ui::SendMessage(lighting.get(), ui::WM_CLOSE);
            }
        });
        Click("PageLEDImage");
        EXPECT_FALSE(lighting->Shown());
        EXPECT_FALSE(lighting->Visible());
    }
    ASSERT_EQ(seen.size(), 3u);
    // Showing 0 sees the defaults. Showings 1 and 2 see led=2, the slave family and the third
    // speed at 77, so neither close path reset them.
    EXPECT_EQ(seen[0], "led-form shown=1 mode=1 slot=1 led=0 family=master device=58 speeds=1,1,1,1,1 visible");
    for (int showing : {1, 2}) {
        EXPECT_EQ(seen[showing], "led-form shown=1 mode=1 slot=1 led=2 family=slave device=58 speeds=1,1,77,1,1 visible")
            << "showing " << showing + 1;
    }
    EXPECT_EQ(lighting->Find<forms::TTrackBar>("TrackBarRainbow")->Position(), 77);
    EXPECT_TRUE(lighting->Find<forms::TRadioButton>("RadioButtonSlave")->Checked());
}

// Without the headset the lighting tab warns, as every page's tab does.
TEST_F(SideFormsTest, TheLightingTabWithoutTheHeadsetOnlyWarns) {
    UseTheLightingForm();
    headset->unplug();
    OpenWithSideForms();
    bool opened = false;
    driver.answerModal([&](ui::Window&) { opened = true; });
    // The tab gives one message box and no modal showing.
    Click("PageLEDImage");
    EXPECT_FALSE(opened);
    EXPECT_EQ(driver.messageBoxes().size(), 1u);
}

// The about text takes the language table's font size, which grows with the
// screen's resolution folder: on every one, plain and dense, it is drawn
// whole, its ink clear of the label's edges, where a cut text would touch them.
TEST_F(SideFormsTest, TheAboutTextFitsItsLabelOnEveryScreenAndScale) {
    struct Case {
        int width;
        int height;
        double scale;
    };
    // The cases cover three resolutions at scale 1, two of them at scale 2, and 2560x1440 at 1.5.
    for (const Case& c : {Case{1920, 1080, 1.0}, Case{2560, 1440, 1.0}, Case{1280, 720, 1.0}, Case{1920, 1080, 2.0},
                          Case{2560, 1440, 2.0}, Case{2560, 1440, 1.5}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.scale));
        driver.setScreenRect(ui::rectAt(0, 0, c.width, c.height));
        driver.setScreenScale(c.scale);
        OpenWithSideForms();
        ui::Image shown;
        ui::Rect label;
        driver.answerModal([&](ui::Window&) {
            shown = driver.surface(*about);
            const ui::Point origin = about->ClientOrigin();
            // The label's rectangle is in logical units, moved by the client origin into the about
            // form's surface coordinates.
            label = about->Find<forms::TLabel>("AboutLabel")->FormRect().offset(origin.x, origin.y);
            about->Close();
        });
        Click("Menu3Image");
        ASSERT_FALSE(shown.isNull());
        const double scale = shown.scale();
        // The background colour is sampled just left of the label, on its middle row.
        const ui::Argb background = shown.pixel(label.left - 3, (label.top + label.bottom) / 2);
        // The edges are scaled to device pixels, and right and bottom subtract one to stay inside.
        // A label from 10 to 110 at scale 1.5 is scanned over x 15 to 164.
        const int left = static_cast<int>(label.left * scale);
        const int right = static_cast<int>(label.right * scale) - 1;
        const int top = static_cast<int>(label.top * scale);
        const int bottom = static_cast<int>(label.bottom * scale) - 1;
        int ink = 0;
        int inkOnTheEdges = 0;
        for (int y = top; y <= bottom; ++y) {
            const auto row = shown.row(y);
            for (int x = left; x <= right; ++x) {
                const bool inked = row[static_cast<std::size_t>(x)] != background;
                ink += inked ? 1 : 0;
                // Ink on the left, right or bottom border counts as cut text; the top row is not
                // checked.
                inkOnTheEdges += inked && (x == left || x == right || y == bottom) ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 50) << "no text drawn";
        EXPECT_EQ(inkOnTheEdges, 0) << "the text is cut";
        // Detaching, destroying both forms and closing the main form lets the next case open fresh
        // at its own screen size and scale.
        form->AttachForms(nullptr, nullptr);
        about.reset();
        lighting.reset();
        Close();
    }
}

}  // namespace
