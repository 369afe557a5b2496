/*
 * Checks that an exception escaping a click, a timer, a tray menu command, or a posted or sent
 * message handler is caught by the form's message handling. Each is reported in one message box
 * whose caption is the application title, and the form stays alive and keeps answering. The
 * fixture sets Application->Title before each test and clears it afterwards, so the global title
 * does not carry into other tests.
 */
#include <stdexcept>

#include "TestForm.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TCTrayIcon.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TMenuItem.h"
#include "platform/forms/TTimer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"

using namespace forms;

namespace {

// A message id in the application range, handled only by the throwing handler installed below.
constexpr ui::UINT kFailingMessage = ui::WM_APP + 7;

class FormExceptionTest : public TestFormFixture {
protected:
    void SetUp() override {
        TestFormFixture::SetUp();
        Application->Title = "Test program";
    }
    void TearDown() override { Application->Title.clear(); }

    // The boxes shown from `before` on, as "caption|text".
    std::vector<std::string> boxesSince(std::size_t before) const {
        // Called with the box count taken before an action, so only boxes that action produced are
        // compared.
        std::vector<std::string> shown;
        for (std::size_t i = before; i < driver.messageBoxes().size(); ++i) {
            shown.push_back(driver.messageBoxes()[i].caption + "|" + driver.messageBoxes()[i].text);
        }
        return shown;
    }
};

// Wherever an error escapes, the loop catches it: one box with the title as
// caption and the error's message, and the form goes on.
TEST_F(FormExceptionTest, AnErrorEscapingAHandlerIsShownAndTheFormGoesOn) {
    auto& image = get<TImage>("EQResetImage");
    auto& timer = get<TTimer>("Timer1");
    auto& close = get<TMenuItem>("CloseMenu");
    auto& tray = get<TCTrayIcon>("CTrayIcon");
    image.OnClick = [](TObject*) { throw std::runtime_error("the click failed"); };
    timer.OnTimer = [&timer](TObject*) {
        // Disabled before throwing so the timer fires once; otherwise later driver advances would
        // keep throwing.
        timer.SetEnabled(false);
        throw std::runtime_error("the timer failed");
    };
    close.OnClick = [](TObject*) { throw std::runtime_error("the menu failed"); };
    // Throws a value that is not a std::exception, so there is no message and the box's text is
    // empty.
    form.SetMessageHandler(kFailingMessage, [](ui::WPARAM, ui::LPARAM) -> ui::LRESULT { throw 42; });

    const struct {
        const char* what;
        std::function<void()> act;
        const char* shown;
    } cases[] = {
        {"click", [&] { driver.click(form, centreOf(image)); }, "Test program|the click failed"},
        {"timer", [&] { timer.SetEnabled(true); driver.advance(std::chrono::milliseconds(20)); },
         "Test program|the timer failed"},
        {"menu",
         [&] {
             // The answer is queued before the right-button-up on the tray icon opens the popup,
             // so the menu returns the close item's command.
             driver.answerPopupMenu(close.Command());
             driver.clickTrayIcon(tray.IconId(), ui::WM_RBUTTONUP);
         },
         "Test program|the menu failed"},
        {"posted message of unknown error type",
         [&] {
             ui::PostMessage(&form, kFailingMessage);
             driver.runUntilIdle();
         },
         "Test program|"},
        {"sent message", [&] { ui::SendMessage(&form, kFailingMessage); }, "Test program|"},
    };
    for (const auto& c : cases) {
        const std::size_t before = driver.messageBoxes().size();
        c.act();
        EXPECT_EQ(boxesSince(before), std::vector<std::string>{c.shown}) << c.what;
        EXPECT_TRUE(form.exists()) << c.what;
    }
    // Masking with 0xF0 isolates the icon bits of the message-box type.
    EXPECT_EQ(driver.messageBoxes().back().type & 0xF0u, ui::MB_ICONERROR);

    // Still answering: a handler that works runs as before.
    int clicks = 0;
    image.OnClick = [&](TObject*) { ++clicks; };
    driver.click(form, centreOf(image));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
