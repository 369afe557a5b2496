/*
 * Drives a RecordingWindow through a headless Driver that makes mouse input, moves a virtual clock
 * and runs the message queue, then checks the messages the window logged, in the order they came.
 * The fixture opens one window at screen (100,100), 200 by 150, so client point (20,30) is screen
 * (120,130); tests that need double-clicks open a second window, passing true as openAt's second
 * argument. Timing tests move only the driver's clock, so tick times and hover delays are exact.
 * The threading tests post or send from a std::thread and let the driver deliver on the test
 * thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "RecordingWindow.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/headless/Driver.h"

using namespace ui;
using namespace std::chrono_literals;

namespace {

// Filter for messages(): only left-button presses, releases and double-clicks, so moves and other
// traffic do not disturb the expected sequences.
const std::vector<UINT> kButtons = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};

// Each test gets its own driver and window; the ASSERT in SetUp ends the test if the window cannot
// be opened.
class WindowMessagesTest : public ::testing::Test {
protected:
    headless::Driver driver;
    RecordingWindow window;

    void SetUp() override { ASSERT_TRUE(window.openAt(rectAt(100, 100, 200, 150))); }
};

TEST_F(WindowMessagesTest, ClickSendsMoveDownUpAtClientCoordinates) {
    // The click first moves the pointer to (20,30), so the filtered log starts with WM_MOUSEMOVE;
    // the press carries the client point and MK_LBUTTON, and the release carries no button flags,
    // since the button is already up.
    driver.click(window, {20, 30});
    EXPECT_EQ(window.messages({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    const auto down = window.entries(WM_LBUTTONDOWN).at(0);
    EXPECT_EQ(pointFromParam(down.lParam), (Point{20, 30}));
    EXPECT_EQ(down.wParam, MK_LBUTTON);
    EXPECT_EQ(window.entries(WM_LBUTTONUP).at(0).wParam, 0u);
}

// One case: whether the window opts in to double-clicks, the pause on the driver's clock between
// clicks, the second click's client point (the first is always (10,10)), and the left-button
// messages expected.
struct DoubleClickCase {
    const char* name;
    bool doubleClicks;
    std::chrono::milliseconds pause;
    Point second;
    std::vector<UINT> expected;
};

class DoubleClickTest : public ::testing::TestWithParam<DoubleClickCase> {};

TEST_P(DoubleClickTest, SecondPressBecomesDoubleClickOnlyWhenAskedCloseAndQuick) {
    headless::Driver driver;
    RecordingWindow window;
    ASSERT_TRUE(window.openAt(rectAt(0, 0, 100, 100), GetParam().doubleClicks));
    driver.click(window, {10, 10});
    // Only the virtual clock moves, so 100ms and 501ms are exact and the result does not hang on
    // real timing.
    driver.advance(GetParam().pause);
    driver.click(window, GetParam().second);
    EXPECT_EQ(window.messages(kButtons), GetParam().expected);
}

// Traced bounds: (11,9) is one pixel off on each axis and still pairs, (14,10) is four pixels off
// and does not; 100ms pairs and 501ms does not. Without the opt-in, even a quick second click at
// the same point stays a plain press.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClickTest,
    ::testing::Values(
        DoubleClickCase{"QuickAndClose",
                        true,
                        100ms,
                        {11, 9},
                        {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        DoubleClickCase{"WindowDidNotAsk",
                        false,
                        100ms,
                        {10, 10},
                        {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        DoubleClickCase{
            "TooSlow", true, 501ms, {10, 10}, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        DoubleClickCase{"TooFarApart",
                        true,
                        100ms,
                        {14, 10},
                        {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(WindowMessagesTest, ThirdQuickClickStartsOverWithAPress) {
    RecordingWindow dialog;
    ASSERT_TRUE(dialog.openAt(rectAt(400, 400, 50, 50), true));
    // No time passes between the three clicks: the second pairs into a double-click, and the third
    // comes as a plain press, not another double-click.
    for (int i = 0; i < 3; ++i) {
        driver.click(dialog, {5, 5});
    }
    EXPECT_EQ(dialog.messages(kButtons), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                                            WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

// Keys and screen readers click one click at a time: however quick, their
// clicks never pair with each other nor with the user's, and the pointer stays.
TEST_F(WindowMessagesTest, ClicksMadeForKeysNeverPairIntoADoubleClick) {
    RecordingWindow dialog;
    ASSERT_TRUE(dialog.openAt(rectAt(400, 400, 50, 50), true));
    // The user's pointer starts over the fixture window, at screen (120,130).
    driver.mouseMove(window, {20, 30});
    driver.click(dialog, {5, 5});
    // clickAt is the click made for keys: it sends press and release at (5,5) without moving the
    // pointer, so cursorPos still shows where driver.click left it.
    dialog.clickAt({5, 5});
    dialog.clickAt({5, 5});
    EXPECT_EQ(cursorPos(), (Point{400 + 5, 400 + 5}));  // where the user's click left it
    driver.mouseMove(window, {20, 30});
    dialog.clickAt({6, 6});
    EXPECT_EQ(cursorPos(), (Point{100 + 20, 100 + 30}));
    // A user click at (6,6) just after a key click at (6,6) still comes as a plain press, so key
    // clicks do not start a pair either.
    driver.click(dialog, {6, 6});
    EXPECT_EQ(dialog.messages(kButtons),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                 WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // Index 3 is the fourth press, the clickAt at (6,6): key clicks carry the same client point
    // and button flag as the user's.
    const auto down = dialog.entries(WM_LBUTTONDOWN).at(3);
    EXPECT_EQ(pointFromParam(down.lParam), (Point{6, 6}));
    EXPECT_EQ(down.wParam, MK_LBUTTON);
}

TEST_F(WindowMessagesTest, CaptureKeepsMouseMessagesUntilReleased) {
    // The window's own handler takes the capture on press and drops it on release.
    window.onMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN) {
            window.setCapture();
        } else if (message == WM_LBUTTONUP) {
            releaseCapture();
        }
        return std::nullopt;
    };
    driver.mouseMove(window, {10, 10});
    driver.mouseDown(window, {10, 10});
    driver.mouseMove(window, {-50, 300});  // far outside
    driver.mouseUp(window, {-50, 300});
    // Clear the log so only what follows the release is checked: a move outside the window no
    // longer reaches it.
    window.log.clear();
    driver.mouseMove(window, {-40, 300});

    EXPECT_TRUE(window.entries(WM_MOUSEMOVE).empty());
    EXPECT_EQ(captureWindow(), nullptr);
}

// Capture taken after the press: the move and the release at (-50,300) still arrive, in client
// coordinates, negative values included.
TEST_F(WindowMessagesTest, CapturedMoveAndReleaseOutsideArriveInClientCoordinates) {
    driver.mouseDown(window, {10, 10});
    window.setCapture();
    driver.mouseMove(window, {-50, 300});
    driver.mouseUp(window, {-50, 300});
    ASSERT_EQ(window.entries(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(pointFromParam(window.entries(WM_LBUTTONUP)[0].lParam), (Point{-50, 300}));
    EXPECT_EQ(pointFromParam(window.entries(WM_MOUSEMOVE).back().lParam), (Point{-50, 300}));
}

TEST_F(WindowMessagesTest, HoverComesAfterItsTimeAndLeaveWhenThePointerGoes) {
    bool tracking = false;  // one request at a time, as the dialogs ask
    window.onMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEMOVE && !tracking) {
            // tracking makes the request once, on the first move: hover and leave together, with a
            // 50ms hover time.
            tracking = window.trackMouseEvent(TME_HOVER | TME_LEAVE, 50);
        }
        return std::nullopt;
    };
    driver.mouseMove(window, {40, 40});
    driver.advance(30ms);
    driver.mouseMove(window, {41, 41});  // within the resting slack: the hover time keeps running
    // 30ms plus 19ms is 49ms, one short of the hover time, so nothing yet; the next millisecond
    // brings one hover, reported at the latest resting point (41,41).
    driver.advance(19ms);
    EXPECT_TRUE(window.entries(WM_MOUSEHOVER).empty());
    driver.advance(1ms);
    ASSERT_EQ(window.entries(WM_MOUSEHOVER).size(), 1u);
    EXPECT_EQ(pointFromParam(window.entries(WM_MOUSEHOVER)[0].lParam), (Point{41, 41}));

    // Half a second more brings no second hover, and the leave waits for the pointer to quit the
    // window, which mouseAway does.
    driver.advance(500ms);
    EXPECT_EQ(window.entries(WM_MOUSEHOVER).size(), 1u) << "one hover per request";
    EXPECT_TRUE(window.entries(WM_MOUSELEAVE).empty());
    driver.mouseAway();
    EXPECT_EQ(window.entries(WM_MOUSELEAVE).size(), 1u);
}

// The move from (40,40) to (60,40) is 20 pixels, outside the resting slack, so the 50ms starts
// again at 40ms: nothing at 80ms, one hover at 90ms.
TEST_F(WindowMessagesTest, MovingAwayFromTheRestingPointRestartsTheHoverTime) {
    driver.mouseMove(window, {40, 40});
    window.trackMouseEvent(TME_HOVER, 50);
    driver.advance(40ms);
    driver.mouseMove(window, {60, 40});
    driver.advance(40ms);
    EXPECT_TRUE(window.entries(WM_MOUSEHOVER).empty());
    driver.advance(10ms);
    EXPECT_EQ(window.entries(WM_MOUSEHOVER).size(), 1u);
}

// The move to (-20,-20) leaves the window while it holds the capture, so the leave is held back;
// it comes once the capture is released and the queue runs to idle.
TEST_F(WindowMessagesTest, LeaveIsHeldBackWhileTheWindowHasTheCapture) {
    driver.mouseMove(window, {10, 10});
    window.trackMouseEvent(TME_LEAVE);
    driver.mouseDown(window, {10, 10});
    window.setCapture();
    driver.mouseMove(window, {-20, -20});
    EXPECT_TRUE(window.entries(WM_MOUSELEAVE).empty());
    releaseCapture();
    driver.runUntilIdle();
    EXPECT_EQ(window.entries(WM_MOUSELEAVE).size(), 1u);
}

TEST_F(WindowMessagesTest, TimersTickAtTheirPeriodUntilKilled) {
    std::vector<std::pair<WPARAM, long long>> ticks;
    window.onMessage = [&](UINT message, WPARAM id, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER) {
            ticks.emplace_back(
                id, std::chrono::duration_cast<std::chrono::milliseconds>(driver.clock().now()).count());
        }
        return std::nullopt;
    };
    const long long start =
        std::chrono::duration_cast<std::chrono::milliseconds>(driver.clock().now()).count();
    window.setTimer(1, 100);
    window.setTimer(2, 250);
    // Over 350ms timer 1 fires at 100, 200 and 300 and timer 2 at 250, logged in time order across
    // both timers.
    driver.advance(350ms);
    EXPECT_EQ(ticks, (std::vector<std::pair<WPARAM, long long>>{
                         {1, start + 100}, {1, start + 200}, {2, start + 250}, {1, start + 300}}));
    EXPECT_TRUE(window.killTimer(1));
    // Killing an id that is already gone returns false.
    EXPECT_FALSE(window.killTimer(1));
    ticks.clear();
    // Timer 2 keeps its own schedule from its start: the next 400ms, up to start+750, hold its
    // ticks at 500 and 750.
    driver.advance(400ms);
    EXPECT_EQ(ticks, (std::vector<std::pair<WPARAM, long long>>{{2, start + 500}, {2, start + 750}}));
}

TEST_F(WindowMessagesTest, MessagesPostedFromAnotherThreadArriveInOrderOnTheWindowThread) {
    std::vector<WPARAM> received;
    std::vector<std::thread::id> threads;
    window.onMessage = [&](UINT message, WPARAM value, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER + 0x2B) {
            received.push_back(value);
            threads.push_back(std::this_thread::get_id());
        }
        return std::nullopt;
    };
    const WindowHandle target = window.handle();
    // The listener is joined before waitForPosted, so all 200 posts are queued before any is
    // delivered; they must still come in posting order and on the test thread.
    std::thread listener([target] {
        for (WPARAM i = 0; i < 200; ++i) {
            PostMessage(target, WM_USER + 0x2B, i, 0);
        }
    });
    listener.join();
    driver.waitForPosted(1s);

    ASSERT_EQ(received.size(), 200u);
    for (WPARAM i = 0; i < 200; ++i) {
        EXPECT_EQ(received[i], i);
    }
    EXPECT_EQ(std::count(threads.begin(), threads.end(), std::this_thread::get_id()), 200);
}

TEST_F(WindowMessagesTest, SendFromAnotherThreadRunsOnTheWindowThreadAndReturnsTheResult) {
    window.onMessage = [&](UINT message, WPARAM value, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            return static_cast<LRESULT>(value * 2);
        }
        return std::nullopt;
    };
    LRESULT result = 0;
    std::thread caller([&] { result = SendMessage(window.handle(), WM_USER, 21, 0); });
    // The caller waits inside SendMessage until the window thread handles it, so the queue is run
    // before join; the handler answers 21 times 2, which is 42.
    ASSERT_TRUE(driver.waitForPosted(1s));
    caller.join();
    EXPECT_EQ(result, 42);
}

TEST_F(WindowMessagesTest, ASendWaitingForAWindowThatGoesIsAnsweredWithZero) {
    window.onMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_USER ? std::optional<LRESULT>(7) : std::nullopt;
    };
    LRESULT result = -1;
    std::thread caller([&] { result = SendMessage(window.handle(), WM_USER, 0, 0); });
    // Let the send be queued; the window goes before the loop hands it out.
    std::this_thread::sleep_for(100ms);
    // The window goes while the send waits in its queue, so the sender gets 0, not the handler's
    // 7.
    window.destroy();
    caller.join();
    EXPECT_EQ(result, 0);
}

TEST_F(WindowMessagesTest, PostingToAWindowThatIsGoneFailsQuietly) {
    const WindowHandle gone = window.handle();
    window.destroy();
    // On a handle whose window is gone, a post gives false and a send gives 0.
    EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(gone, WM_USER, 0, 0), 0);
    EXPECT_FALSE(isWindow(gone));
}

TEST_F(WindowMessagesTest, InvalidPartsAreCoalescedIntoOnePaint) {
    // validate clears what opening left pending, so the only invalid parts are the two 10 by 10
    // squares; their bounds run from (0,0) to (60,60), one WM_PAINT covers both, and nothing is
    // invalid after it.
    window.validate();
    window.invalidate(rectAt(0, 0, 10, 10));
    window.invalidate(rectAt(50, 50, 10, 10));
    int paints = 0;
    window.onMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_PAINT) {
            ++paints;
            EXPECT_EQ(window.invalidBounds(), (Rect{0, 0, 60, 60}));
        }
        return std::nullopt;
    };
    driver.runUntilIdle();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(window.invalidBounds().isEmpty());
}

TEST_F(WindowMessagesTest, CloseDestroysAndCallsTheLastHookAfterDestroy) {
    bool lastHook = false;
    struct SelfEnding : RecordingWindow {
        bool* flag;
        // The flag is set only if the window no longer exists when this runs, so the hook must
        // come after destruction.
        void PostNcDestroy() override { *flag = exists() ? false : true; }
    } popup;
    popup.flag = &lastHook;
    ASSERT_TRUE(popup.openAt(rectAt(0, 0, 10, 10)));
    PostMessage(&popup, WM_CLOSE);
    driver.runUntilIdle();
    EXPECT_EQ(popup.messages({WM_CLOSE, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_TRUE(lastHook);
}

TEST_F(WindowMessagesTest, DragByTheBackgroundMovesTheWindowAndSwallowsTheRelease) {
    window.onMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN) {
            // Posting WM_NCLBUTTONDOWN with HTCAPTION from the press starts a move by the system.
            PostMessage(&window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        }
        return std::nullopt;
    };
    driver.mouseMove(window, {10, 10});
    driver.mouseDown(window, {10, 10});
    driver.mouseMove(window, {40, 30});  // pointer moves 30 right, 20 down
    // The window followed the pointer 30 right and 20 down, from (100,100) to (130,120), so the
    // release at screen (140,130) is client (10,10); the move ends there and the release never
    // reaches the window.
    driver.mouseUp(window, {40 - 30, 30 - 20});
    EXPECT_EQ(window.windowRect(), rectAt(130, 120, 200, 150));
    EXPECT_EQ(driver.record(window).screenRect, rectAt(130, 120, 200, 150));
    EXPECT_EQ(driver.record(window).systemMoves, 1);
    EXPECT_TRUE(window.entries(WM_LBUTTONUP).empty());
}

}  // namespace
