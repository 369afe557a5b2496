/*
 * Exercises the selector popups through the PopupFixture's headless driver. Each popup is opened
 * against an owner window, driven with mouse moves, presses and clicks, and then judged by four
 * things: its item layout, the notifications the owner receives, the result records it reports and
 * the pixels it paints. The small helpers pack a SelectorResult into a three-int tuple, read and
 * count pixel colours on a surface, and build a macro library whose first set holds only the given
 * names. Tests that open several popups in a loop destroy each one before opening the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include "PopupFixture.h"
#include "keyboard/dialogs/CComboPopup.h"
#include "keyboard/dialogs/CDPIPopup.h"
#include "keyboard/dialogs/CLightBrightnessPopup.h"
#include "keyboard/dialogs/CLightModePopup.h"
#include "keyboard/dialogs/CLightSpeedPopup.h"
#include "keyboard/dialogs/CMacroLibraryPopup.h"
#include "keyboard/dialogs/CMultimediaPopup.h"
#include "keyboard/dialogs/CProfilePopup.h"
#include "keyboard/model/MacroLibrary.h"

namespace {

using Bytes = std::tuple<int, int, int>;
// Packs the category and both parameters into one tuple, so an expected result compares in a
// single EXPECT_EQ and prints all three values on failure.
Bytes BytesOf(const SelectorResult& r) {
    return {r.category, r.p1, r.p2};
}

// The background the tests expect behind any item that is not hot.
constexpr ui::COLORREF kFace = ui::RGB(161, 172, 128);

ui::COLORREF ColourAt(const ui::Image& surface, int x, int y) {
    const ui::Argb argb = surface.pixel(x, y);
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, and alpha is dropped so the
    // value compares against RGB constants. For example, 0xFFA1AC80 gives RGB(161, 172, 128),
    // which is kFace.
    return ui::RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// Pixels of one colour inside a rectangle of the surface.
int CountColour(const ui::Image& surface, const ui::Rect& rect, ui::COLORREF colour) {
    int count = 0;
    // The rectangle is half-open, so right and bottom are excluded; a rectangle 2 columns wide and
    // 16 rows high counts at most 32 pixels.
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            count += ColourAt(surface, x, y) == colour;
        }
    }
    return count;
}

MacroLibrary LibraryWith(std::vector<std::string> names) {
    // Starting from Default keeps the library's other contents and replaces only set 0's macros.
    // An empty list leaves set 0 with no macros.
    MacroLibrary library = MacroLibrary::Default();
    library.GetSet(0)->macros.clear();
    for (const std::string& name : names) {
        library.GetSet(0)->AddMacro(name);
    }
    return library;
}

class SelectorPopupsTest : public PopupFixture {};

// Heights are a 3-pixel margin above and below 16-pixel rows; for example, the DPI list is 3 + 10
// × 16 + 3 = 166. The empty macro list holds only a 1-pixel separator with 2 pixels above it,
// giving 9.
TEST_F(SelectorPopupsTest, EveryPopupHasItsKindWidthAndTheHeightOfItsItems) {
    const MacroLibrary three = LibraryWith({"One", "Two", "Three"});
    const MacroLibrary empty = LibraryWith({});
    const struct {
        std::function<CSelectorPopup*()> make;
        int width;
        int height;
        ui::UINT closeMessage;  // when it loses activation
    } cases[] = {
        {[] { return new CComboPopup; }, 169, 3 + 8 * 16 + 3, 1029},
        {[] { return new CProfilePopup; }, 158, 3 + 8 * 16 + 3, 1032},
        {[] { return new CDPIPopup; }, 158, 3 + 10 * 16 + 3, 1042},
        {[] { return new CMultimediaPopup; }, 200, 3 + 7 * 16 + 3, 1045},
        {[&] { return new CMacroLibraryPopup(&three); }, 158, 3 + 3 * 16 + 3, 1047},
        {[&] { return new CMacroLibraryPopup(&empty); }, 158, 3 + 2 + 1 + 3, 1047},
        {[] { return new CLightBrightnessPopup; }, 169, 3 + 5 * 16 + 3, 1064},
        {[] { return new CLightModePopup; }, 169, 3 + 16 * 16 + 3, 1069},
        {[] { return new CLightSpeedPopup; }, 169, 3 + 3 * 16 + 3, 1072},
    };
    for (const auto& c : cases) {
        // Every popup is given 200 pixels; only the mouse-function list takes them.
        auto& popup = Open(c.make(), 1027, 2078, 200);
        // The expected width is each popup's own, except for the multimedia list, whose 200 is the
        // width passed to Open.
        EXPECT_EQ(popup.clientRect(), (ui::Rect{0, 0, c.width, c.height})) << popup.ClassName();
        // Every kind opens at owner client point (20, 30), converted to screen coordinates.
        EXPECT_EQ(popup.windowRect().topLeft(), owner.clientToScreen({20, 30})) << popup.ClassName();
        // Items are inset 3 pixels on both sides, so for a width of 169 the last item ends at 166.
        EXPECT_EQ(popup.Items().front().rect.left, 3);
        EXPECT_EQ(popup.Items().back().rect.right, c.width - 3);
        // Cleared so that only what the loss of activation sends is compared.
        owner.received.clear();
        // Activating the owner takes activation from the popup. The owner must then receive
        // exactly one notification: the popup's close message, the id 2078 given at Open, and the
        // popup's Kind.
        driver.activate(owner);
        EXPECT_EQ(owner.received, (std::vector<Notification>{{c.closeMessage, 2078, popup.Kind()}}))
            << popup.ClassName();
        popup.destroy();
    }
}

TEST_F(SelectorPopupsTest, AnEmptyFirstSetShowsOneSeparatorThatNeverBecomesHot) {
    const MacroLibrary empty = LibraryWith({});
    auto& popup = Open(new CMacroLibraryPopup(&empty), 1027);
    ASSERT_EQ(popup.Items().size(), 1u);
    EXPECT_TRUE(popup.Items()[0].separator);
    // The separator is a 1-pixel line at y = 5, spanning x = 3 up to 155 (158 - 3).
    EXPECT_EQ(popup.Items()[0].rect, (ui::Rect{3, 5, 155, 6}));
    // The separator line is drawn in the hot-fill colour even though it can never become hot.
    EXPECT_EQ(ColourAt(driver.surface(popup), 80, 5), CSelectorPopup::kHotFill);

    // Rows just above, on and just below the separator; none of them may make it hot.
    for (int y : {4, 5, 6}) {
        driver.mouseMove(popup, {80, y});
        EXPECT_EQ(popup.HotItem(), CSelectorPopup::kNoItem) << y;
    }
    // A click on the separator sends the owner nothing.
    Click(popup, {80, 5});
    EXPECT_TRUE(owner.received.empty());
}

TEST_F(SelectorPopupsTest, TheMacroListNamesTheFirstSetsMacros) {
    MacroLibrary library = LibraryWith({"Combo", "Reload"});
    // The second set's macro must not appear, because only set 0 is listed.
    library.AddSet("Other").AddMacro("Elsewhere");
    auto& popup = Open(new CMacroLibraryPopup(&library), 1027, 2080);
    ASSERT_EQ(popup.Items().size(), 2u);
    EXPECT_EQ(popup.Items()[1].text, "Reload");
    // An item's value is its 1-based position, so the second name has value 2.
    EXPECT_EQ(popup.Items()[1].value, 2);
    auto& got = RecordResults(1027);
    Choose(popup, "Reload");
    ASSERT_EQ(got.size(), 1u);
    // A macro choice carries category 0x01 with zero parameters, so the macro is identified only
    // by the name checked next.
    EXPECT_EQ(BytesOf(got[0]), (Bytes{0x01, 0, 0}));
    EXPECT_EQ(got[0].name, "Reload");
    // wParam carries the id passed to Open.
    EXPECT_EQ(owner.received.back().wParam, 2080u);
}

TEST_F(SelectorPopupsTest, TheMenuSendsAHoverMessageOncePerNewHotItem) {
    auto& popup = Open(new CComboPopup, 1027, 2079);
    const Notification closeList{CComboPopup::kCloseListMessage, 2079, CComboPopup::defaultFunction};

    // Two moves inside the same item, near its top and its bottom edge, must produce only one
    // notification. The hover message goes out only when the hot item changes.
    driver.mouseMove(popup, {10, Item(popup, "Default Function").rect.top + 1});
    driver.mouseMove(popup, {150, Item(popup, "Default Function").rect.bottom - 1});
    EXPECT_EQ(owner.received, (std::vector<Notification>{closeList}));

    // Moving to another item sends that item's own hover message with its value as lParam.
    Hover(popup, "Quick Launch");
    EXPECT_EQ(owner.received.back(), (Notification{1033, 2079, CComboPopup::quickLaunch}));
    EXPECT_EQ(owner.received.size(), 2u);

    // Each item by position, the lists first.
    owner.received.clear();
    // Each item sends its own hover message, in item order, with its 1-based position as lParam.
    // The last four positions share message 1033.
    const ui::UINT expected[] = {1046, 1030, 1040, 1043, 1033, 1033, 1033, 1033};
    for (const SelectorItem& item : popup.Items()) {
        Hover(popup, item.text);
    }
    // The menu has eight items, and each is newly hot exactly once, so there must be exactly eight
    // notifications.
    ASSERT_EQ(owner.received.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(owner.received[i], (Notification{expected[i], 2079, static_cast<ui::LPARAM>(i + 1)})) << i;
    }
}

TEST_F(SelectorPopupsTest, PressMoveOffAndReleaseElsewhereSendsNothingAndClearsTheHighlight) {
    // Checks one item without a list and one that opens a list.
    for (const char* text : {"Default Function", "Multimedia"}) {
        auto& popup = Open(new CComboPopup, 1027, 2078);
        const ui::Rect item = Item(popup, text).rect;
        const ui::Point inside = Centre(popup, text);
        Hover(popup, text);
        owner.received.clear();
        // Precondition: the hovered item is painted with the hot fill from its top-left corner.
        ASSERT_EQ(ColourAt(driver.surface(popup), item.left, item.top), CSelectorPopup::kHotFill);

        // While the button is held, the hot item stays the pressed one even with the pointer 40
        // pixels below it.
        const int pressed = popup.HotItem();
        driver.mouseDown(popup, inside);
        driver.mouseMove(popup, {inside.x, inside.y + 40});
        EXPECT_EQ(popup.HotItem(), pressed) << "the hot item stays while the button is held";
        driver.mouseUp(popup, {inside.x, inside.y + 40});

        // Releasing away from the pressed item chooses nothing, clears the hot item and repaints
        // the item face.
        EXPECT_EQ(popup.HotItem(), CSelectorPopup::kNoItem) << text;
        EXPECT_EQ(ColourAt(driver.surface(popup), item.left, item.top), kFace) << text;
        // Only the lists' items tell the owner of the press itself.
        const std::vector<Notification> pressOnly{{1027, 0, 0}};
        // Only Multimedia sends its press notification, which has wParam and lParam 0. Default
        // Function sends nothing at all.
        EXPECT_EQ(owner.received, text == std::string("Multimedia") ? pressOnly : std::vector<Notification>{})
            << text;
        popup.destroy();
    }
}

// The lists the menu opens ignore a press: a press on another item keeps the
// highlight, and the release there takes it away on the screen too.
TEST_F(SelectorPopupsTest, TheMenusListsIgnoreAPress) {
    const MacroLibrary two = LibraryWith({"Combo", "Reload"});
    const std::function<CSelectorPopup*()> lists[] = {
        [] { return new CProfilePopup; },
        [] { return new CDPIPopup; },
        [] { return new CMultimediaPopup; },
        [&] { return new CMacroLibraryPopup(&two); },
    };
    for (const auto& make : lists) {
        // The lists open 158 pixels wide and report under notification 1031.
        auto& popup = Open(make(), 1031, 2078, 158);
        const SelectorItem& first = popup.Items()[0];
        const ui::Point second = Centre(popup, popup.Items()[1].text);
        Hover(popup, first.text);
        owner.received.clear();

        // A press on the second item leaves the first item, index 0, hot.
        driver.mouseDown(popup, second);
        EXPECT_EQ(popup.HotItem(), 0) << popup.ClassName();
        driver.mouseUp(popup, second);
        // The release then clears the hot item, repaints the first item's face and sends no
        // notification.
        EXPECT_EQ(popup.HotItem(), CSelectorPopup::kNoItem) << popup.ClassName();
        EXPECT_EQ(ColourAt(driver.surface(popup), first.rect.left, first.rect.top), kFace) << popup.ClassName();
        EXPECT_TRUE(owner.received.empty()) << popup.ClassName();
        popup.destroy();
    }
}

TEST_F(SelectorPopupsTest, TheMenusOwnChoices) {
    auto& popup = Open(new CComboPopup, 1027, 2081);
    // Before any choice, Result holds category 0x01 with zero parameters.
    EXPECT_EQ(BytesOf(popup.Result()), (Bytes{0x01, 0, 0}));
    auto& got = RecordResults(1027);

    Choose(popup, "Default Function");
    ASSERT_EQ(got.size(), 1u);
    // Default Function reports category 0x06 with p1 0x01. Its record name differs from the item
    // text checked next.
    EXPECT_EQ(BytesOf(got[0]), (Bytes{0x06, 0x01, 0}));
    EXPECT_EQ(got[0].name, "默认功能");
    EXPECT_EQ(owner.received.back().wParam, 2081u);

    Choose(popup, "No Function");
    ASSERT_EQ(got.size(), 2u);
    // No Function clears all three values but keeps its item text as the name.
    EXPECT_EQ(BytesOf(got[1]), (Bytes{0, 0, 0}));
    EXPECT_EQ(got[1].name, "No Function");

    owner.received.clear();
    Choose(popup, "Assign a Shortcut");
    Choose(popup, "Quick Launch");
    // Received filters owner.received by message. These two items each send their own message with
    // lParam 0 rather than a result record.
    EXPECT_EQ(Received(1035), (std::vector<Notification>{{1035, 2081, 0}}));
    EXPECT_EQ(Received(1037), (std::vector<Notification>{{1037, 2081, 0}}));

    // A list's item: its press, then the unchanged record without the control id.
    owner.received.clear();
    Choose(popup, "Window Manage");
    const std::vector<Notification> sent = Received(1027);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Notification{1027, 0, 0}));
    // lParam points at the popup's own Result, so the owner reads the record in place; it is
    // unchanged by this choice.
    EXPECT_EQ(sent[1], (Notification{1027, 0, reinterpret_cast<ui::LPARAM>(&popup.Result())}));
}

TEST_F(SelectorPopupsTest, KeyboardFunctionListsReportTheirCodes) {
    const struct {
        std::function<CSelectorPopup*()> make;
        const char* text;
        int code;
    } cases[] = {
        {[] { return new CProfilePopup; }, "Mute", 0xA0},
        {[] { return new CProfilePopup; }, "Stop", 0xA7},
        {[] { return new CDPIPopup; }, "WWW Search", 0xA8},
        {[] { return new CDPIPopup; }, "Calculator", 0xB1},
    };
    // Recorded once before the loop, so results accumulate across all four popups.
    auto& got = RecordResults(1027);
    for (const auto& c : cases) {
        auto& popup = Open(c.make(), 1027, 2082);
        Choose(popup, c.text);
        ASSERT_FALSE(got.empty());
        // These lists report category 0x02 with the item's code in p1.
        EXPECT_EQ(BytesOf(got.back()), (Bytes{0x02, c.code, 0})) << c.text;
        EXPECT_EQ(got.back().name, c.text);
        EXPECT_EQ(owner.received.back().wParam, 2082u);
        popup.destroy();
    }
    // Each choice adds exactly one result and one notification 1027, so four popups give four of
    // each.
    EXPECT_EQ(got.size(), 4u) << "a press on these lists tells the owner nothing";
    EXPECT_EQ(Received(1027).size(), 4u);
}

TEST_F(SelectorPopupsTest, MouseFunctionsReportTheirBytesAndTakeTheWidthGivenAtOpen) {
    auto& popup = Open(new CMultimediaPopup, 1044, 2012, 120);
    // The width given at Open is taken as is: 120 wide, and 3 + 7 × 16 + 3 = 118 high.
    EXPECT_EQ(popup.clientRect(), (ui::Rect{0, 0, 120, 3 + 7 * 16 + 3}));
    // Fire is the seventh item: its top is 3 + 6 × 16 = 99, its bottom 115 and its right edge 120
    // - 3 = 117.
    EXPECT_EQ(Item(popup, "Fire").rect, (ui::Rect{3, 99, 117, 115}));
    auto& got = RecordResults(1044);
    const struct {
        const char* text;
        Bytes bytes;
    } cases[] = {
        {"Click", {0x03, 0x01, 0}},       {"Menu", {0x03, 0x02, 0}},       {"Middle Button", {0x03, 0x04, 0}},
        {"IE Backward", {0x03, 0x08, 0}}, {"IE Forward", {0x03, 0x10, 0}}, {"Double-click", {0x04, 0, 0}},
        {"Fire", {0x05, 0, 0}},
    };
    for (const auto& c : cases) {
        Choose(popup, c.text);
        ASSERT_FALSE(got.empty()) << c.text;
        EXPECT_EQ(BytesOf(got.back()), c.bytes) << c.text;
        EXPECT_EQ(got.back().name, c.text);
        EXPECT_EQ(owner.received.back().wParam, 2012u) << c.text;
    }
    EXPECT_EQ(got.size(), 7u);
    EXPECT_EQ(Received(1044).size(), 7u) << "a press on this list tells the owner nothing";
}

TEST_F(SelectorPopupsTest, LightingListsReportThePositionAndTellOfThePress) {
    const struct {
        std::function<CSelectorPopup*()> make;
        ui::UINT notify;
        const char* text;
        int position;
    } cases[] = {
        {[] { return new CLightBrightnessPopup; }, 1063, "0%", 0},
        {[] { return new CLightBrightnessPopup; }, 1063, "100%", 4},
        {[] { return new CLightModePopup; }, 1068, "Light Off", 0},
        {[] { return new CLightModePopup; }, 1068, "User Define", 15},
        {[] { return new CLightSpeedPopup; }, 1071, "Fast", 2},
    };
    for (const auto& c : cases) {
        // Cleared because several cases share a notify id, and results from an earlier case would
        // otherwise remain.
        auto& got = RecordResults(c.notify);
        got.clear();
        owner.received.clear();
        auto& popup = Open(c.make(), c.notify, 2092);
        Choose(popup, c.text);
        ASSERT_EQ(got.size(), 1u) << c.text;
        // The category holds the item's zero-based position; for example, 100% is the fifth
        // brightness, giving 4, and User Define is the last of 16 modes, giving 15.
        EXPECT_EQ(BytesOf(got[0]), (Bytes{c.position, 0, 0})) << c.text;
        EXPECT_EQ(got[0].name, c.text);
        // The first notification is the press with wParam and lParam 0; only the result carries
        // the id 2092.
        EXPECT_EQ(Received(c.notify).front(), (Notification{c.notify, 0, 0})) << "the press, " << c.text;
        EXPECT_EQ(owner.received.back().wParam, 2092u);
        popup.destroy();
    }
}

TEST_F(SelectorPopupsTest, ThePictureHotFillArrowTextColourAndNarrowedText) {
    auto& menu = Open(new CComboPopup, 1027, 2078);
    Hover(menu, "Multimedia");
    const ui::Image surface = driver.surface(menu);
    const ui::Rect hot = Item(menu, "Multimedia").rect;
    // The hot fill covers the item's rectangle up to its far corner. The row at hot.bottom already
    // belongs to the next item, because items are adjacent 16-pixel rows.
    EXPECT_EQ(ColourAt(surface, hot.left, hot.top), CSelectorPopup::kHotFill);
    EXPECT_EQ(ColourAt(surface, hot.right - 1, hot.bottom - 1), CSelectorPopup::kHotFill);
    EXPECT_EQ(ColourAt(surface, hot.left, hot.bottom), kFace) << "the next item is not hot";

    // The arrow: columns of 1, 3, 5 and 7 white pixels leftwards from the tip.
    for (const char* text : {"Multimedia", "Mouse Function"}) {
        const ui::Rect item = Item(menu, text).rect;
        // The hovered Multimedia item has the hot fill around its arrow; Mouse Function keeps the
        // face.
        const ui::COLORREF around = text == std::string("Multimedia") ? CSelectorPopup::kHotFill : kFace;
        const int r = item.right;
        const int t = item.top;
        // The arrow's tip is at (right - 3, top + 6). Column c to its left is white from top + 6 -
        // c to top + 6 + c, which is 2c + 1 pixels. For example, column 3 at right - 6 spans top +
        // 3 to top + 9, and the pixel just above and just below stays the background.
        for (int column = 0; column < 4; ++column) {
            const int x = r - 3 - column;
            EXPECT_EQ(ColourAt(surface, x, t + 5 - column), around) << text << " above column " << column;
            for (int y = t + 6 - column; y <= t + 6 + column; ++y) {
                EXPECT_EQ(ColourAt(surface, x, y), CSelectorPopup::kWhiteText)
                    << text << " " << x << "," << y;
            }
            EXPECT_EQ(ColourAt(surface, x, t + 7 + column), around) << text << " below column " << column;
        }
        EXPECT_EQ(ColourAt(surface, r - 2, t + 6), around) << "nothing right of the tip";
    }
    // Shifting the rectangle 4 pixels left drops its right 4 columns, where an arrow would sit,
    // and adds margin columns instead. Equal white counts show that nothing white is drawn in
    // those right columns.
    EXPECT_EQ(
        CountColour(surface, Item(menu, "Default Function").rect.offset(-4, 0), CSelectorPopup::kWhiteText),
        CountColour(surface, Item(menu, "Default Function").rect, CSelectorPopup::kWhiteText))
        << "items without a list have no arrow at the right";

    // The lighting lists write black, also on the hot item.
    auto& speeds = Open(new CLightSpeedPopup, 1071, 2093);
    Hover(speeds, "Normal");
    const ui::Image lit = driver.surface(speeds);
    // On a lighting list even the hot item's text is black: more than 10 black pixels and no white
    // ones.
    EXPECT_GT(CountColour(lit, Item(speeds, "Normal").rect, CSelectorPopup::kBlackText), 10);
    EXPECT_EQ(CountColour(lit, Item(speeds, "Normal").rect, CSelectorPopup::kWhiteText), 0);
    SaveArtefact(speeds, "light_speed_popup.png");
    speeds.destroy();

    // A name too long for its item stops two pixels short of the item's right edge.
    const MacroLibrary library = LibraryWith({"A macro with a name far longer than the list is wide"});
    auto& macros = Open(new CMacroLibraryPopup(&library), 1027);
    const ui::Rect item = macros.Items()[0].rect;
    const ui::Image listed = driver.surface(macros);
    SaveArtefact(macros, "macro_popup.png");
    // The long name reaches into the last 30 columns before the final 2. The item is not hovered,
    // so the background is the face.
    EXPECT_GT(CountColour(listed, ui::Rect{item.right - 30, item.top, item.right - 2, item.bottom},
                          CSelectorPopup::kWhiteText),
              0)
        << "the text runs to the end";
    // The final 2 columns are entirely face: 2 columns × 16 rows gives 32 pixels.
    EXPECT_EQ(CountColour(listed, ui::Rect{item.right - 2, item.top, item.right, item.bottom}, kFace),
              2 * 16);
}

}  // namespace
