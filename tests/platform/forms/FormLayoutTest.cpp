/*
 * Loads form layouts written into a TempFolder with TForm::LoadLayout and checks the result. It
 * covers named components with their properties and nesting, labels that size to their caption,
 * error messages that name the file and line, and where forms open on screen. LoadLayout returns
 * an empty optional on success and the message otherwise, so each test checks that value before
 * looking at the form.
 */
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TGroupBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMenuItem.h"
#include "platform/forms/TRadioButton.h"
#include "platform/ui/headless/Driver.h"

using namespace forms;

namespace {

class FormLayoutTest : public ::testing::Test {
protected:
    ui::headless::Driver driver;
    TempFolder folder;

    // Each call overwrites the same f.form file, so only the latest text exists on disk.
    std::optional<std::string> load(TForm& form, const std::string& text) {
        folder.write("f.form", text);
        return form.LoadLayout(folder.file("f.form"));
    }
};

TEST_F(FormLayoutTest, ComponentsAreFoundByNameWithTheirPropertiesAndNesting) {
    TForm form;
    const auto error = load(form, R"(TForm MainForm {
    ClientWidth = 300
    ClientHeight = 200
    Caption = "Title with \"quotes\""
    TGroupBox Box {
        Bounds = 20, 30, 100, 80
        TRadioButton Inner {
            Left = 5
            Top = 6
        }
    }
    TLabel Plain {
        Caption = "a, b"
        Font.Name = "DejaVu Sans"
        Font.Style = fsBold fsItalic
        Tag = -7
    }
}
)");
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(form.Name(), "MainForm");
    EXPECT_EQ(form.Caption(), "Title with \"quotes\"");
    EXPECT_EQ(form.ClientWidth(), 300);
    auto* inner = form.Find<TRadioButton>("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Parent(), form.Find<TGroupBox>("Box"));
    // Box sits at (20,30), and Inner's Left 5 and Top 6 are relative to it: 20 + 5 = 25 and 30 + 6
    // = 36.
    EXPECT_EQ(inner->FormRect().topLeft(), (ui::Point{25, 36})) << "placed inside its group box";
    auto* plain = form.Find<TLabel>("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Caption(), "a, b");
    EXPECT_EQ(plain->Font().Style, fsBold | fsItalic);
    EXPECT_EQ(plain->Tag(), -7);
    // Find matches the kind as well as the name, so asking for the group box as a TLabel gives
    // null.
    EXPECT_EQ(form.Find<TLabel>("Box"), nullptr) << "a name of another kind";
}

// A label that sizes itself does so once its block is read, whatever order its
// properties come in; one made in code sizes itself at every change.
TEST_F(FormLayoutTest, LabelsSizeThemselvesToTheirCaptionOnceLoaded) {
    TForm form;
    const auto error = load(form, R"(TForm MainForm {
    TLabel Sized {
        Caption = "Headset connected"
        Width = 5
        Height = 2
        Font.Size = 12
    }
    TLabel Fixed {
        Caption = "Headset connected"
        AutoSize = false
        Width = 5
        Height = 2
    }
}
)");
    ASSERT_FALSE(error) << *error;
    auto* sized = form.Find<TLabel>("Sized");
    // Width 5 and Height 2 come before Font.Size 12 in the block. Only sizing once the block ends
    // lets the larger font count.
    const ui::Size text = layerFont(sized->Font()).textExtent("Headset connected");
    EXPECT_EQ((ui::Size{sized->Width(), sized->Height()}), text);
    auto* fixed = form.Find<TLabel>("Fixed");
    // AutoSize = false keeps the declared 5 x 2 even though the caption is wider.
    EXPECT_EQ((ui::Size{fixed->Width(), fixed->Height()}), (ui::Size{5, 2}));

    auto& made = form.Add<TLabel>("Made");
    made.SetCaption("Headset connected");
    // A label made in code has no block to wait for and sizes itself as soon as the caption is
    // set.
    EXPECT_EQ(made.Width(), layerFont(made.Font()).textExtent("Headset connected").width);
}

TEST_F(FormLayoutTest, ErrorsNameTheFileAndTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"TForm F {\n  TImage A {\n    Stretch = maybe\n  }\n}\n", ":3: Stretch: expected true or false"},
        {"TForm F {\n  TWidget A {\n  }\n}\n", ":2: unknown kind \"TWidget\""},
        {"TForm F {\n  TLabel A {\n    Colour = clRed\n  }\n}\n", ":3: Colour: unknown property \"Colour\" of TLabel"},
        {"TForm F {\n  TLabel A {\n  }\n  TLabel A {\n  }\n}\n", ":4: the name \"A\" is taken already"},
        {"TForm F {\n  TLabel A {\n    Caption = \"open\n  }\n}\n", ":3: a quoted text is not closed"},
        {"TForm F {\n  TLabel A {\n  }\n", ":3: the block of TForm opened at line 1 is not closed"},
        {"TForm F {\n  TMenuItem M {\n  }\n}\n", ":2: TMenuItem belongs inside a TPopupMenu"},
        {"TForm F {\n  TImage A {\n    Picture = \"missing.bmp\"\n  }\n}\n", ":3: Picture: cannot read the picture"},
        {"TForm F {\n  TCTrayIcon T {\n    PopupMenu = Nowhere\n  }\n}\n", ":2: no TPopupMenu named \"Nowhere\""},
        {"TForm F {\n  TLabel A {\n    Left = 99999999999\n  }\n}\n", ":3: Left: expected an integer"},
        {"TLabel A {\n}\n", ":1: TLabel must be inside the TForm block"},
        // Line ends of either kind; a last line without one still counts.
        {"TForm F {\r\n\r\n  TLabel A {\r\n    Colour = clRed\r\n", ":4: Colour: unknown property"},
        {"TForm F {\n  TLabel A {\n  }", ":3: the block of TForm opened at line 1 is not closed"},
    };
    for (const Case& c : cases) {
        TForm form;
        const auto error = load(form, c.text);
        ASSERT_TRUE(error) << c.text;
        EXPECT_NE(error->find(folder.file("f.form") + c.expected), std::string::npos) << *error;
    }
    TForm form;
    const auto missing = form.LoadLayout(folder.file("none.form"));
    ASSERT_TRUE(missing);
    // A missing file gives this exact message with no line number.
    EXPECT_EQ(*missing, folder.file("none.form") + ": cannot be read");
}

