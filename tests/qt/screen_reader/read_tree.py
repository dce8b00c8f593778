"""What a screen reader is told of the program that started this one, over AT-SPI.

    read_tree.py OUTPUT TABS

Writes to OUTPUT, as JSON, each of the program's windows with its role, name and children
(each child's role, name and the roles and names of what it is a controller for), then presses
Tab TABS times and adds the role and name of each control the focus went to, in order. Every
wait is for the event AT-SPI reports, 10 s at most.
"""
import json
import os
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WAIT_MS = 10000
TAB = 0xFF09  # its X key symbol


def run_until(done):
    """Runs AT-SPI's events until done() holds or the wait is over; says whether it held."""
    if done():
        return True
    loop = GLib.MainLoop()
    timeout = GLib.timeout_add(WAIT_MS, loop.quit)

    def quit_if_done():
        if done():
            loop.quit()
        return False

    # Looked at once every listener has heard the event.
    def check(_event):
        GLib.idle_add(quit_if_done)

    kinds = ("object:children-changed", "object:state-changed:focused")
    listener = Atspi.EventListener.new(check)
    for kind in kinds:
        listener.register(kind)
    loop.run()
    for kind in kinds:
        listener.deregister(kind)
    held = done()
    if held:
        GLib.source_remove(timeout)
    return held


def program():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == os.getppid():
            return app
    return None


def described(accessible):
    controls = []
    for relation in accessible.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.CONTROLLER_FOR:
            for i in range(relation.get_n_targets()):
                target = relation.get_target(i)
                controls.append({"role": target.get_role_name(), "name": target.get_name()})
    return {"role": accessible.get_role_name(), "name": accessible.get_name(),
            "controllerFor": controls}


def main():
    output, tabs = sys.argv[1], int(sys.argv[2])
    # Listening for the focus before anything is asked of the program: by the time it has
    # answered, it has heard of the listener, and tells of every focus that follows.
    focus = []

    def gained(event):
        if event.detail1:
            focus.append(described(event.source))

    focused = Atspi.EventListener.new(gained)
    focused.register("object:state-changed:focused")

    found = []

    def registered():
        if not found and (app := program()) is not None:
            found.append(app)
        return bool(found)

    if not run_until(registered):
        sys.exit("the program never showed on the accessibility bus")
    app = found[0]
    windows = []
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        entry = described(window)
        entry["children"] = [described(window.get_child_at_index(j))
                             for j in range(window.get_child_count())]
        windows.append(entry)

    for pressed in range(1, tabs + 1):
        Atspi.generate_keyboard_event(TAB, None, Atspi.KeySynthType.SYM)
        if not run_until(lambda: len(focus) >= pressed):
            break
    with open(output, "w", encoding="utf-8") as out:
        json.dump({"windows": windows, "focus": focus}, out, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()
