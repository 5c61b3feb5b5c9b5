#!/usr/bin/env python3
"""Drives the running program with the keyboard (xdotool) and reads what a
screen reader reads over AT-SPI: the names of the lists and the items chosen in
them, the description of the focused control after a step through the
fingerings and after a chord is identified, where the focus goes when a button
turns itself off, the keys that move by position, the checked state of "Для
левши" and the board cleared by "Очистить гриф" in the fretboard's menu, a
capo put on and taken off through its submenu "Каподастр" (the window's title
names it), the names window's list, the tuner's meter while it listens, and
the roles of the windows. run_atspi_test.sh starts the program and the stack around
it.
"""
import argparse
import array
import math
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

TIMEOUT = 15.0  # seconds for any one thing to happen


class Failure(Exception):
    pass


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns something true; returns that."""
    end = time.monotonic() + timeout
    last = None
    while True:
        pump()
        try:
            last = probe()
        except GLib.Error:
            last = None  # an object went away while it was read; read again
        if last:
            return last
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def watch(seconds):
    """Takes in the program's events for `seconds`: a window to count them in."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        time.sleep(0.05)
    pump()


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)


class Program:
    def __init__(self, pid):
        self.pid = pid
        self.app = None
        self.events = []
        pyatspi.Registry.registerEventListener(
            self.events.append, "object:property-change:accessible-description")
        # What tells a screen reader that a list's choice changed. (Qt sends it
        # only to a client that listens for value changes too, as screen
        # readers do.)
        self.selection_events = []
        pyatspi.Registry.registerEventListener(self.selection_events.append,
                                               "object:selection-changed",
                                               "object:property-change:accessible-value")
        # Menus shown: a popup menu is no child of the application on AT-SPI,
        # so it is seen by the event that tells it is showing.
        self.menus_shown = []
        pyatspi.Registry.registerEventListener(self.showing_event, "object:state-changed:showing")
        # The focus as the program reports it, so that it need not be searched.
        self.last_focus = None
        self.focus_moves = 0
        pyatspi.Registry.registerEventListener(self.focus_event, "object:state-changed:focused")

    def showing_event(self, event):
        if event.detail1 and event.source.get_role() == Atspi.Role.POPUP_MENU:
            self.menus_shown.append(event.source.get_name())

    def focus_event(self, event):
        if event.detail1:
            self.last_focus = event.source
            self.focus_moves += 1

    def find_app(self):
        try:
            os.kill(self.pid, 0)
        except OSError:
            raise Failure("the program ended before it was seen on the accessibility bus")
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.pid:
                app.set_cache_mask(Atspi.Cache.NONE)
                self.app = app
                return app
        return None

    def windows(self):
        Atspi.Accessible.clear_cache(self.app)
        return [self.app.get_child_at_index(i) for i in range(self.app.get_child_count())]

    def window(self, title):
        for w in self.windows():
            if w is not None and w.get_name() == title:
                return w
        return None

    def walk(self, node, depth=0):
        """The node and what lies under it, without the items of the lists."""
        yield node
        if depth > 12 or node.get_role() == Atspi.Role.COMBO_BOX:
            return
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                yield from self.walk(child, depth + 1)

    def focused(self):
        pump()
        if self.last_focus is not None:
            try:
                if self.last_focus.get_state_set().contains(Atspi.StateType.FOCUSED):
                    return self.last_focus
            except GLib.Error:
                pass
        for w in self.windows():
            if w is None or not w.get_state_set().contains(Atspi.StateType.ACTIVE):
                continue
            for node in self.walk(w):
                if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                    return node
        return None

    def find(self, window, role, name=None):
        for node in self.walk(window):
            if node.get_role() == role and (name is None or node.get_name() == name):
                return node
        return None


def name_of(node):
    return node.get_name() if node is not None else None


def focused_if(program, condition):
    """The focused control when it meets the condition, else None."""
    node = program.focused()
    return node if node is not None and condition(node) else None


