// Both programs on a dense screen: a virtual X server of 3840 x 2160 with the
// toolkit's scale at 2 and at 1.5, as a user sets it (and at 1, plain). Each window must come at
// its logical size times the scale, drawn at the device pixels (not its plain
// pixels enlarged), shaped to the whole of what it draws, and take clicks and
// drags where its controls are drawn. The windows stay in the build folder's
// artefacts/dense for a look.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/settings/ResolutionFolder.h"
#include "keyboard/resources/MainWindowLayout.h"
#include "platform/ui/Image.h"
#include "sim/headset/HeadsetStateFile.h"
#include "support/ChildProcess.h"
#include "PanelSkinPictures.h"

// Last: Xlib's macros would clash with names above.
#include "support/XDesktopSession.h"
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 3840;
constexpr int kScreenHeight = 2160;
const std::string kScreen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

int devicePixels(int logical, double scale) {
    return static_cast<int>(std::lround(logical * scale));
}

class DenseScreenDesktopTest : public ::testing::TestWithParam<double>, protected XDesktopSession {
protected:
    DenseScreenDesktopTest() : XDesktopSession(kScreen) {}

    void SetUp() override {
        const std::optional<std::string> missing = open();
        ASSERT_FALSE(missing) << *missing;
        // A window gone between finding it and asking about it is an answer,
        // not a reason to end the test (and leave its server running).
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    double scale() const { return GetParam(); }
    std::string scaleName() const { return scale() == 1.0 ? "1" : scale() == 2.0 ? "2" : "1.5"; }

    std::vector<std::string> environment(std::vector<std::string> extra = {}) const {
        extra.insert(extra.begin(), "QT_SCALE_FACTOR=" + scaleName());
        return XDesktopSession::environment(extra);
    }


    std::vector<unsigned long> windowsOf(const ChildProcess& program) {
        const auto found = xdotool({"search", "--onlyvisible", "--pid", std::to_string(program.pid())});
        std::vector<unsigned long> ids;
        std::istringstream lines(found.value_or(""));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) {
                ids.push_back(std::stoul(line));
            }
        }
        return ids;
    }

    // The program's window once it is mapped and painted, in device pixels:
    // the largest it shows (a popup may be open too).
    std::optional<Box> windowOf(const ChildProcess& program) {
        const auto found =
            xdotool({"search", "--sync", "--onlyvisible", "--pid", std::to_string(program.pid())});
        if (!found || found->empty()) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(2s);  // its first paint
        std::optional<Box> largest;
        for (const unsigned long id : windowsOf(program)) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, id, &attributes) == 0 || attributes.map_state != IsViewable) {
                continue;
            }
            Window child = 0;
            int x = 0;
            int y = 0;
            XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &x, &y, &child);
            if (!largest || attributes.width * attributes.height > largest->width * largest->height) {
                largest = Box{x, y, attributes.width, attributes.height};
                window = id;
            }
        }
        return largest;
    }

    // What the screen shows of the window.
    ui::Image grab(const Box& box) {
        XImage* shot = XGetImage(display, DefaultRootWindow(display), box.left, box.top,
                                 static_cast<unsigned>(box.width), static_cast<unsigned>(box.height),
                                 AllPlanes, ZPixmap);
        ui::Image picture(box.width, box.height);
        if (shot == nullptr) {
            return ui::Image();
        }
        for (int y = 0; y < box.height; ++y) {
            for (int x = 0; x < box.width; ++x) {
                picture.setPixel(x, y, 0xFF000000u | static_cast<ui::Argb>(XGetPixel(shot, x, y) & 0xFFFFFF));
            }
        }
        XDestroyImage(shot);
        return picture;
    }

    void keep(const ui::Image& picture, const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(QUELDA_ARTEFACTS_DIR) / "dense";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(picture.savePng((folder / (name + "-" + scaleName() + ".png")).string()));
    }

    // The window's outline as the X server keeps it: its bounding box, and
    // whether it is more than the plain rectangle.
    void expectShapeFits(const Box& box) {
        int count = 0;
        int ordering = 0;
        XRectangle* rects = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering);
        ASSERT_NE(rects, nullptr);
        int right = 0;
        int bottom = 0;
        for (int i = 0; i < count; ++i) {
            right = std::max(right, rects[i].x + rects[i].width);
            bottom = std::max(bottom, rects[i].y + rects[i].height);
        }
        XFree(rects);
        EXPECT_GT(count, 1) << "not shaped";
        EXPECT_EQ(right, box.width) << "the shape does not reach the window's right";
        EXPECT_EQ(bottom, box.height) << "the shape does not reach the window's bottom";
    }

    // At scale 2, a window enlarged from its plain pixels is made of 2 x 2
    // blocks of one colour; one drawn at the device pixels has many that are
    // not (glyph edges, curves).
    void expectNotEnlarged(const ui::Image& picture) {
        if (scale() != 2.0) {
            return;
        }
        int mixed = 0;
        for (int y = 0; y + 1 < picture.height(); y += 2) {
            for (int x = 0; x + 1 < picture.width(); x += 2) {
                const ui::Argb p = picture.pixel(x, y);
                mixed += p != picture.pixel(x + 1, y) || p != picture.pixel(x, y + 1) ||
                         p != picture.pixel(x + 1, y + 1);
            }
        }
        EXPECT_GT(mixed, 2000) << "the window looks enlarged pixel by pixel";
    }

    void click(const Box& box, int x, int y) {
        xdotool({"mousemove", "--sync", std::to_string(box.left + devicePixels(x, scale())),
                 std::to_string(box.top + devicePixels(y, scale())), "click", "1"});
        std::this_thread::sleep_for(800ms);
    }


    unsigned long window = 0;
};

