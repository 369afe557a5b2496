/*
 * Drives dialogs, popups and windows through the headless driver and checks which messages each
 * one gets. Each modal run takes the next callback queued with answerModal, in the order the runs
 * start, and whatever that callback does happens while the run is open; a run with nothing queued
 * comes back as IDCANCEL. RecordingWindow logs every message it receives, which entries reads
 * back, and driver.record gives the state the driver keeps for a window. Before each test the
 * fixture opens a 300 by 200 main window, so every dialog and popup here is owned by it or by a
 * dialog over it.
 */
#include <gtest/gtest.h>

#include "RecordingWindow.h"
#include <thread>

#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/headless/Driver.h"

using namespace ui;
using namespace std::chrono_literals;

namespace {

// Dialog that notes when it is set up and when it is torn down, so a test can check that a modal
// run both began and ended its window; every message still goes on to Dialog's own handling.
class TestDialog : public Dialog {
public:
    using Dialog::Dialog;
    std::vector<UINT> log;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITDIALOG || message == WM_DESTROY) {
            log.push_back(message);
        }
        return Dialog::WindowProc(message, wParam, lParam);
    }
};

// The driver is declared before the main window, so it is built first and outlives that window.
class ModalTest : public ::testing::Test {
protected:
    headless::Driver driver;
    RecordingWindow main;
    void SetUp() override { ASSERT_TRUE(main.openAt(rectAt(0, 0, 300, 200))); }
};

TEST_F(ModalTest, NestedModalRunsEndInsideOutWithTheirOwnResults) {
    std::vector<std::string> steps;
    TestDialog outer(&main);
    TestDialog inner(&outer);
    // Queued first, so it answers the first run to start, which is the outer one; inside it the
    // inner run starts and takes the second answer, and the outer run ends with 7 only after the
    // inner one has returned.
    driver.answerModal([&](Window& dialog) {
        steps.push_back("outer shown");
        EXPECT_EQ(&dialog, &outer);
        EXPECT_FALSE(main.isEnabled());
        const int innerResult = inner.DoModal();
        steps.push_back("inner returned " + std::to_string(innerResult));
        outer.EndDialog(7);
    });
    driver.answerModal([&](Window& dialog) {
        steps.push_back("inner shown");
        EXPECT_EQ(&dialog, &inner);
        EXPECT_FALSE(outer.isEnabled());
        inner.EndDialog(5);
    });

    const int result = outer.DoModal();

    EXPECT_EQ(result, 7);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer shown", "inner shown", "inner returned 5"}));
    // The inner dialog was both set up and destroyed, which shows that its run took its window
    // down before returning.
    EXPECT_EQ(inner.log, (std::vector<UINT>{WM_INITDIALOG, WM_DESTROY}));
    // Ending the outer run destroyed it and gave input back to the main window it had disabled.
    EXPECT_FALSE(outer.exists());
    EXPECT_TRUE(main.isEnabled());
}

// A logout while dialogs are open over the window: each modal run ends as its
// cancel would, any question asked after that is answered so at once, and
// the window then gets the message that ends the program.
TEST_F(ModalTest, AProgramEndLeavesEveryModalRunBeforeTheWindowHearsIt) {
    constexpr UINT kEndProgram = WM_USER + 9;
    TestDialog outer(&main);
    TestDialog inner(&outer);
    TestDialog later(&outer);
    std::vector<std::string> steps;
    // Answer to the outer run: each step starts only once the step before it is over, so their
    // results record what the program end did to each run. 2 is IDCANCEL, the cancel answer for
    // the runs and for the box alike.
    driver.answerModal([&](Window&) {
        steps.push_back("inner " + std::to_string(inner.DoModal()));
        // By the time the inner run has returned, the main window holds exactly one entry of the
        // end message, and that is before later is even opened.
        steps.push_back("heard " + std::to_string(main.entries(kEndProgram).size()));
        steps.push_back("later " + std::to_string(later.DoModal()));
        steps.push_back("box " + std::to_string(messageBox(&outer, "Save?", "Question", MB_YESNO)));
    });
    // Answer to the inner run, which posts the end from another thread; join waits for the post to
    // finish before the callback returns.
    driver.answerModal([&](Window&) {
        std::thread([&] { EXPECT_TRUE(postProgramEnd(main.handle(), kEndProgram)); }).join();
    });

    EXPECT_EQ(outer.DoModal(), IDCANCEL);

    EXPECT_EQ(steps, (std::vector<std::string>{"inner 2", "heard 1", "later 2", "box 2"}));
    EXPECT_EQ(later.log, (std::vector<UINT>{WM_INITDIALOG, WM_DESTROY}));
    // No message box is left open, because the Save? box was answered at once instead of waiting.
    EXPECT_TRUE(driver.messageBoxes().empty());
    EXPECT_TRUE(main.isEnabled());
    // A handle with no window cannot be posted to, so postProgramEnd reports false.
    EXPECT_FALSE(postProgramEnd(WindowHandle{}, kEndProgram));
}

