#!/usr/bin/python3
# Both programs as a screen reader meets them: a private session bus, the
# accessibility bus on it, each program on an Xvfb of its own, and the tree read
# through AT-SPI. Every control a user can act on must say what it is and what
# it is called, on every page, dialog and popup; values and page changes must
# reach the listener. Everything started here is stopped here, by process id.
#
# usage: accessibility_bed.py KEYBOARD_EXE PANEL_EXE TREE_FOLDER
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

KEYBOARD_EXE, PANEL_EXE, TREE_FOLDER = sys.argv[1:4]
ONLY = sys.argv[4] if len(sys.argv) > 4 else None  # "keyboard" or "panel", when looking at one
ACTIONABLE = {"push button", "check box", "radio button", "page tab", "slider", "combo box", "menu item",
              "list item", "toggle button"}


class Processes:
    """Everything the bed starts, stopped in reverse order by pid."""

    def __init__(self):
        self.started = []

    def start(self, args, env, **kw):
        process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, **kw)
        self.started.append(process)
        return process

    def stop(self, process):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def stop_all(self):
        for process in reversed(self.started):
            self.stop(process)


failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)


def wait_for(condition, limit=20.0):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        pump()
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    return None


def read_line(fd):
    """The server's display number: all of its line, or it stops on a closed pipe."""
    text = b""
    while not text.endswith(b"\n"):
        chunk = os.read(fd, 1)
        if not chunk:
            break
        text += chunk
    return text.decode().strip()


def accessibility_bus_up(env):
    # Asked for its name, not the bus itself: a call to it would start a second launcher.
    reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                           env=env, capture_output=True, text=True)
    return "boolean true" in reply.stdout