// The configurator: its window at 805 x 588 logical pixels times the scale;
// a click on the LIGHT tab shows that page, one on the mode chooser opens its list.
TEST_P(DenseScreenDesktopTest, Configurator) {
    ChildProcess program({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"},
                         environment({"QUELDA_SIM_STATE=" + home.path() + "/keyboard-state"}),
                         home.path() + "/quelda-keyboard.log");
    const std::optional<Box> box = windowOf(program);
    ASSERT_TRUE(box) << logOf("quelda-keyboard");
    EXPECT_EQ(box->width, devicePixels(layout::kMainWidth, scale()));
    EXPECT_EQ(box->height, devicePixels(layout::kMainHeight, scale()));
    const ui::Image first = grab(*box);
    keep(first, "configurator");
    expectNotEnlarged(first);
    expectShapeFits(*box);

    const layout::LayoutRect tab = layout::kPageTabs[3].rect;
    click(*box, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    const ui::Image light = grab(*box);
    keep(light, "configurator-light");
    const Box band{0, devicePixels(200, scale()), box->width, devicePixels(300, scale())};
    EXPECT_GT(changedPixels(first, light, band), 10000) << "the LIGHT tab's click did not change the page";

    const layout::LayoutRect mode = layout::kLightCombos[0].rect;
    click(*box, (mode.left + mode.right) / 2, (mode.top + mode.bottom) / 2);
    EXPECT_GE(windowsOf(program).size(), 2u) << "the mode chooser's list did not open";
    keep(grab(Box{0, 0, kScreenWidth, kScreenHeight}), "configurator-list");

    const int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << logOf("quelda-keyboard");
}

// Where the shipped skin the panel takes for this screen puts a picture, and its size.
std::optional<Box> skinPlace(const std::string& name, const std::string& folder) {
    const std::filesystem::path skin =
        std::filesystem::path(SONVAIR_APP_EXE).parent_path() / "Skin" / folder / "Default";
    std::ifstream in(skin / "SkinSetting.ini");
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(name + "=")) {
            const std::string value = line.substr(name.size() + 1);
            const auto first = value.find(',');
            const auto second = value.find(',', first + 1);
            const auto header = ui::Image::headerOfFile((skin / value.substr(0, first)).string());
            if (!header) {
                return std::nullopt;
            }
            return Box{std::stoi(value.substr(first + 1, second - first - 1)),
                       std::stoi(value.substr(second + 1)), header->size.width, header->size.height};
        }
    }
    return std::nullopt;
}