TEST_F(ModalTest, OwnerGetsNoInputWhileTheModalRuns) {
    TestDialog dialog(&main);
    driver.answerModal([&](Window&) {
        // The click lands while the dialog's run is open; the main window is disabled by that run
        // and must not log it.
        driver.click(main, {10, 10});
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(main.entries(WM_LBUTTONDOWN).empty());
    // After the run the same click does reach the main window, which shows that the empty log
    // above was caused by the run and not by the point clicked.
    driver.click(main, {10, 10});
    EXPECT_EQ(main.entries(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(ModalTest, ModalRunWithoutAnAnswerIsCancelled) {
    TestDialog dialog(&main);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// A window that lives on (a form shown modally from a button) is answered
// anew at each of its modal runs.
TEST_F(ModalTest, AWindowRunModallyAgainIsAnsweredEachTime) {
    RecordingWindow lasting;
    ASSERT_TRUE(lasting.openAt(rectAt(20, 20, 100, 80)));
    for (int run = 1; run <= 3; ++run) {
        // run is captured by value, so each queued answer ends its run with its own number: 1,
        // then 2, then 3.
        driver.answerModal([&, run](Window& shown) {
            EXPECT_EQ(&shown, &lasting);
            lasting.endModal(run);
        });
        EXPECT_EQ(lasting.runModal(), run);
    }
    // modalRuns counts all three runs, because a window that stays open is not used up by a single
    // run.
    EXPECT_EQ(lasting.modalRuns(), 3u);
}

TEST_F(ModalTest, CloseCancelsAModalDialogAndTimersKeepTickingInside) {
    TestDialog dialog(&main);
    int ticks = 0;
    main.onMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER) {
            ++ticks;
        }
        return std::nullopt;
    };
    // Timer 1 fires every 1000 ms; advancing the driver's clock by 3000 ms inside the dialog's run
    // must give the main window three WM_TIMER messages, even though that window is disabled.
    main.setTimer(1, 1000);
    driver.answerModal([&](Window&) {
        driver.advance(3000ms);
        // WM_CLOSE sent to a modal dialog ends its run as IDCANCEL.
        PostMessage(&dialog, WM_CLOSE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ModalTest, ClickOnTheOwnerTakesActivationFromItsPopup) {
    RecordingWindow popup;
    ASSERT_TRUE(popup.create({.rect = rectAt(50, 50, 80, 60),
                              .owner = &main,
                              .visible = true,
                              .doubleClicks = true,
                              .topmost = true,
                              .toolWindow = true}));
    EXPECT_TRUE(popup.isActive());
    // Being made active at creation gave the popup one WM_NCACTIVATE, with wParam TRUE.
    ASSERT_EQ(popup.entries(WM_NCACTIVATE).size(), 1u);
    EXPECT_EQ(popup.entries(WM_NCACTIVATE)[0].wParam, static_cast<WPARAM>(TRUE));

    // The point 250,150 lies on the main window and outside the popup, which sits at 50,50 and is
    // 80 by 60.
    driver.click(main, {250, 150});

    ASSERT_EQ(popup.entries(WM_NCACTIVATE).size(), 2u);
    EXPECT_EQ(popup.entries(WM_NCACTIVATE)[1].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_TRUE(main.isActive());
    // The deactivation comes before the click that caused it.
    const auto& log = main.log;
    const auto activation =
        std::find_if(log.begin(), log.end(), [](auto& e) { return e.message == WM_NCACTIVATE; });
    const auto press =
        std::find_if(log.begin(), log.end(), [](auto& e) { return e.message == WM_LBUTTONDOWN; });
    // Iterators into the same log compare by position, so less here means earlier.
    EXPECT_LT(activation, press);
    EXPECT_TRUE(driver.record(popup).topmost);
    EXPECT_TRUE(driver.record(popup).toolWindow);
}

// A click on the control that opened a popup closes the popup and goes no
// further, so the control does not open it again; a click elsewhere on the
// owner goes on to it.
TEST_F(ModalTest, ClickOnThePopupsOpenerOnlyClosesThePopup) {
    // Each case gives the point clicked on the owner and how many presses the owner should log.
    // The opener sits at 10,10 and is 60 by 30, so it contains 30,20, while 250,150 lies outside
    // both the opener and the popup.
    const struct {
        const char* where;
        Point click;
        size_t ownerPresses;
    } cases[] = {{"opener", {30, 20}, 0}, {"elsewhere", {250, 150}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // The log is cleared so that each case counts only its own presses.
        main.log.clear();
        RecordingWindow popup;
        ASSERT_TRUE(popup.create({.rect = rectAt(10, 40, 80, 60),
                                  .owner = &main,
                                  .visible = true,
                                  .topmost = true,
                                  .toolWindow = true,
                                  .opener = rectAt(10, 10, 60, 30)}));
        ASSERT_TRUE(popup.isActive());

        driver.click(main, c.click);

        // In both cases the popup was deactivated, whether or not the click went on to the owner.
        ASSERT_EQ(popup.entries(WM_NCACTIVATE).size(), 2u);
        EXPECT_EQ(popup.entries(WM_NCACTIVATE)[1].wParam, static_cast<WPARAM>(FALSE));
        EXPECT_TRUE(main.isActive());
        EXPECT_EQ(main.entries(WM_LBUTTONDOWN).size(), c.ownerPresses);
        EXPECT_EQ(main.entries(WM_LBUTTONUP).size(), c.ownerPresses) << "a release without its press";
    }
}

// A notice on the screen: shown, brought up and clicked, it leaves the active window alone.
TEST_F(ModalTest, WindowThatDoesNotActivateNeverTakesTheActivation) {
    // The main window is made active first, so there is an activation the notice could take.
    driver.activate(main);
    RecordingWindow notice;
    ASSERT_TRUE(notice.create({.rect = rectAt(400, 300, 100, 40),
                               .visible = true,
                               .topmost = true,
                               .toolWindow = true,
                               .activate = false}));
    // Neither bringing the notice to the front nor clicking it moves the activation, yet the click
    // itself is delivered to it.
    notice.bringToFront();
    driver.click(notice, {10, 10});

    EXPECT_TRUE(main.isActive());
    EXPECT_TRUE(notice.entries(WM_NCACTIVATE).empty());
    EXPECT_EQ(notice.entries(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_FALSE(driver.record(notice).activates);
    EXPECT_TRUE(driver.record(notice).visible);
}

TEST_F(ModalTest, ShapeAndAlphaAreRecordedAndInputOutsideTheShapeMissesTheWindow) {
    // An L shape: the full width for the top 100 rows, and only the leftmost 50 columns below
    // that. The point 200,150 falls in the part cut away and 20,150 in the strip that is kept.
    Region shape(rectAt(0, 0, 300, 100));
    shape.unite(rectAt(0, 100, 50, 100));
    main.setShape(shape);
    main.setAlpha(128);
    main.setCursor(Cursor::hand);

    EXPECT_EQ(driver.record(main).shape, shape);
    EXPECT_EQ(driver.record(main).alpha, 128);
    EXPECT_EQ(driver.record(main).cursor, Cursor::hand);
    driver.click(main, {200, 150});
    EXPECT_TRUE(main.entries(WM_LBUTTONDOWN).empty());
    driver.click(main, {20, 150});
    EXPECT_EQ(main.entries(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(ModalTest, TheDesktopShowsShapedWindowsUnderTheirTopmostPopups) {
    // Colours are 32-bit words with alpha in the top byte; this one is opaque red, and the popup
    // below is opaque blue.
    Image red(300, 200, 0xFFFF0000u);
    main.present(red);
    main.setShape(Region(rectAt(0, 0, 300, 100)));
    RecordingWindow popup;
    ASSERT_TRUE(
        popup.create({.rect = rectAt(250, 50, 100, 100), .owner = &main, .visible = true, .topmost = true}));
    popup.present(Image(100, 100, 0xFF0000FFu));

    // The capture starts 10 to the left of the screen origin, so capture x is screen x plus 10:
    // pixel 0,10 is screen -10,10 beside the window, and pixel 10,10 is the window's corner.
    // 0xFF404040 is the colour the test expects wherever no window is shown.
    const Image desktop = driver.desktop(rectAt(-10, 0, 400, 200));
    EXPECT_EQ(desktop.size(), (Size{400, 200}));
    EXPECT_EQ(desktop.pixel(0, 10), 0xFF404040u) << "left of the window";
    EXPECT_EQ(desktop.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(desktop.pixel(10, 150), 0xFF404040u) << "outside the shape";
    // Capture x 270 is screen x 260, inside the popup that spans 250 to 350; at y 160 the point is
    // below the popup, which ends at 150, and outside the main window's shape.
    EXPECT_EQ(desktop.pixel(270, 60), 0xFF0000FFu) << "the popup above its owner";
    EXPECT_EQ(desktop.pixel(270, 160), 0xFF404040u);

    popup.setAlpha(128);
    const Image mixed = driver.desktop(rectAt(0, 0, 400, 200));
    // With alpha 128 the popup gives 128 of 255 parts of its blue and the red below keeps 127
    // parts, hence 0x80 blue and 0x7F red. This capture starts at the origin, so 270,60 lies over
    // the main window's shape.
    EXPECT_EQ(mixed.pixel(270, 60), 0xFF7F0080u) << "half the popup, half the window below";
    // At 270,120 the main window's shape is absent, so the popup blends with the desktop colour:
    // 0x20 in red and green, and 0x80 plus 0x20 in blue.
    EXPECT_EQ(mixed.pixel(270, 120), 0xFF2020A0u) << "half the popup, half the desktop";
}

TEST_F(ModalTest, ShowHideMinimiseAreRecorded) {
    // Each show command is read back from the driver's record; hiding main also empties
    // visibleWindows, since main was the only window visible.
    main.show(ShowCommand::minimize);
    EXPECT_TRUE(driver.record(main).minimized);
    main.show(ShowCommand::showNormal);
    EXPECT_FALSE(driver.record(main).minimized);
    main.show(ShowCommand::hide);
    EXPECT_FALSE(driver.record(main).visible);
    EXPECT_TRUE(driver.visibleWindows().empty());
}

TEST_F(ModalTest, DestroyingTheOwnerDestroysItsPopupsFirst) {
    std::vector<std::string> order;
    RecordingWindow popup;
    ASSERT_TRUE(popup.create({.rect = rectAt(0, 0, 10, 10), .owner = &main, .visible = true}));
    popup.onMessage = [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY) {
            order.push_back("popup");
        }
        return std::nullopt;
    };
    main.onMessage = [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY) {
            order.push_back("main");
        }
        return std::nullopt;
    };
    // Destroying the owner sends WM_DESTROY to its popup before sending one to the owner itself.
    main.destroy();
    EXPECT_EQ(order, (std::vector<std::string>{"popup", "main"}));
}

}  // namespace
