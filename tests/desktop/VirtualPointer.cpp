// A pointer of the test's own on a wlroots compositor (its virtual-pointer
// protocol), for a desktop without input devices, and a keyboard once a key
// is asked for. Reads commands from its standard input, one a line, and
// answers each with "ok" once the compositor has taken it:
//   click X Y   the pointer to X,Y of the screen, its last step one pixel
//               long, the left button pressed and let go
//   move X Y    the pointer to X,Y only
//   key NAME    a key pressed and let go (Tab, space, Return, Escape, Up, Down,
//               Left, Right, Home, End); "unknown key" for any other
//   press X Y, release X Y   the pointer to X,Y (as for a click when it presses),
//               the left button pressed or let go there
//
//   virtual_pointer SCREEN_WIDTH SCREEN_HEIGHT
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        globals->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    }
}

void removed(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {announced, removed};

uint32_t now() {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// One keymap, the usual one, for the keyboard's whole life: a client reads
// every key with it. Keys are sent by their evdev codes.
constexpr const char* kKeymap =
    "xkb_keymap {\n"
    "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
    "  xkb_types { include \"complete\" };\n"
    "  xkb_compat { include \"complete\" };\n"
    "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
    "};\n";

const std::map<std::string, uint32_t> kKeys = {
    {"Tab", KEY_TAB},   {"space", KEY_SPACE}, {"Return", KEY_ENTER}, {"Escape", KEY_ESC}, {"Up", KEY_UP},
    {"Down", KEY_DOWN}, {"Left", KEY_LEFT},   {"Right", KEY_RIGHT},  {"Home", KEY_HOME},  {"End", KEY_END},
};

zwp_virtual_keyboard_v1* makeKeyboard(wl_display* display, const Globals& globals) {
    if (globals.keyboards == nullptr || globals.seat == nullptr) {
        return nullptr;
    }
    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat);
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    const std::size_t size = std::strlen(kKeymap) + 1;
    if (fd < 0 || write(fd, kKeymap, size) != static_cast<ssize_t>(size)) {
        return nullptr;
    }
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<uint32_t>(size));
    close(fd);
    wl_display_roundtrip(display);
    // The focused client gets the keyboard and its keymap before the first key.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return keyboard;
}

void pressKey(wl_display* display, zwp_virtual_keyboard_v1* keyboard, uint32_t code) {
    zwp_virtual_keyboard_v1_key(keyboard, now(), code, WL_KEYBOARD_KEY_STATE_PRESSED);
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    zwp_virtual_keyboard_v1_key(keyboard, now(), code, WL_KEYBOARD_KEY_STATE_RELEASED);
    wl_display_roundtrip(display);
}

void moveTo(wl_display* display, zwlr_virtual_pointer_v1* pointer, uint32_t x, uint32_t y, uint32_t width,
            uint32_t height) {
    zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), x, y, width, height);
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
}

// A hand's pointer moves over a window before it presses there; one that
// jumps in and presses at once loses the press under XWayland (22.1): the
// relative motion it heard as the pointer last left its windows is still
// pending and moves its pointer by that much at the press, off the window.
// A motion inside the window replaces it, so the last step is one pixel.
void arriveAt(wl_display* display, zwlr_virtual_pointer_v1* pointer, uint32_t x, uint32_t y, uint32_t width,
              uint32_t height) {
    moveTo(display, pointer, x > 0 ? x - 1 : x + 1, y, width, height);
    moveTo(display, pointer, x, y, width, height);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: virtual_pointer SCREEN_WIDTH SCREEN_HEIGHT\n");
        return 2;
    }
    const uint32_t width = static_cast<uint32_t>(std::atoi(argv[1]));
    const uint32_t height = static_cast<uint32_t>(std::atoi(argv[2]));
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "virtual_pointer: no Wayland compositor\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.manager == nullptr) {
        std::fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointers\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    zwp_virtual_keyboard_v1* keyboard = nullptr;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        if (line.starts_with("key ")) {
            std::string name;
            words >> command >> name;
            const auto code = kKeys.find(name);
            keyboard = keyboard != nullptr ? keyboard : makeKeyboard(display, globals);
            if (code == kKeys.end() || keyboard == nullptr) {
                std::cout << "unknown key" << std::endl;
                continue;
            }
            pressKey(display, keyboard, code->second);
            std::cout << "ok" << std::endl;
            continue;
        }
        uint32_t x = 0;
        uint32_t y = 0;
        words >> command >> x >> y;
        if (command == "click" || command == "press") {
            arriveAt(display, pointer, x, y, width, height);
        } else {
            moveTo(display, pointer, x, y, width, height);
        }
        if (command == "click") {
            // Apart in time, as a hand's are: a toolkit may take a press and
            // release in one frame for no click at all.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            zwlr_virtual_pointer_v1_button(pointer, now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
            zwlr_virtual_pointer_v1_frame(pointer);
            wl_display_roundtrip(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            zwlr_virtual_pointer_v1_button(pointer, now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(pointer);
            wl_display_roundtrip(display);
        } else if (command == "press" || command == "release") {
            zwlr_virtual_pointer_v1_button(pointer, now(), BTN_LEFT,
                                           command == "press" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                              : WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(pointer);
            wl_display_roundtrip(display);
        }
        std::cout << "ok" << std::endl;
    }
    if (keyboard != nullptr) {
        zwp_virtual_keyboard_v1_destroy(keyboard);
    }
    if (globals.keyboards != nullptr) {
        zwp_virtual_keyboard_manager_v1_destroy(globals.keyboards);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
    if (globals.seat != nullptr) {
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(globals.seat));
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