// The main form opens in the middle of the work area (below a top bar) the
// first time and stays where it was moved after that; a form over the main
// form opens centred on it each time, kept inside the work area, and belongs
// to it only while shown.
TEST_F(FormLayoutTest, FormsOpenInTheMiddleOfTheWorkAreaOrOverTheMainForm) {
    driver.setWorkArea(ui::rectAt(0, 30, 1920, 1050));
    auto main = Application->CreateForm<TForm>();
    ASSERT_EQ(load(*main, "TForm Main {\n Position = poScreenCenter\n}\n"), std::nullopt);
    main->SetBounds(0, 0, 800, 500);  // sized after its layout, as a skin does
    main->Show();
    // Centred in the work area: (1920 - 800) / 2 = 560 across, and 30 + (1050 - 500) / 2 = 305
    // down.
    EXPECT_EQ(main->windowRect(), ui::rectAt(560, 305, 800, 500));
    main->Hide();
    main->SetBounds(100, 100, 800, 500);
    main->Show();
    EXPECT_EQ(main->windowRect(), ui::rectAt(100, 100, 800, 500)) << "placed again";

    TForm about;
    ASSERT_EQ(load(about, "TForm About {\n Position = poMainFormCenter\n}\n"), std::nullopt);
    about.SetBounds(0, 0, 300, 200);
    const struct {
        ui::Rect main;
        ui::Point about;
    } cases[] = {
        {ui::rectAt(500, 400, 800, 500), {750, 550}},
        {ui::rectAt(1500, -150, 800, 500), {1620, 30}},  // past the right edge and under the top bar
    };
    // About is centred on the main form: 500 + 400 - 150 = 750 and 400 + 250 - 100 = 550. In the
    // second case x would be 1750, so it is held to 1920 - 300 = 1620, and y would be 0, above the
    // work area's top at 30.
    for (const auto& c : cases) {
        main->setWindowRect(c.main);
        about.Show();
        EXPECT_EQ(about.windowRect().topLeft(), c.about);
        // The main form owns About only while About is shown; hiding it drops the owner.
        EXPECT_EQ(about.owner(), main.get());
        about.Hide();
        EXPECT_EQ(about.owner(), nullptr);
    }
}

}  // namespace