def pump():
    if "pyatspi" not in sys.modules:
        return
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def node_of(accessible):
    import pyatspi
    states = accessible.getState()
    node = {"role": accessible.getRoleName(), "name": accessible.name or ""}
    for state, word in ((pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_SELECTED, "selected"),
                        (pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_PRESSED, "pressed")):
        if states.contains(state):
            node.setdefault("state", []).append(word)
    if not states.contains(pyatspi.STATE_SENSITIVE):
        node.setdefault("state", []).append("disabled")
    try:
        action = accessible.queryAction()
        node["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    try:
        value = accessible.queryValue()
        node["value"] = [value.currentValue, value.minimumValue, value.maximumValue]
    except NotImplementedError:
        pass
    children = [node_of(accessible.getChildAtIndex(i)) for i in range(accessible.childCount)]
    if children:
        node["children"] = children
    return node


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def check_named(tree, where):
    controls = [n for n in walk(tree) if n.get("actions") or n["role"] in ACTIONABLE]
    check(len(controls) > 0, f"{where}: no control at all")
    for node in controls:
        check(node["role"] not in ("unknown", "client", "filler") and node["name"].strip() != "",
              f"{where}: control without role or name: {node['role']} '{node['name']}'")
    return len(controls)


def condensed(node, depth=0):
    line = "  " * depth + f"{node['role']} \"{node['name']}\""
    if node.get("state"):
        line += " [" + ",".join(node["state"]) + "]"
    if "value" in node:
        line += " value=%g (%g..%g)" % tuple(node["value"])
    lines = [line]
    for child in node.get("children", []):
        lines += condensed(child, depth + 1)
    return lines


class Program:
    """One program on the bus: its application object and its windows."""

    def __init__(self, name):
        import pyatspi
        self.pyatspi = pyatspi
        self.name = name
        self.app = wait_for(self.find_app, 60)
        check(self.app is not None, f"no application named {name} on the accessibility bus")

    @staticmethod
    def gone(name):
        import pyatspi
        desktop = pyatspi.Registry.getDesktop(0)
        return all(desktop.getChildAtIndex(i) is None or desktop.getChildAtIndex(i).name != name
                   for i in range(desktop.childCount))

    def find_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == self.name:
                return app
        return None

    def window(self, name, present=True):
        def look():
            for i in range(self.app.childCount):
                window = self.app.getChildAtIndex(i)
                if window is not None and window.name == name and window.childCount > 0 and \
                        window.getState().contains(self.pyatspi.STATE_SHOWING):
                    return window
            return None
        return wait_for(look) if present else look()

    def windows(self):
        return [self.app.getChildAtIndex(i).name for i in range(self.app.childCount)]

    def find(self, root, name, roles=None):
        for i in range(root.childCount):
            child = root.getChildAtIndex(i)
            if child is None:
                continue
            if child.name == name and (roles is None or child.getRoleName() in roles):
                return child
            found = self.find(child, name, roles)
            if found is not None:
                return found
        return None

    def act(self, root, name, roles=None):
        control = wait_for(lambda: self.find(root, name, roles), 10)
        check(control is not None, f"{self.name}: no control '{name}' in '{root.name}'")
        if control is None:
            return False
        action = control.queryAction()
        action.doAction(0)
        return True


events = []


def on_event(event):
    try:
        source = f"{event.source.getRoleName()} {event.source.name}"
    except Exception:  # the source may be gone already
        source = ""
    events.append((event.type, source, event.detail1))


def main():
    processes = Processes()
    home = tempfile.mkdtemp(prefix="a11y-bed-")
    os.makedirs(home + "/run", mode=0o700)
    trees = {}
    try:
        read_fd, write_fd = os.pipe()
        xvfb = processes.start(["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp", "-screen", "0",
                                "1280x1024x24"], os.environ.copy(), pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        os.close(write_fd)
        display = ":" + read_line(read_fd)
        os.close(read_fd)
        # Services the bus starts (the registry) inherit its display.
        bus = processes.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                              dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=home + "/run"),
                              stdout=subprocess.PIPE, text=True)
        address = bus.stdout.readline().strip()
        check(address != "", "the session bus did not start")
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address, DISPLAY=display, XDG_RUNTIME_DIR=home + "/run",
                   HOME=home, XDG_CONFIG_HOME=home + "/config", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb", NO_AT_BRIDGE="0")
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("QUELDA_UI_BACKEND", None)
        processes.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env)
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=address, DISPLAY=display)
        # Asked before the launcher is up, the reader would fall back to the session bus.
        check(wait_for(lambda: accessibility_bus_up(env), 20), "the accessibility bus did not start")
        import pyatspi
        # Qt sends value changes to those who listen for "object:value-changed", as screen readers do.
        pyatspi.Registry.registerEventListener(on_event, "object:state-changed", "object:property-change",
                                               "object:children-changed", "object:selection-changed",
                                               "object:value-changed")

        if ONLY != "panel":
            run_program(processes, env, home, trees, "keyboard")
        if ONLY != "keyboard":
            run_program(processes, env, home, trees, "panel")
    finally:
        processes.stop_all()
        for log in ("keyboard.log", "panel.log"):
            if failures and os.path.exists(home + "/" + log):
                print(f"---- {log}\n" + open(home + "/" + log).read()[-4000:])
        shutil.rmtree(home, ignore_errors=True)
    os.makedirs(TREE_FOLDER, exist_ok=True)
    for program, windows in trees.items():
        with open(f"{TREE_FOLDER}/{program}.json", "w") as out:
            json.dump(windows, out, indent=1, ensure_ascii=False)
        with open(f"{TREE_FOLDER}/{program}.txt", "w") as out:
            for where, tree in windows.items():
                out.write(f"== {where}\n" + "\n".join(condensed(tree)) + "\n")
    print("\n".join(failures) if failures else "all accessible", flush=True)
    return 1 if failures else 0


def run_program(processes, env, home, trees, which):
    if which == "keyboard":
        program = processes.start([KEYBOARD_EXE, "--program-folder", home + "/keyboard"], env,
                                  stdout=open(home + "/keyboard.log", "w"), stderr=subprocess.STDOUT)
        trees["quelda-keyboard"] = in_main_window(Program("quelda-keyboard"), "Quelda Keyboard",
                                                   "configurator windows", run_configurator)
    else:
        program = processes.start([PANEL_EXE, "-servicestart", "--simulate"], env,
                                  stdout=open(home + "/panel.log", "w"), stderr=subprocess.STDOUT)
        trees["sonvair-app"] = in_main_window(Program("sonvair-app"), "SonvairApp", "panel windows", run_panel)
        processes.stop(program)
        wait_for(lambda: Program.gone("sonvair-app"), 10)
        # A panel now ends on SIGTERM as its Close does and keeps its last profile:
        # each later start gets settings of its own, so it starts as a first start does.
        program = processes.start([PANEL_EXE, "-servicestart", "--simulate", "--program-folder",
                                   skin_opening_lighting_form(home)], fresh_settings(env, home, "lighting-form"),
                                  stdout=open(home + "/panel.log", "a"), stderr=subprocess.STDOUT)
        trees["sonvair-app"].update(in_main_window(Program("sonvair-app"), "SonvairApp",
                                                   "the panel with the form-opening skin shows no window",
                                                   run_lighting_form))
        processes.stop(program)
        wait_for(lambda: Program.gone("sonvair-app"), 10)
        # Without a headset a page tab warns in a message box.
        program = processes.start([PANEL_EXE, "-servicestart"], fresh_settings(env, home, "warning"),
                                  stdout=open(home + "/panel.log", "a"),
                                  stderr=subprocess.STDOUT)
        trees["sonvair-app"].update(in_main_window(Program("sonvair-app"), "SonvairApp",
                                                   "the panel without a headset shows no window", run_warning))
    processes.stop(program)


