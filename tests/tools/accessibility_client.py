"""A screen reader's view of a program, through pyatspi (the library Orca is built on).

Run with Debian's /usr/bin/python3 on the session whose accessibility bus the program uses:

    accessibility_client.py APP WAIT COMMAND [ARGS]

APP is the application's name on the desktop, looked for during WAIT seconds. Each command prints JSON lines that the test reads (lists as comma-separated strings):

    tree                every object under the application: role, name, states, interfaces,
                        locale, extents on the screen, actions, text, description, labelled-by
                        names, value
    press NAME SECONDS  the push button NAME's first action, then the events for SECONDS:
                        text insertions into text objects, windows created, and the alerts
                        open at the end with their text
    text NAME           the text object NAME read as a reader walks it: the first line, then
                        the caret put at the second line's start and three characters of it
                        selected, each read back
    keys SECONDS CLASS KEY..
                        the window of WM_CLASS CLASS given the input focus, the keys typed
                        through XTEST (xdotool), then the focus events for SECONDS
    menu CLASS ITEM KEY..
                        the window of WM_CLASS CLASS given the input focus and the keys typed
                        to open a menu, then the open menus' item ITEM as found, its first
                        action's answer, and the menus still open a second later
    select CLASS ITEM THEN KEY..
                        as menu, then the menu holding ITEM read as a selection (its selected
                        items' names before, the answer to selecting ITEM, the names after with
                        the selection events meanwhile), then the key THEN typed and the menus
                        still open a second later
"""

