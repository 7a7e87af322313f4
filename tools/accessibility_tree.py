#!/usr/bin/python3
"""Lists what a screen reader sees of the running program over AT-SPI: every object that is on
the screen with its role, name, description, labels, text and states. With --drive it then
dismisses the start-up notice, starts, pauses and stops a run and opens the vector editor,
printing the drawing surface's description at each step and the description changes announced.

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


def main():
    app = find_app()
    if app is None:
        print("the program is not on the accessibility bus")
        return 1
    walk(app)
    if "--drive" in sys.argv:
        drive(app)
    return 0


if __name__ == "__main__":
    sys.exit(main())
