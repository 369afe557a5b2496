#pragma once

#include <QObject>

#include <functional>

namespace ui::qt {

// Work that need not hold up the program's first picture on the screen (the
// tray icon asks the session bus and the X server before it shows): it runs on
// the window thread once a window has been painted and its pixels handed to
// the display, or a moment after it was asked for when no window shows (a
// program that starts hidden in the tray).
class FirstFrame {
public:
    // `job` never runs once `context` is gone.
    static void whenShown(QObject& context, std::function<void()> job);

    // A window has painted.
    static void painted();
};

}  // namespace ui::qt