import json
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def find_app(name, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    print(json.dumps({"error": "no application named " + name}))
    sys.exit(2)


def states(obj):
    return sorted(pyatspi.stateToString(s) for s in obj.getState().getStates())


def describe(obj):
    item = {
        "role": obj.getRoleName(),
        "name": obj.name,
        "description": obj.description,
        "states": ",".join(states(obj)),
        "interfaces": ",".join(sorted(obj.get_interfaces())),
        "locale": obj.get_object_locale(),
    }
    if "Component" in item["interfaces"]:
        box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        item["extents"] = "%d %d %d %d" % (box.x, box.y, box.width, box.height)
    if "Action" in item["interfaces"]:
        action = obj.queryAction()
        item["actions"] = ",".join(action.getName(i) for i in range(action.nActions))
    if "Text" in item["interfaces"]:
        text = obj.queryText()
        item["text"] = text.getText(0, -1)
    if "Value" in item["interfaces"]:
        value = obj.queryValue()
        item["value"] = "%g %g %g" % (value.minimumValue, value.currentValue, value.maximumValue)
    labelled_by = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labelled_by += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    item["labelled_by"] = ",".join(labelled_by)
    return item


def walk(obj, depth=0):
    for child in obj:
        item = describe(child)
        item["depth"] = depth
        print(json.dumps(item, ensure_ascii=False))
        walk(child, depth + 1)


def find(obj, role, name):
    for child in obj:
        if child.getRole() == role and child.name == name:
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def listen(events, seconds, start):
    """Prints each event of the kinds given while the main loop runs for SECONDS after START."""

    def on_event(event):
        item = {"event": event.type, "role": event.source.getRoleName(), "name": event.source.name,
                "detail": event.detail1}
        if event.type.startswith("object:text-changed"):
            item["length"] = event.detail2
            item["text"] = event.any_data
        print(json.dumps(item, ensure_ascii=False), flush=True)

    for kind in events:
        pyatspi.Registry.registerEventListener(on_event, kind)
    loop = GLib.MainLoop()
    GLib.timeout_add(300, lambda: (start(), False)[1])
    GLib.timeout_add(int(300 + seconds * 1000), loop.quit)
    loop.run()


def main():
    app = find_app(sys.argv[1], float(sys.argv[2]))
    args = sys.argv[4:]
    command = sys.argv[3]
    if command == "tree":
        print(json.dumps(dict(describe(app), depth=-1), ensure_ascii=False))
        walk(app)
    elif command == "press":
        button = find(app, pyatspi.ROLE_PUSH_BUTTON, args[0])
        if button is None:
            print(json.dumps({"error": "no push button named " + args[0]}))
            sys.exit(2)

        def press():
            print(json.dumps({"pressed": button.queryAction().doAction(0)}), flush=True)

        listen(["object:text-changed:insert", "window:create", "object:property-change:accessible-value"],
               float(args[1]), press)
        for window in app:
            if window is not None and window.getRole() == pyatspi.ROLE_ALERT:
                print(json.dumps(dict(describe(window), open=True), ensure_ascii=False))
                walk(window)
                # Closed by its OK button's press, the box's object is gone: a reader that still
                # holds it is told so.
                ok = find(window, pyatspi.ROLE_PUSH_BUTTON, "OK")
                component = window.queryComponent()
                ok.queryAction().doAction(0)
                time.sleep(1)
                try:
                    component.getExtents(pyatspi.DESKTOP_COORDS)
                    print(json.dumps({"closed_alert": "still answers"}))
                except Exception:
                    print(json.dumps({"closed_alert": "gone"}))
    elif command == "text":
        obj = find(app, pyatspi.ROLE_TEXT, args[0])
        text = obj.queryText()
        whole = text.getText(0, -1)
        first = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)
        second = first[2]
        result = {"count": text.characterCount, "length": len(whole), "first": first[0],
                  "second_start": second, "caret_set": text.setCaretOffset(second)}
        result["caret"] = text.caretOffset
        result["selection_set"] = text.setSelection(0, second, second + 3)
        start, end = text.getSelection(0)
        result["selection"] = "%d %d" % (start, end)
        result["selected"] = text.getText(start, end)
        result["expected"] = whole[second:second + 3]
        print(json.dumps(result, ensure_ascii=False))
    elif command == "keys":
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", args[1], "windowfocus", "--sync"], check=True)

        def type_keys():
            print(json.dumps({"keys": " ".join(args[2:])}), flush=True)
            # Typed beside the main loop, so that each event is read while what it names is there.
            subprocess.Popen(["xdotool", "key", "--delay", "300"] + args[2:])

        listen(["object:state-changed:focused"], float(args[0]), type_keys)
        print(json.dumps({"done": True}))
    elif command in ("menu", "select"):
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", args[0], "windowfocus", "--sync"], check=True)
        keys = args[2:] if command == "menu" else args[3:]
        subprocess.run(["xdotool", "key", "--delay", "300"] + keys, check=True)
        item = None
        end = time.monotonic() + 5
        while item is None and time.monotonic() < end:
            menus = [child for child in app if child is not None and child.getRole() == pyatspi.ROLE_MENU]
            item = next((found for found in (find(menu, pyatspi.ROLE_MENU_ITEM, args[1]) for menu in menus)
                         if found is not None), None)
            time.sleep(0.1)
        if item is None:
            print(json.dumps({"error": "no open menu item named " + args[1]}))
            sys.exit(2)
        if command == "menu":
            print(json.dumps(describe(item), ensure_ascii=False))
            print(json.dumps({"pressed": item.queryAction().doAction(0)}), flush=True)
        else:
            menu = item.parent
            selection = menu.querySelection()

            def selected():
                return ",".join(selection.getSelectedChild(i).name for i in range(selection.nSelectedChildren))

            print(json.dumps({"before": selected(), "interfaces": ",".join(sorted(menu.get_interfaces()))},
                             ensure_ascii=False))
            index = item.getIndexInParent()

            def select():
                print(json.dumps({"select": selection.selectChild(index)}), flush=True)

            listen(["object:selection-changed"], 1, select)
            print(json.dumps({"after": selected(), "is_selected": selection.isChildSelected(index)},
                             ensure_ascii=False))
            subprocess.run(["xdotool", "key", args[2]], check=True)
        time.sleep(1)
        still = [child.name for child in app if child is not None and child.getRole() == pyatspi.ROLE_MENU]
        print(json.dumps({"open_menus": len(still)}))


if __name__ == "__main__":
    main()