def fresh_settings(env, home, name):
    return dict(env, XDG_CONFIG_HOME=f"{home}/config-{name}")


def page_change_seen(since):
    return any(kind == "object:state-changed:showing" and shown == 1 for kind, _, shown in events[since:])


def visit(program, trees, role, title, closer):
    """A window just opened: it is there under its own title and role, every control in it is
    named, and the control `closer` (name, roles) closes it again."""
    window = program.window(title)
    check(window is not None, f"no {role} '{title}': {program.windows()}")
    if window is None:
        return
    trees[f"{role}: {title}"] = tree = node_of(window)
    check(window.getRoleName() in (role, role + " menu"), f"'{title}' is a {window.getRoleName()}, not a {role}")
    check_named(tree, f"{role} {title}")
    program.act(window, *closer)
    wait_for(lambda: program.window(title, present=False) is None, 10)


def in_main_window(program, title, what, run):
    """`run(program, main_window)` once the program's main window shows: the trees it read. A window
    that never comes is a failure (a program that never came to the bus was one already)."""
    if program.app is None:
        return {}
    window = program.window(title)
    check(window is not None, f"{what}: {program.windows()}")
    return run(program, window) if window is not None else {}


def run_configurator(program, main_window):
    trees = {}
    for page in ("RECORD", "MACRO", "LIGHT", "KEY MAP"):  # KEY MAP shows first
        since = len(events)
        program.act(main_window, page, {"page tab"})
        shown = wait_for(lambda: program.pyatspi.STATE_SELECTED in
                         program.find(main_window, page, {"page tab"}).getState().getStates())
        check(shown, f"page {page} not selected after its tab was pressed")
        check(wait_for(lambda: page_change_seen(since), 5),
              f"no page change announced for {page}: {sorted(set(e[0] for e in events[since:]))}")
        trees["main window: " + page] = tree = node_of(main_window)
        check_named(tree, "configurator page " + page)

    # A popup of the MACRO page: the G1 key's function menu.
    program.act(main_window, "MACRO", {"page tab"})
    program.act(main_window, "G1", {"combo box"})
    visit(program, trees, "popup", "G1", ("No Function", {"menu item"}))
    check_menu_list_by_keys(program, main_window)

    # Reset all asks first; Cancel leaves everything.
    program.act(main_window, "RESET ALL", {"push button"})
    visit(program, trees, "dialog", "Reset all profiles", ("Cancel", {"push button"}))

    # A key of the keyboard picture opens its key map; without a keyboard
    # the configurator warns instead.
    program.act(main_window, "KEY MAP", {"page tab"})
    program.act(main_window, "A", {"push button"})
    visit(program, trees, "dialog", "Key map setting", ("Cancel", {"push button"}))

    # IMPORT with no macro chosen warns.
    program.act(main_window, "RECORD", {"page tab"})
    program.act(main_window, "IMPORT", {"push button"})
    attention = program.window("Attention!")
    check(attention is not None, f"no 'Attention!' dialog: {program.windows()}")
    if attention is not None:
        tree = trees["dialog: Attention!"] = node_of(attention)
        check(attention.getRoleName() == "alert", f"Attention! is a {attention.getRoleName()}")
        texts = [n["name"] for n in walk(tree) if n["role"] in ("label", "static")]
        check(any("Macro" in text for text in texts), f"the warning's text is not exposed: {texts}")
        check_named(tree, "attention dialog")
        program.act(attention, "OK", {"push button"})
    check_recorded_actions(program, main_window, trees)
    return trees


