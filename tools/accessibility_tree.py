#!/usr/bin/python3
"""Lists what a screen reader sees of the running program over AT-SPI: every object that is on
the screen with its role, name, description, labels, text and states. With --drive it then
dismisses the start-up notice, starts, pauses and stops a run and opens the vector editor,
printing the drawing surface's description at each step and the description changes announced.
With --narrate [seconds] it dismisses the notice, loads experiment 3 (the vertical throw),
checks "Озвучивать опыт", runs the throw for that many seconds (default 12), pauses and stops
it, and prints every announcement as it arrives on the bus: the "showing" event of an object
of the notification role, with the time since the run started and the object's name.

Run through tools/accessibility-tree, which starts the program with the accessibility bus."""
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "Кинемор"


def find_app():
    for _ in range(40):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP:
                return app
        time.sleep(0.5)
    return None


def find(acc, pred):
    if acc is None:
        return None
    if pred(acc):
        return acc
    for child in acc:
        found = find(child, pred)
        if found is not None:
            return found
    return None


def labels(acc):
    return [r.getTarget(i).name for r in acc.getRelationSet()
            if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(r.getNTargets())]


def states(acc):
    s = acc.getState()
    return ",".join(label for st, label in ((pyatspi.STATE_SHOWING, "showing"),
                                            (pyatspi.STATE_FOCUSABLE, "focusable"),
                                            (pyatspi.STATE_ENABLED, "enabled"))
                    if s.contains(st))


def describe(acc):
    line = "[%s] %r" % (acc.getRoleName(), acc.name)
    if acc.description:
        line += " desc=%r" % acc.description
    if labels(acc):
        line += " labelled-by=%r" % labels(acc)
    try:
        text = acc.queryText().getText(0, -1)
        if text:
            line += " text=%r" % text
    except NotImplementedError:
        pass
    return line + " {%s}" % states(acc)


def walk(acc, depth=0):
    if depth > 1 and not acc.getState().contains(pyatspi.STATE_SHOWING):
        return
    print("  " * depth + describe(acc))
    for child in acc:
        walk(child, depth + 1)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        context.iteration(False)
        time.sleep(0.02)


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == "press":
            action.doAction(i)
            return
    action.doAction(0)


def drive(app):
    changes = []
    pyatspi.Registry.registerEventListener(
        lambda e: changes.append("%s: %r" % (e.type, e.source.name)),
        "object:property-change:accessible-description")
    button = lambda name: find(app, lambda a: a.getRoleName() == "push button" and a.name == name)
    surface = find(app, lambda a: a.name == "Сцена опыта")
    press(button("Ok"))
    pump(1)
    print("after the notice's Ok, the surface:", surface.description)
    for name, wait in (("Начать опыт (вперёд)", 1.5), ("Пауза", 0.5), ("Закончит опыт", 0.5)):
        press(button(name))
        pump(wait)
        print("after %s: %s" % (name, surface.description))
    vector = find(app, lambda a: a.getRoleName() == "push button"
                  and a.name.startswith("Изменить направление вектора")
                  and a.getState().contains(pyatspi.STATE_SHOWING))
    press(vector)
    pump(1)
    editor = find(app, lambda a: a.getRoleName() == "dialog" and a.name != "Загрузка..."
                  and a.getState().contains(pyatspi.STATE_SHOWING))
    if editor is not None:
        walk(editor, 1)
        press(find(editor, lambda a: a.name == "Отмена"))
        pump(0.5)
    print("description changes announced:", len(changes))
    for change in changes:
        print("  " + change)


def menu_item(app, menu_name, index=None, name=None):
    """An item of the menu bar's menu_name, by its place or its name; the menus need not be open."""
    top = find(app, lambda a: a.getRoleName() in ("menu item", "menu") and a.name == menu_name)
    items = []

    def collect(acc):
        for child in acc:
            if child.getRoleName().endswith("menu item"):
                items.append(child)
            collect(child)

    if top is not None:
        collect(top)
    if index is not None:
        return items[index] if index < len(items) else None
    return next((i for i in items if i.name == name), None)


def narrate(app, seconds):
    heard = []
    start = [time.time()]

    def on_showing(e):
        if e.detail1 and e.source.getRoleName() == "notification":
            heard.append("%5.1f s  %s" % (time.time() - start[0], e.source.name))
            print(heard[-1], flush=True)

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    button = lambda name: find(app, lambda a: a.getRoleName() == "push button" and a.name == name)
    press(button("Ok"))
    pump(1)
    # The third item of "Опыты...": its caption is written when the menu opens.
    press(menu_item(app, "Опыты...", index=2))
    pump(0.5)
    press(menu_item(app, "Сервис", name="Озвучивать опыт"))
    pump(0.5)
    start[0] = time.time()
    press(button("Начать опыт (вперёд)"))
    pump(seconds)
    press(button("Пауза"))
    pump(1)
    press(button("Закончит опыт"))
    pump(2)
    print("announcements heard:", len(heard))
    return heard


def main():
    app = find_app()
    if app is None:
        print("the program is not on the accessibility bus")
        return 1
    walk(app)
    if "--drive" in sys.argv:
        drive(app)
    if "--narrate" in sys.argv:
        at = sys.argv.index("--narrate")
        seconds = float(sys.argv[at + 1]) if len(sys.argv) > at + 1 else 12
        if not narrate(app, seconds):
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
