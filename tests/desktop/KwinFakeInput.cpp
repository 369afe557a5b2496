// A pointer and keyboard of the test's own on KWin, through its fake-input
// protocol, for a desktop without input devices: the events pass through the
// compositor as a device's would. Reads commands from its standard input, one
// a line, and answers each with "ok" once the compositor has taken it:
//   click X Y   the pointer to X,Y of the screen, the left button pressed and let go
//   move X Y    the pointer to X,Y only
//   key NAME    a key pressed and let go (Tab, space, Return, Escape, Up, Down,
//               Left, Right, Home, End); "unknown key" for any other
//
//   kwin_fake_input
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "fake-input-client-protocol.h"

namespace {

constexpr uint32_t kReleased = 0;
constexpr uint32_t kPressed = 1;

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* input = static_cast<org_kde_kwin_fake_input**>(data);
    // Absolute motion from version 3, keys from 4.
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
        *input = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
    }
}

void removed(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {announced, removed};

const std::map<std::string, uint32_t> kKeys = {
    {"Tab", KEY_TAB},   {"space", KEY_SPACE}, {"Return", KEY_ENTER}, {"Escape", KEY_ESC}, {"Up", KEY_UP},
    {"Down", KEY_DOWN}, {"Left", KEY_LEFT},   {"Right", KEY_RIGHT},  {"Home", KEY_HOME},  {"End", KEY_END},
};

void moveTo(wl_display* display, org_kde_kwin_fake_input* input, int x, int y) {
    org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_int(x), wl_fixed_from_int(y));
    wl_display_roundtrip(display);
}

using SendState = void (*)(org_kde_kwin_fake_input*, uint32_t, uint32_t);

// Pressed and let go apart in time, as a hand does: a toolkit may take a
// press and a release in one frame for no click at all.
void pressAndRelease(wl_display* display, org_kde_kwin_fake_input* input, SendState send, uint32_t code) {
    send(input, code, kPressed);
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    send(input, code, kReleased);
    wl_display_roundtrip(display);
}

void button(wl_display* display, org_kde_kwin_fake_input* input, uint32_t code) {
    pressAndRelease(display, input, org_kde_kwin_fake_input_button, code);
}

void key(wl_display* display, org_kde_kwin_fake_input* input, uint32_t code) {
    pressAndRelease(display, input, org_kde_kwin_fake_input_keyboard_key, code);
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "kwin_fake_input: no Wayland compositor\n");
        return 1;
    }
    org_kde_kwin_fake_input* input = nullptr;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &input);
    wl_display_roundtrip(display);
    if (input == nullptr) {
        std::fprintf(stderr, "kwin_fake_input: the compositor offers no fake input\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(input, "quelda tests", "clicks and keys of the desktop tests");
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "key") {
            std::string name;
            words >> name;
            const auto code = kKeys.find(name);
            if (code == kKeys.end()) {
                std::cout << "unknown key" << std::endl;
                continue;
            }
            key(display, input, code->second);
            std::cout << "ok" << std::endl;
            continue;
        }
        int x = 0;
        int y = 0;
        words >> x >> y;
        moveTo(display, input, x, y);
        if (command == "click") {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            button(display, input, BTN_LEFT);
        }
        std::cout << "ok" << std::endl;
    }
    org_kde_kwin_fake_input_destroy(input);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
