// SPDX-License-Identifier: GPL-3.0-or-later
// Test-only: opens the shell's privileged D-Bus methods (Screenshot, Eval) to
// the desktop tests, gives them one virtual pointer and one virtual keyboard,
// and leaves the desktop bare (no overview at start-up).
/* exported init */
const { Clutter, GLib } = imports.gi;
const Main = imports.ui.main;

class TestAccess {
    enable() {
        // The shell tells the user about unsafe mode in a notification, which
        // would stand in the tests' pictures and among their notifications.
        const earlier = new Set(Main.messageTray.getSources());
        global.context.unsafe_mode = true;
        Main.messageTray.getSources().filter(s => !earlier.has(s)).forEach(s => s.destroy());
        const seat = Clutter.get_default_backend().get_default_seat();
        this._pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        this._keyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
        globalThis.queldaTest = {
            move: (x, y) => this._pointer.notify_absolute_motion(GLib.get_monotonic_time(), x, y),
            press: () => this._pointer.notify_button(GLib.get_monotonic_time(), Clutter.BUTTON_PRIMARY,
                Clutter.ButtonState.PRESSED),
            release: () => this._pointer.notify_button(GLib.get_monotonic_time(), Clutter.BUTTON_PRIMARY,
                Clutter.ButtonState.RELEASED),
            key: keyval => {
                this._keyboard.notify_keyval(GLib.get_monotonic_time(), keyval, Clutter.KeyState.PRESSED);
                this._keyboard.notify_keyval(GLib.get_monotonic_time(), keyval, Clutter.KeyState.RELEASED);
            },
        };
        if (Main.layoutManager._startingUp)
            this._startup = Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
        else
            Main.overview.hide();
    }

    disable() {
        if (this._startup)
            Main.layoutManager.disconnect(this._startup);
        delete globalThis.queldaTest;
        this._pointer = null;
        this._keyboard = null;
        global.context.unsafe_mode = false;
    }
}

function init() {
    return new TestAccess();
}