def check_recorded_actions(program, main_window, trees):
    """A macro named and recorded from the keys of the desktop: its actions are the action list's items,
    each named as the list shows it; walked by keys, each row reached is heard as the focus."""
    xdotool("search", "--sync", "--onlyvisible", "--name", "^Quelda Keyboard$", "windowfocus", "--sync")
    program.act(main_window, "NEW", {"push button"})
    time.sleep(0.5)
    xdotool("type", "--delay", "100", "Bed")
    xdotool("key", "Return")
    program.act(main_window, "Bed", {"list item"})
    program.act(main_window, "Record", None)
    time.sleep(0.5)
    xdotool("key", "--delay", "200", "a")
    time.sleep(0.5)
    program.act(main_window, "Record", None)
    actions = wait_for(lambda: program.find(main_window, "Actions", {"list"}), 5)
    check(actions is not None, "no list 'Actions' on the RECORD page")
    if actions is None:
        return
    rows = lambda: [node_of(actions.getChildAtIndex(i)) for i in range(actions.childCount)]
    wait_for(lambda: len(rows()) >= 2, 5)
    trees["main window: RECORD after a recording"] = node_of(main_window)
    check([(row["role"], row["name"]) for row in rows()] == [("list item", "A Press"), ("list item", "A Release")],
          f"the recorded actions as the reader hears them: {rows()}")

    check(tab_to(program, actions), "Tab never brought the focus to the actions")
    for key, name in (("Down", "A Press"), ("End", "A Release")):
        since = len(events)
        xdotool("key", key)
        check(wait_for(lambda: ("object:state-changed:focused", "list item " + name, 1) in events[since:], 5),
              f"{key} on the actions was not heard as {name}: {[e for e in events[since:] if 'focused' in e[0]]}")
    selected = [row["name"] for row in rows() if "selected" in row.get("state", [])]
    check(selected == ["A Release"], f"the actions' selected rows after End: {selected}")


def check_menu_list_by_keys(program, main_window):
    """The keys walk the G1 menu and Right enters the list its Multimedia opens: the reader hears that
    list's first item as a menu item; Escape twice leaves the list and closes the menu."""
    program.act(main_window, "G1", {"combo box"})
    check(program.window("G1") is not None, "the G1 menu did not open again")
    since = len(events)
    for key in ("Down", "Down", "Right"):
        xdotool("key", key)
        time.sleep(0.3)
    check(wait_for(lambda: ("object:state-changed:focused", "menu item Mute", 1) in events[since:], 5),
          f"entering the Multimedia list was not heard: {[e for e in events[since:] if 'focused' in e[0]]}")
    for key in ("Escape", "Escape"):
        xdotool("key", key)
        time.sleep(0.3)
    check(wait_for(lambda: program.window("G1", present=False) is None, 5), "Escape twice left the G1 menu open")


def check_slider(program, window, name, where):
    """A slider's value follows a value set through its accessible value, and the change is announced."""
    slider = program.find(window, name, {"slider"})
    check(slider is not None, f"{where}: no slider '{name}'")
    if slider is None:
        return
    value = slider.queryValue()
    target = value.minimumValue if value.currentValue != value.minimumValue else value.maximumValue
    since = len(events)
    value.currentValue = target
    check(wait_for(lambda: slider.queryValue().currentValue == target, 5),
          f"{where}: slider {name} stays at {slider.queryValue().currentValue}, not {target}")
    check(wait_for(lambda: any(kind.startswith("object:property-change:accessible-value")
                               for kind, _, _ in events[since:]), 5), f"{where}: no value change announced")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20).stdout


def tab_to(program, control):
    """Tab until `control` has the focus; whether it came within 60 keys."""
    focused = lambda: control.getState().contains(program.pyatspi.STATE_FOCUSED)
    for _ in range(60):
        if focused():
            return True
        xdotool("key", "Tab")
        wait_for(focused, 0.3)
    return focused()


def check_slider_by_keys(program, window, title, name, where):
    """Tab brings the focus to a slider, the screen reader is told, and Up moves its value."""
    xdotool("search", "--sync", "--onlyvisible", "--name", "^" + title + "$", "windowfocus", "--sync")
    slider = program.find(window, name, {"slider"})
    check(slider is not None, f"{where}: no slider '{name}'")
    if slider is None:
        return
    since = len(events)
    check(tab_to(program, slider), f"{where}: Tab never brought the focus to slider {name}")
    check(any(kind == "object:state-changed:focused" and on == 1 for kind, _, on in events[since:]),
          f"{where}: the focus on slider {name} was not announced")
    before = slider.queryValue().currentValue
    xdotool("key", "Up")
    check(wait_for(lambda: slider.queryValue().currentValue > before, 5),
          f"{where}: Up left slider {name} at {slider.queryValue().currentValue} (was {before})")