def focus_on(program, name, keys=("Tab",), tries=25):
    """Presses the keys until the control called `name` has the focus."""
    for _ in range(tries):
        node = program.focused()
        if name_of(node) == name:
            return node
        moves = program.focus_moves
        key(*keys)
        try:
            wait_for("the focus to move", lambda: program.focus_moves != moves, 3)
        except Failure:
            pass
    raise Failure("could not reach %r with %s; focus on %r" %
                  (name, keys, name_of(program.focused())))


def chosen(node):
    """The item a list shows as chosen, read as the list's text."""
    try:
        return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
    except GLib.Error:
        return None  # not readable as text


def labels_of(node):
    """Texts of the labels that label `node` (the labelled-by relation)."""
    texts = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            for i in range(relation.get_n_targets()):
                texts.append(relation.get_target(i).get_name().rstrip(":").strip())
    return texts


def roman_value(text):
    """The number a Roman numeral such as "XIV" stands for."""
    values = {"I": 1, "V": 5, "X": 10, "L": 50, "C": 100}
    total = 0
    for i, letter in enumerate(text):
        value = values[letter]
        following = values[text[i + 1]] if i + 1 < len(text) else 0
        total += -value if value < following else value
    return total


def place_and_position(text):
    """(number shown, count, position) from a fingering's description."""
    found = re.match(r"аппликатура (\d+) из (\d+), позиция ([IVXLC]+):", text or "")
    if not found:
        return None
    return int(found.group(1)), int(found.group(2)), roman_value(found.group(3))


def menu_item_checked(program, name):
    """Opens the fretboard's menu with the menu key, moves to the item called
    `name` and says whether a screen reader reads it as checked."""
    del program.menus_shown[:]
    key("Menu")
    wait_for("the fretboard's menu shown", lambda: "Меню грифа" in program.menus_shown)
    item = focus_on(program, name, ("Up",), 12)
    Atspi.Accessible.clear_cache(item)
    return item.get_state_set().contains(Atspi.StateType.CHECKED)


def activate_main(main):
    """Brings the main window to the front, as a click on it does."""
    subprocess.run(["xdotool", "search", "--sync", "--name", "^Ладорис$", "windowactivate",
                    "--sync"], check=True, timeout=TIMEOUT)
    wait_for("the main window active",
             lambda: main.get_state_set().contains(Atspi.StateType.ACTIVE))


START = time.monotonic()


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("ok - %s (%.1f s)" % (message, time.monotonic() - START))


def write_heard(path, seconds=15.0):
    """What the tuner hears once it listens: E2 10 cents flat, held, as raw
    32-bit float samples at 48 kHz for SDL's disk driver."""
    rate = 48000
    f = 82.4068892282175 * 2 ** (-10 / 1200)
    partials = [(1, 0.3), (2, 0.2), (3, 0.1), (4, 0.05)]
    samples = array.array("f", (
        sum(a * math.sin(2 * math.pi * k * f * i / rate) for k, a in partials)
        for i in range(int(seconds * rate))))
    with open(path, "wb") as out:
        samples.tofile(out)


