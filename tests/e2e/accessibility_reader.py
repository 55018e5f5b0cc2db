"""Reads a program's accessibility tree from the desktop's accessibility bus, as a screen reader does.

Run with the system's python3, which has pyatspi:

  accessibility_reader.py windows PID
      one line per window of the program: role, name, states
  accessibility_reader.py tree PID WINDOW
      one line per object of the shown window named WINDOW: its index path below the window ("."
      for the window itself), role, name, description, its extents relative to the window's (the
      window's own on the screen; empty for an object without a place) and its states
  accessibility_reader.py wait PID WINDOW [gone]
      waits until a window named WINDOW is shown (or, with "gone", until none is)
  accessibility_reader.py watch PID ROLE EVENT... -- COMMAND...
      runs COMMAND and waits until each EVENT has come from an object of that role with non-empty
      data (for a name change, its name as read then); prints "EVENT<TAB>SOURCE NAME<TAB>DATA" for
      the first of each
  accessibility_reader.py press PID ROLE NAME
      runs the first action of the shown object of that role and name
  accessibility_reader.py joined FILE
      the text of FILE (LF line ends) on one line, as a label's name has it: each line end a blank,
      none at the very end

Lines are tab-separated; states are comma-separated and sorted. Everything that waits gives up
after ten seconds with exit code 1.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 10.0


def application(pid):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                continue
        time.sleep(0.1)
    sys.exit(f"no application of process {pid} on the accessibility bus")


def states(accessible):
    return ",".join(sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates()))


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def windows(app):
    return [app.getChildAtIndex(i) for i in range(app.childCount)]


def shown_window(app, name):
    for window in windows(app):
        if window.name == name and "showing" in states(window).split(","):
            return window
    return None


def print_tree(window):
    wx, wy, ww, wh = extents(window)

    def visit(accessible, path):
        try:
            x, y, w, h = extents(accessible)
        except NotImplementedError:
            # Some of Qt's own objects (a tree view's hidden parts) have no place on the screen.
            where = ""
        else:
            where = f"{x},{y},{w},{h}" if path == "." else f"{x - wx},{y - wy},{w},{h}"
        print("\t".join([path, accessible.getRoleName(), accessible.name, accessible.description, where,
                         states(accessible)]))
        for index in range(accessible.childCount):
            child_path = str(index) if path == "." else f"{path}/{index}"
            child = accessible.getChildAtIndex(index)
            # A child that went away while the tree was read.
            if child is not None:
                visit(child, child_path)

    visit(window, ".")


def wait(pid, name, gone):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if (shown_window(application(pid), name) is None) == gone:
            return
        time.sleep(0.1)
    sys.exit(f"a window named {name!r} is {'still' if gone else 'not'} shown")


def watch(pid, role, events, command):
    app = application(pid)
    seen = {}

    def on_event(event):
        try:
            if event.source.get_process_id() != pid or event.source.getRoleName() != role:
                return
            # A name change carries no text here, so the source's name is read instead.
            data = event.any_data if isinstance(event.any_data, str) else event.source.name
            if data and event.type not in seen:
                seen[event.type] = (event.source.name, data)
        except GLib.Error:
            return
        if all(kind in seen for kind in events):
            pyatspi.Registry.stop()

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_event, *events)
    # A call to the program comes back only after it has taken note of the new listener.
    app.childCount
    subprocess.run(command, check=True)
    GLib.timeout_add(int(TIMEOUT * 1000), give_up)
    pyatspi.Registry.start()
    for kind in events:
        if kind not in seen:
            sys.exit(f"no {kind} event from a {role} within {TIMEOUT}s; seen: {seen}")
        print("\t".join([kind, *seen[kind]]))


def find(accessible, role, name):
    if accessible.getRoleName() == role and accessible.name == name:
        return accessible
    for index in range(accessible.childCount):
        found = find(accessible.getChildAtIndex(index), role, name)
        if found is not None:
            return found
    return None


def press(pid, role, name):
    target = find(application(pid), role, name)
    if target is None:
        sys.exit(f"no {role} named {name!r}")
    target.queryAction().doAction(0)


def joined(path):
    with open(path, encoding="utf-8") as file:
        text = file.read()
    if text.endswith("\n"):
        text = text[:-1]
    print(text.replace("\n", " "))


def main(argv):
    mode = argv[1]
    if mode == "joined":
        joined(argv[2])
        return
    pid = int(argv[2])
    if mode == "windows":
        for window in windows(application(pid)):
            print("\t".join([window.getRoleName(), window.name, states(window)]))
    elif mode == "tree":
        window = shown_window(application(pid), argv[3])
        if window is None:
            sys.exit(f"no shown window named {argv[3]!r}")
        print_tree(window)
    elif mode == "wait":
        wait(pid, argv[3], len(argv) > 4 and argv[4] == "gone")
    elif mode == "watch":
        split = argv.index("--")
        watch(pid, argv[3], argv[4:split], argv[split + 1:])
    elif mode == "press":
        press(pid, argv[3], argv[4])
    else:
        sys.exit(f"unknown mode {mode}")


if __name__ == "__main__":
    main(sys.argv)