def run_panel(program, main_window):
    trees = {}
    first = node_of(main_window)
    tabs = [n for n in walk(first) if n["role"] == "page tab"]
    check(len(tabs) >= 6, f"panel page tabs: {[t['name'] for t in tabs]}")
    shown = [t["name"] for t in tabs if "selected" in t.get("state", [])]
    # The shown page's tab comes last.
    pages = [t["name"] for t in tabs if t["name"] not in shown] + shown
    for page in pages:
        since = len(events)
        program.act(main_window, page, {"page tab"})
        if page not in shown:
            check(wait_for(lambda: page_change_seen(since), 5),
                  f"no page change announced for panel page {page}: {sorted(set(e[0] for e in events[since:]))}")
        wait_for(lambda: "selected" in node_of(program.find(main_window, page, {"page tab"})).get("state", []), 5)
        trees["main form: " + page] = tree = node_of(main_window)
        check_named(tree, "panel page " + page)
        if page == "EQ":
            check_slider(program, main_window, "60Hz", "EQ page")
            check_slider_by_keys(program, main_window, "SonvairApp", "60Hz", "EQ page")
        if page == "LED":
            check_slider(program, main_window, "Breathe", "lighting page")

    program.act(main_window, "ABOUT", None)
    about = program.window("ABOUT")
    check(about is not None, f"no about form: {program.windows()}")
    if about is not None:
        trees["about form"] = tree = node_of(about)
        check(about.getRoleName() == "dialog", f"the about form is a {about.getRoleName()}, not a dialog")
        check(any(n["name"] for n in walk(tree) if n["role"] == "label"), "the about form's text is not exposed")
    return trees


def run_lighting_form(program, main_window):
    """With a skin whose lighting tab opens the lighting form."""
    trees = {}
    program.act(main_window, "LED", {"page tab"})
    lighting = program.window("LED")
    check(lighting is not None, f"no lighting form: {program.windows()}")
    if lighting is not None:
        trees["lighting form"] = node_of(lighting)
        check(lighting.getRoleName() == "dialog", f"the lighting form is a {lighting.getRoleName()}, not a dialog")
        check_named(trees["lighting form"], "lighting form")
        check_slider(program, lighting, "Brightness", "lighting form")
        click_by_pointer(program, lighting, "Breathe", {"radio button"})
        breathe = program.find(lighting, "Breathe", {"radio button"})
        check(wait_for(lambda: breathe.getState().contains(program.pyatspi.STATE_CHECKED), 5),
              "a real click on the lighting form's Breathe did not check it")
        click_by_pointer(program, lighting, "Close", {"push button"})
        check(wait_for(lambda: program.window("LED", present=False) is None, 10),
              "a real click on the lighting form's Close left it open")
    return trees


def click_by_pointer(program, window, name, roles):
    """A real click of the X server's pointer in the middle of a control, where the screen reader says it is."""
    control = program.find(window, name, roles)
    check(control is not None, f"no control '{name}' in '{window.name}'")
    if control is None:
        return
    box = control.queryComponent().getExtents(program.pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", "--sync", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")


def run_warning(program, main_window):
    trees = {}
    program.act(main_window, "MIC", {"page tab"})

    def warning():
        for i in range(program.app.childCount):
            window = program.app.getChildAtIndex(i)
            if window is not None and window.getRoleName() in ("alert", "dialog") and \
                    window.getState().contains(program.pyatspi.STATE_SHOWING):
                return window
        return None
    box = wait_for(warning, 10)
    check(box is not None, f"no warning box: {program.windows()}")
    if box is not None:
        tree = trees["message box: " + box.name] = node_of(box)
        texts = [n["name"] for n in walk(tree) if n["role"] == "label"]
        check(any("not connected" in text for text in texts), f"the warning's text is not exposed: {texts}")
        check_named(tree, "warning box")
    return trees


def skin_opening_lighting_form(home):
    """A program folder like the shipped one whose skins open the lighting form from the lighting tab."""
    shipped = os.path.dirname(os.path.realpath(PANEL_EXE))
    folder = home + "/panel-folder"
    os.makedirs(folder)
    for entry in os.listdir(shipped):
        if entry != "Skin":
            os.symlink(os.path.join(shipped, entry), os.path.join(folder, entry))
    for root, _, files in os.walk(shipped + "/Skin"):
        target = folder + root[len(shipped):]
        os.makedirs(target, exist_ok=True)
        for name in files:
            if name == "SkinSetting.ini":
                with open(os.path.join(root, name), "rb") as source:
                    text = source.read().replace(b"LEDPageMode=1", b"LEDPageMode=2")
                with open(os.path.join(target, name), "wb") as out:
                    out.write(text)
            else:
                os.symlink(os.path.join(root, name), os.path.join(target, name))
    return folder


if __name__ == "__main__":
    sys.exit(main())