def run(pid, heard):
    program = Program(pid)
    wait_for("the program on the accessibility bus", program.find_app, 30)
    main = wait_for("the main window", lambda: program.window("Ладорис"))
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)  # no hint bubbles
    activate_main(main)

    # 1. The lists keep their names once a root and a chord type are chosen; the
    # item chosen is read as the list's text, and its change is announced.
    root = wait_for("the focus in the root list", program.focused)
    key("Down")  # C
    wait_for("C chosen", lambda: chosen(root) == "C")
    key("Tab")
    kind = wait_for("the chord-type list focused",
                    lambda: focused_if(program, lambda n: n.get_role() == Atspi.Role.COMBO_BOX
                                       and n != root))
    del program.selection_events[:]
    key("Down")  # from мажор, which choosing the root selected, to m
    wait_for("m chosen", lambda: chosen(kind) == "m")
    check(root.get_name() == "Основной тон" and chosen(root) == "C",
          "the root list is named %r and reads %r" % (root.get_name(), chosen(root)))
    check(kind.get_name() == "Вид аккорда" and chosen(kind) == "m",
          "the chord-type list is named %r and reads %r" % (kind.get_name(), chosen(kind)))
    check(labels_of(root) == ["Основной тон"], "the root list is labelled 'Основной тон': %s"
          % labels_of(root))
    check(labels_of(kind) == ["Вид аккорда"], "the chord-type list is labelled 'Вид аккорда': %s"
          % labels_of(kind))
    wait_for("a selection-change event from the chord-type list",
             lambda: any(e.type == "object:selection-changed"
                         and e.source.get_name() == "Вид аккорда"
                         for e in program.selection_events))
    print("ok - the choice of m was announced")

    # 2. Next: the focused button describes the fingering shown.
    following = focus_on(program, "Следующая аппликатура")
    first = following.get_description()
    del program.events[:]
    key("space")
    described = wait_for("the new fingering in the focused control's description",
                         lambda: focused_if(program, lambda n: n.get_description() != first))
    text = described.get_description()
    check(text.startswith("аппликатура 2 из ") and "струна 1" in text and "струна 6" in text,
          "after Next the focused control describes the frets: %r" % text)
    wait_for("a description-change event from the focused control",
             lambda: any(e.source.get_name() == described.get_name() for e in program.events))
    print("ok - the description change was announced")

    # 4. Previous back to the first fingering turns itself off; the focus goes to Next.
    focus_on(program, "Предыдущая аппликатура", ("shift+Tab",))
    key("space")
    previous = program.find(main, Atspi.Role.PUSH_BUTTON, "Предыдущая аппликатура")
    wait_for("Previous turned off",
             lambda: not previous.get_state_set().contains(Atspi.StateType.ENABLED))
    now = wait_for("some control focused", program.focused)
    check(name_of(now) == "Следующая аппликатура",
          "after Previous to the first fingering the focus is on %r" % name_of(now))
    check(now.get_description().startswith("аппликатура 1 из "),
          "and it describes the first fingering: %r" % now.get_description())

    # The keys that move by position, on the focused Next: PageDown to a higher
    # position, End to the last fingering, Home back to the first.
    place = place_and_position(now.get_description())
    check(place is not None and place[0] == 1,
          "the description names the position as a Roman numeral: %r" % now.get_description())
    key("Next")
    higher = wait_for("a higher position after PageDown", lambda: focused_if(
        program, lambda n: (place_and_position(n.get_description()) or place)[2] > place[2]))
    print("ok - PageDown: %r" % higher.get_description().split(":")[0])
    key("End")
    def at_last():
        at = place_and_position(previous.get_description())
        return at is not None and at[0] == at[1]
    wait_for("the last fingering after End", at_last)
    check(name_of(program.focused()) == "Предыдущая аппликатура",
          "after End the focus is on %r" % name_of(program.focused()))
    key("Home")
    wait_for("the first fingering after Home", lambda: focused_if(
        program, lambda n: (place_and_position(n.get_description()) or (0,))[0] == 1))
    check(name_of(program.focused()) == "Следующая аппликатура",
          "after Home the focus is on %r" % name_of(program.focused()))

    # The fretboard's menu from the keyboard: "Для левши" is read unchecked, then
    # checked once Enter has chosen it; Enter again turns it off.
    check(not menu_item_checked(program, "Для левши"), "'Для левши' is read unchecked")
    key("Return")
    wait_for("the focus back on Next",
             lambda: name_of(program.focused()) == "Следующая аппликатура")
    check(menu_item_checked(program, "Для левши"), "after Enter 'Для левши' is read checked")
    key("Return")
    wait_for("the focus back on Next",
             lambda: name_of(program.focused()) == "Следующая аппликатура")
    check(not menu_item_checked(program, "Для левши"), "and unchecked after Enter again")
    key("Escape")
    wait_for("the focus back on Next after Escape",
             lambda: name_of(program.focused()) == "Следующая аппликатура")

    # "Очистить гриф" is reached in the same menu; Enter clears the board, which
    # the focused Next then describes as six open strings.
    del program.menus_shown[:]
    key("Menu")
    wait_for("the fretboard's menu shown", lambda: "Меню грифа" in program.menus_shown)
    focus_on(program, "Очистить гриф", ("Up",), 12)
    key("Return")
    cleared = wait_for("the cleared board in the focused control's description", lambda: focused_if(
        program, lambda n: n.get_description().startswith("аппликатура на грифе, открытая")))
    check(name_of(cleared) == "Следующая аппликатура",
          "after 'Очистить гриф' the focused Next says %r" % cleared.get_description()[:60])

    # The capo from the same menu, through its submenu, by keys alone: the
    # window's title then names it; "Без каподастра" takes it off again.
    for item, title in (("2 лад", "Ладорис — каподастр 2"), ("Без каподастра", "Ладорис")):
        del program.menus_shown[:]
        key("Menu")
        wait_for("the fretboard's menu shown", lambda: "Меню грифа" in program.menus_shown)
        focus_on(program, "Каподастр", ("Up",), 6)
        key("Right")
        focus_on(program, item, ("Down",), 14)
        key("Return")
        wait_for("the title %r" % title, lambda: program.window(title) is not None)
        check(True, "'%s' from the menu's 'Каподастр' titles the window %r" % (item, title))

    # 3. A typed fingering: the focused field tells the chords found.
    focus_on(program, "Лад, струна 1")
    type_text("000100020399")
    field = wait_for("the result in the focused field's description",
                     lambda: focused_if(program,
                                        lambda n: n.get_description().startswith("Найдено")))
    check(name_of(field) == "Лад, струна 1" and "C" in field.get_description().split(".")[0],
          "after 00 01 00 02 03 99 the focused field says %r" % field.get_description())

    # F7: the names window, a dialog whose named list reads the names of the
    # shape drawn, best first; Escape hides it.
    key("F7")
    names = wait_for("the names window", lambda: program.window("Названия аккорда"))
    wait_for("the names window active",
             lambda: names.get_state_set().contains(Atspi.StateType.ACTIVE))
    listed = wait_for("the names list focused", lambda: focused_if(
        program, lambda n: n.get_role() == Atspi.Role.LIST))
    rows = [listed.get_child_at_index(i).get_name() for i in range(listed.get_child_count())]
    check(listed.get_name() == "Названия аккорда" and rows and rows[0].startswith("C  До:"),
          "the names list %r reads %r first" % (listed.get_name(), rows[:1]))
    key("Escape")
    wait_for("the names window hidden",
             lambda: not names.get_state_set().contains(Atspi.StateType.SHOWING))
    activate_main(main)

    # The tuner: its list is labelled; Play and Stop hand the focus to each other.
    focus_on(program, "Настроить гитару", ("shift+Tab",))
    key("space")
    tuner = wait_for("the tuner window", lambda: program.window("Насройка гитары"))
    wait_for("the tuner active", lambda: tuner.get_state_set().contains(Atspi.StateType.ACTIVE))
    strings = program.find(tuner, Atspi.Role.COMBO_BOX)
    check(strings.get_name() == "Выбор струны" and chosen(strings) == "1 струна",
          "the string list is named %r and reads %r" % (strings.get_name(), chosen(strings)))
    check(labels_of(strings) == ["Выбор струны"], "the string list is labelled: %s"
          % labels_of(strings))
    focus_on(program, "Играть тон")
    key("space")
    wait_for("Play to hand the focus to Stop",
             lambda: name_of(program.focused()) == "Остановить тон")
    print("ok - Play hands the focus to Stop")
    key("space")
    wait_for("Stop to hand the focus to Play", lambda: name_of(program.focused()) == "Играть тон")
    print("ok - Stop hands the focus to Play")

    # The tuner listens: its meter, a read-only slider, says the reading in words
    # and as its value, and tells of changes at most about twice a second.
    write_heard(heard)
    focus_on(program, "Слушать")
    key("space")
    meter = focus_on(program, "Отклонение от ноты")
    del program.events[:]
    check(meter.get_role() == Atspi.Role.SLIDER and
          meter.get_state_set().contains(Atspi.StateType.READ_ONLY),
          "the meter is a read-only slider")
    said = re.compile(r"^E2, 6 струна, минус (9|10|11) цент")
    wait_for("the reading in the meter's description",
             lambda: said.match(meter.get_description() or ""))
    wait_for("a description-change event from the meter",
             lambda: any(e.source.get_name() == "Отклонение от ноты" for e in program.events))
    print("ok - the reading was announced")
    value = Atspi.Value.get_current_value(meter)
    check(-11 <= value <= -9 and Atspi.Value.get_minimum_value(meter) == -50
          and Atspi.Value.get_maximum_value(meter) == 50,
          "the meter reads %r, E2 10 cents flat: %.1f in -50..50"
          % (meter.get_description(), value))
    del program.events[:]
    start = time.monotonic()
    watch(3)
    told = [e for e in program.events if e.source.get_name() == "Отклонение от ноты"]
    check(len(told) <= 2 * (time.monotonic() - start) + 1,
          "the meter told of %d changes in 3 s" % len(told))

    # Слушать by the screen reader's own action, as a reader's "Toggle" does
    # it: up, and nothing listens, so the meter has nothing to say; down, and
    # the reading comes back.
    listen = next(n for n in program.walk(tuner) if n.get_name() == "Слушать")
    actions = [Atspi.Action.get_action_name(listen, i)
               for i in range(Atspi.Action.get_n_actions(listen))]
    check("Toggle" in actions, "Слушать offers the actions %s" % actions)
    toggle = actions.index("Toggle")
    checked = lambda: listen.get_state_set().contains(Atspi.StateType.CHECKED)
    Atspi.Action.do_action(listen, toggle)
    wait_for("Слушать up", lambda: not checked())
    wait_for("the meter silent", lambda: meter.get_description() == "")
    print("ok - the Toggle action stops listening")
    Atspi.Action.do_action(listen, toggle)
    wait_for("Слушать down", checked)
    wait_for("the reading again", lambda: said.match(meter.get_description() or ""))
    print("ok - the Toggle action starts listening")

    focus_on(program, "Закрыть тюнер")
    key("space")
    wait_for("the tuner hidden",
             lambda: not tuner.get_state_set().contains(Atspi.StateType.SHOWING))
    activate_main(main)

    # The about window.
    focus_on(program, "О программе")
    key("space")
    about = wait_for("the about window", lambda: program.window("О программе"))
    wait_for("the about window active",
             lambda: about.get_state_set().contains(Atspi.StateType.ACTIVE))
    wait_for("Закрыть focused", lambda: name_of(program.focused()) == "Закрыть")

    # 5. Every window is a frame or a dialog.
    roles = [(w.get_name(), w.get_role()) for w in program.windows() if w is not None]
    check(("Ладорис", Atspi.Role.FRAME) in roles, "the main window is a frame")
    check(("Насройка гитары", Atspi.Role.DIALOG) in roles, "the tuner is a dialog")
    check(("О программе", Atspi.Role.DIALOG) in roles, "the about window is a dialog")
    check(("Названия аккорда", Atspi.Role.DIALOG) in roles, "the names window is a dialog")
    others = [(n, str(r)) for n, r in roles if r not in (Atspi.Role.FRAME, Atspi.Role.DIALOG)]
    check(not others, "no window has another role: %s" % others)

    key("space")  # Закрыть
    wait_for("the about window hidden",
             lambda: not about.get_state_set().contains(Atspi.StateType.SHOWING))
    activate_main(main)
    focus_on(program, "Выход", ("shift+Tab",))
    key("space")  # the program ends; run_atspi_test.sh waits for it


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--heard", required=True, help="the file the tuner's input reads")
    args = parser.parse_args()
    try:
        run(args.pid, args.heard)
    except (Failure, subprocess.SubprocessError) as e:
        print("FAIL:", e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