int gainOfBand0(const std::string& stateFile) {
    const auto chip = sim::HeadsetStateKeeper(stateFile).loadChip();
    return chip ? chip->registers[288] | (chip->registers[289] & 0x0F) << 8 : -1;
}

// The panel: the skin of the logical screen size drawn at the scale; a click
// on the Effect tab takes its pressed picture, a drag of the 60 Hz knob
// changes the headset's gain.
TEST_P(DenseScreenDesktopTest, Panel) {
    const std::string folder = ResolutionFolderForScreen(static_cast<long long>(kScreenWidth / scale()),
                                                         static_cast<long long>(kScreenHeight / scale()));
    const auto background = skinPlace("MainFormImage", folder);
    const auto tab = skinPlace("PageEffectUpImage", folder);
    const auto knob = skinPlace("EQ60HzSliderImage", folder);
    ASSERT_TRUE(background && tab && knob) << "no places in the skin " << folder;
    const std::string state = home.path() + "/headset-state";
    ChildProcess program({SONVAIR_APP_EXE, "-servicestart", "--simulate"},
                         environment({"SONVAIR_SIM_STATE=" + state}), home.path() + "/sonvair-app.log");
    const std::optional<Box> box = windowOf(program);
    ASSERT_TRUE(box) << logOf("sonvair-app");
    EXPECT_EQ(box->width, devicePixels(background->width, scale()));
    EXPECT_EQ(box->height, devicePixels(background->height, scale()));
    const ui::Image first = grab(*box);
    keep(first, "panel");
    expectNotEnlarged(first);
    expectShapeFits(*box);

    click(*box, tab->left + tab->width / 2, tab->top + tab->height / 2);
    const ui::Image effect = grab(*box);
    keep(effect, "panel-effect");
    const Box tabPixels{devicePixels(tab->left, scale()), devicePixels(tab->top, scale()),
                        devicePixels(tab->width, scale()), devicePixels(tab->height, scale())};
    EXPECT_GT(changedPixels(first, effect, tabPixels), tabPixels.width * tabPixels.height / 20)
        << "the Effect tab's click did not press it";

    const auto eq = skinPlace("PageEQUpImage", folder);
    ASSERT_TRUE(eq);
    click(*box, eq->left + eq->width / 2, eq->top + eq->height / 2);
    const int before = gainOfBand0(state);
    const int x = box->left + devicePixels(knob->left + knob->width / 2, scale());
    const int y = box->top + devicePixels(knob->top + knob->height / 2, scale());
    xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "mousedown", "1"});
    for (int step = 1; step <= 4; ++step) {
        xdotool(
            {"mousemove", "--sync", std::to_string(x), std::to_string(y - devicePixels(10 * step, scale()))});
        std::this_thread::sleep_for(100ms);
    }
    xdotool({"mouseup", "1"});
    std::this_thread::sleep_for(1s);
    keep(grab(*box), "panel-eq-dragged");
    EXPECT_GT(gainOfBand0(state), before) << "dragging the 60 Hz knob up did not raise its gain";

    EXPECT_EQ(program.waitForEnd(0ms), -1) << "the panel ended:\n" << logOf("sonvair-app");
    program.stop();
}

// Scale 1 for comparison: the same screen, plain.
INSTANTIATE_TEST_SUITE_P(Scales, DenseScreenDesktopTest, ::testing::Values(1.0, 1.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& scaleInfo) {
                             return scaleInfo.param == 1.0   ? std::string("One")
                                    : scaleInfo.param == 1.5 ? std::string("OneAndAHalf")
                                                             : std::string("Two");
                         });

}  // namespace
