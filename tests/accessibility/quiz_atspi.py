#!/usr/bin/python3
# A whole quiz taken through AT-SPI alone, as a screen reader takes it: the
# built program runs on a display of its own (Xvfb) in the session bus the
# test runs in (dbus-run-session); this script reads the tree, the caption,
# the question and the choices (also through the text interface, by line
# and character), selects choices through the list's
# selection interface, presses OK and NEXT by their action, reads the marks,
# hears after each step the events that step made, as a screen reader hears
# them (focus, selection, names, the summary box opening), reads the summary
# and presses its OK; every object says its texts are Japanese. After NEXT
# the new caption must come before NEXT's focus and the new question (and
# picture) with it, as its description, after OK the marks with their
# choices; a picture question's figure is an image named by its description. Listening from
# before the program starts, it must hear the window and its focus announced;
# and when the desktop gives the keyboard to another program and back, the
# window leaving with its focus and coming back. Nothing is
# clicked on the display; keys are typed there once (xdotool), to check that
# a screen reader hears them first and that one it takes never reaches the
# program. Last, a second run is ended by SIGTERM while it waits.
#
# Usage: quiz_atspi.py PROGRAM
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

WAIT_S = 15  # a run slower than this has hung

# The questions: number, text, correct choices, wrong choices, picture. The
# first question's text is long enough to wrap; the second shows a picture,
# named in other letter case than the picture list's; the third question's
# text holds a byte that is no CP932 (0x80), which the bus must get as U+FFFD,
# and shows no picture (the second's lies under its list).
QUESTIONS = [
    (1, "次のうち、偶数であるものをすべて選べ。ただし、選択肢には偶数でない数も含まれて"
        "おり、偶数である選択肢は一つとは限らないので、よく考えてから答えること。",
     ["2", "10"], ["3", "7"], None),
    (2, "次のうち、素数であるものを選べ。", ["5"], ["4", "9"], "dfd_process"),
    (3, b"\x80", ["A"], ["B", "C"], None),
]
RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
MARK_RIGHT, MARK_WRONG = "○", "×"


def question_file():
    out = b""
    for number, text, right, wrong, picture in QUESTIONS:
        body = text if isinstance(text, bytes) else text.encode("cp932")
        if picture:
            out += b"$%d,%d,%d,%s\n" % (number, len(right) + len(wrong), len(right),
                                        picture.encode())
        else:
            out += b"#%d,%d,%d\n" % (number, len(right) + len(wrong), len(right))
        out += "問題".encode("cp932") + body + b"\n"
        out += ",".join(right).encode("cp932") + b"\n"
        out += ",".join(wrong).encode("cp932") + b"\n\n"
    return out


def question_text(number):
    text = QUESTIONS[number - 1][1]
    shown = "\ufffd" if isinstance(text, bytes) else text
    return "問題番号%03d\n問題%s" % (number, shown)


def picture_table(name):
    """A resources table of the pictures: what follows each picture's name,
    by the name in capitals."""
    with open(os.path.join(RESOURCES, name), encoding="utf-8") as f:
        return {line.split(None, 1)[0].upper(): line.split(None, 1)[1].strip()
                for line in f if line.strip() and not line.startswith("#")}


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_until(condition, what):
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        pump()
        try:
            if condition():
                return
        except Exception:  # an object that went away while being read
            pass
        time.sleep(0.01)
    raise Failure("timed out waiting for " + what)


class Heard:
    """The events a screen reader listens to, as they came."""

    TYPES = ["object:state-changed:focused", "object:state-changed:selected",
             "object:property-change:accessible-name",
             "object:property-change:accessible-description", "object:children-changed",
             "window:activate", "window:deactivate", "window:create"]

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self.on_event, *self.TYPES)

    def clear(self):
        """Forgets what was heard: a step's checks then see only its own events."""
        pump()
        self.events = []

    def on_event(self, event):
        try:
            role, name = event.source.getRoleName(), event.source.name
        except Exception:
            role, name = "", ""
        data = event.any_data if isinstance(event.any_data, str) else None
        self.events.append((event.type, role, name, event.detail1, data))

    def index(self, kind, role, name=None, detail1=None, data=None):
        """Where the first event of that kind came among those heard; -1 for none."""
        for i, (t, r, n, d, a) in enumerate(self.events):
            if t.startswith(kind) and r == role and (name is None or n == name) and \
                    (detail1 is None or d == detail1) and (data is None or a == data):
                return i
        return -1

    def saw(self, kind, role, name=None, detail1=None, data=None):
        return self.index(kind, role, name, detail1, data) >= 0

    def expect(self, kind, role, name=None, detail1=None, data=None):
        wait_until(lambda: self.saw(kind, role, name, detail1, data),
                   "%s from %s %r %r" % (kind, role, name, data))


def launch_display():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    return xvfb, number.decode().strip()


def takes_clients(xvfb, number):
    """Whether this Xvfb serves the display: it writes its number before it
    has locked the display, and with several started at once (the tests run
    in parallel) it may then find the display taken and end."""
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline and xvfb.poll() is None:
        probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            probe.connect("\0/tmp/.X11-unix/X" + number)
        except OSError:
            time.sleep(0.01)
            continue
        finally:
            probe.close()
        time.sleep(0.1)  # one that lost the display ends at once
        return xvfb.poll() is None
    return False


def start_display():
    for _ in range(5):
        xvfb, number = launch_display()
        if number.isdigit() and takes_clients(xvfb, number):
            return xvfb, ":" + number
        if xvfb.poll() is None:
            xvfb.terminate()
        xvfb.wait()
    raise Failure("no Xvfb display")


def find_application(name, program):
    found = []

    def look():
        if program.poll() is not None:
            raise Failure("the program ended at start with %d" % program.returncode)
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                found.append(app)
                return True
        return False

    deadline = time.monotonic() + WAIT_S
    while not look():
        check(time.monotonic() < deadline, "the program on the desktop")
        pump()
        time.sleep(0.02)
    return found[0]


def child(parent, role, name=None):
    for c in parent:
        if c.getRoleName() == role and (name is None or c.name == name):
            return c
    raise Failure("no %s %r in %s %r" % (role, name, parent.getRoleName(), parent.name))


def has(acc, state):
    return acc.getState().contains(state)


def related(acc, relation):
    for r in acc.getRelationSet():
        if r.getRelationType() == relation:
            return [r.getTarget(i) for i in range(r.getNTargets())]
    return []


def rows(lst):
    return [lst[i] for i in range(lst.childCount)]


def read_text(acc, what):
    """Reads an object through its text interface, line by line, as a screen
    reader's review does: the lines follow each other without gap, make up the
    whole text, and lie one below the other inside the object. Its lines."""
    text = acc.queryText()
    whole = text.getText(0, -1)
    check(text.characterCount == len(whole), "%s: %d characters counted for %d" %
          (what, text.characterCount, len(whole)))
    check(text.getCharacterAtOffset(len(whole) - 1) == ord(whole[-1]), what + ": its last character")
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    lines, tops, offset = [], [], 0
    while offset < len(whole):
        line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        check(start == offset and end > start, "%s: a line from %d, not %d-%d" %
              (what, offset, start, end))
        x, y, w, h = text.getRangeExtents(start, start + 1, pyatspi.DESKTOP_COORDS)
        check(w > 0 and box.x <= x and x + w <= box.x + box.width and box.y <= y and
              y + h <= box.y + box.height, "%s: line %d's first character inside" % (what, len(lines)))
        last = start + len(line.rstrip("\n")) - 1
        if last > start:
            lx, ly, lw, lh = text.getRangeExtents(last, last + 1, pyatspi.DESKTOP_COORDS)
            check(ly == y and x + w <= lx and lx + lw <= box.x + box.width,
                  "%s: line %d's last character right of its first, inside" % (what, len(lines)))
        lines.append(line)
        tops.append(y)
        offset = end
    check("".join(lines) == whole, "%s: the lines make the text" % what)
    check(tops == sorted(set(tops)), "%s: each line below the one before: %r" % (what, tops))
    return whole, lines


def press(button):
    name = button.name
    check(button.queryAction().getName(0) == "click", "a click action on " + name)
    check(button.queryAction().doAction(0), "the click on %s accepted" % name)


class KeyTaker:
    """A screen reader's keyboard hook: hears every key, takes the ones named."""

    def __init__(self, taken):
        self.taken = taken
        self.heard = []
        pyatspi.Registry.registerKeystrokeListener(
            self.on_key, kind=(pyatspi.KEY_PRESSED_EVENT,), synchronous=True, preemptive=True)

    def on_key(self, event):
        self.heard.append(event.event_string)
        return event.event_string in self.taken


def xdotool(display, *args):
    """Runs xdotool on the display, pumping the bus meanwhile (the program
    may wait for the screen reader's answer); its output."""
    env = dict(os.environ, DISPLAY=display)
    run = subprocess.Popen(["xdotool"] + list(args), env=env, stdout=subprocess.PIPE)
    wait_until(lambda: run.poll() is not None, "xdotool " + args[0])
    check(run.returncode == 0, "xdotool %s succeeded" % args[0])
    return run.stdout.read().decode()


def type_keys(display, *keys):
    """Presses keys on the display, over the program's window."""
    xdotool(display, "search", "--sync", "--onlyvisible", "--name", "^Vantorel",
            "mousemove", "--window", "%1", "300", "50")
    xdotool(display, "key", "--delay", "50", *keys)


def desktop_focus_round_trip(display, frame, focused, heard):
    """The desktop gives the keyboard to the program, to another program and
    back (X's input focus set as a window manager sets it): the reader hears
    the window leave with what had the focus, and come back; as on Windows,
    the window activated again takes the focus itself."""
    other = subprocess.Popen(["xlogo"], env=dict(os.environ, DISPLAY=display),
                             stderr=subprocess.DEVNULL)
    try:
        away = xdotool(display, "search", "--sync", "--name", "^xlogo$").split()[0]
        ours = xdotool(display, "search", "--name", "^Vantorel").split()[0]
        xdotool(display, "windowfocus", "--sync", ours)
        wait_until(lambda: has(focused, pyatspi.STATE_FOCUSED), "the focus kept on the desktop's")
        heard.clear()
        xdotool(display, "windowfocus", "--sync", away)
        heard.expect("window:deactivate", "frame", frame.name)
        heard.expect("object:state-changed:focused", focused.getRoleName(), focused.name, 0)
        check(not has(frame, pyatspi.STATE_ACTIVE), "the window inactive while away")
        check(not has(focused, pyatspi.STATE_FOCUSED), "nothing focused while away")
        heard.clear()
        xdotool(display, "windowfocus", "--sync", ours)
        heard.expect("window:activate", "frame", frame.name)
        heard.expect("object:state-changed:focused", "frame", frame.name, 1)
        check(has(frame, pyatspi.STATE_ACTIVE), "the window active again")
        check(has(frame, pyatspi.STATE_FOCUSED), "the window focused itself again")
    finally:
        other.kill()
        other.wait()


def keys_reach_screen_reader_first(display, choices, heard):
    # Home and End move the caret; Down, which would, is taken on the way.
    taker = KeyTaker({"Down"})
    type_keys(display, "Home", "Down", "End")
    last = choices[choices.childCount - 1]
    wait_until(lambda: has(last, pyatspi.STATE_FOCUSED), "End to reach the list")
    check(taker.heard[-3:] == ["Home", "Down", "End"], "the keys heard first: %r" % taker.heard)
    check(has(choices[0], pyatspi.STATE_FOCUSABLE), "rows focusable")
    moved = [n for t, r, n, d, _ in heard.events
             if t == "object:state-changed:focused" and r == "list item" and d == 1]
    check(choices[1].name not in moved[-2:] and moved[-1] == last.name,
          "the taken Down moved nothing: focus went %r" % moved[-3:])
    pyatspi.Registry.deregisterKeystrokeListener(taker.on_key, kind=(pyatspi.KEY_PRESSED_EVENT,))


def take_quiz(app, program, heard, display):
    frame = child(app, "frame")
    check(frame.name == "Vantorel", "the caption at start: %r" % frame.name)
    check(has(frame, pyatspi.STATE_ACTIVE), "the main window active")
    # Heard by a screen reader that listened from before the start.
    heard.expect("window:activate", "frame", "Vantorel")
    heard.expect("object:state-changed:focused", "frame", "Vantorel", 1)
    lists = [c for c in frame if c.getRoleName() == "list"]
    check(len(lists) == 2, "two lists")
    choices, marks = sorted(lists, key=lambda l: -l.queryComponent().getExtents(0).width)
    question = child(frame, "label")
    ok, next_, end = (child(frame, "push button", n) for n in ("OK", "NEXT", "End"))
    check(has(choices, pyatspi.STATE_MULTISELECTABLE), "the choice list takes several")
    check(not has(marks, pyatspi.STATE_MULTISELECTABLE), "the mark list takes one")
    check(related(choices, pyatspi.RELATION_LABELLED_BY) == [question],
          "the choice list labelled by the question box")
    check(related(marks, pyatspi.RELATION_LABELLED_BY) == [question],
          "the mark list labelled as the choice list it marks")
    box = next_.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(box.width == 95 and box.height == 100, "NEXT's size on screen: %r" % (box,))
    for acc in (frame, question, choices, next_):
        check(acc.get_object_locale() == "ja_JP",
              "%s %r in Japanese, not %r" % (acc.getRoleName(), acc.name,
                                             acc.get_object_locale()))

    descriptions = picture_table("picture_descriptions.txt")
    widths = picture_table("pictures.txt")
    for number, _, right, wrong, picture in QUESTIONS:
        misses_before = 1 if number == 3 else 0
        heard.clear()
        press(next_)
        caption = "Vantorel %3d/%3d miss:%d" % (number, len(QUESTIONS), misses_before)
        wait_until(lambda: frame.name == caption, "the caption %r" % caption)
        heard.expect("object:state-changed:focused", "push button", "NEXT", 1)
        wait_until(lambda: question.name.startswith(question_text(number)),
                   "the question box to read %r (it reads %r)" % (question_text(number),
                                                                 question.name))
        heard.expect("object:property-change:accessible-name", "label")
        shown, lines = read_text(question, "question %d's box" % number)
        check(shown == question.name, "question %d's box shows %r as text" % (number, shown))
        check(len(lines) == (3 if number == 1 else 2), "question %d in %d lines: %r" %
              (number, len(lines), lines))
        images = [c for c in frame if c.getRoleName() == "image"]
        if picture:
            wait_until(lambda: [c for c in frame if c.getRoleName() == "image"], "the picture")
            image = child(frame, "image")
            described = descriptions[picture.upper()]
            check(image.name == described, "the picture named %r, not %r" % (described, image.name))
            check(image.queryImage().imageDescription == described, "the image's description")
            check(image.get_object_locale() == "ja_JP", "the picture in Japanese")
            at = image.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            under = choices.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            check((at.width, at.height) == (int(widths[picture.upper()].split()[0]), 200) and
                  at.y >= under.y + under.height and at.x == under.x,
                  "the picture below the choices, its size: %r" % (at,))
            check(related(image, pyatspi.RELATION_DETAILS_FOR) == [question] and
                  related(question, pyatspi.RELATION_DETAILS) == [image],
                  "the picture tied to the question")
            heard.expect("object:children-changed:add", "frame")
            news = question.name + "\n" + described
        else:
            check(images == [], "no picture on question %d: %r" % (number, [i.name for i in images]))
            news = question.name
        # Heard in the order a screen reader presents them: the caption, then
        # NEXT with what it brought, which is NEXT's description.
        heard.expect("object:property-change:accessible-description", "push button", "NEXT",
                     data=news)
        renamed = heard.index("object:property-change:accessible-name", "frame", data=caption)
        described = heard.index("object:property-change:accessible-description", "push button",
                                "NEXT", data=news)
        focused = heard.index("object:state-changed:focused", "push button", "NEXT", 1)
        check(0 <= renamed < focused and 0 <= described < focused,
              "the caption (%d) and the question (%d) before NEXT's focus (%d)" %
              (renamed, described, focused))
        check(next_.description == news, "NEXT describes question %d" % number)
        wait_until(lambda: choices.childCount == len(right) + len(wrong), "the choices")
        check(marks.childCount == 0, "no marks on a new question")
        shown = [r.name for r in rows(choices)]
        check(sorted(shown) == sorted(right + wrong), "the choices read %r" % shown)
        check(all(r.getRoleName() == "list item" for r in rows(choices)), "choices are list items")
        if number == 3:
            continue  # left without an answer

        selection = choices.querySelection()
        heard.clear()
        if number == 1:
            # The right ones, with a detour: a wrong one selected and taken back.
            wanted = [i for i, n in enumerate(shown) if n in right]
            detour = shown.index(wrong[0])
            selection.selectChild(detour)
            wait_until(lambda: selection.isChildSelected(detour), "the detour selected")
            heard.expect("object:state-changed:selected", "list item", wrong[0], 1)
            check(selection.deselectSelectedChild(0), "the detour taken back")
            wait_until(lambda: selection.nSelectedChildren == 0, "the detour deselected")
        else:
            # A wrong answer on purpose, clicked by the row's action, as a
            # screen reader clicks what its pointer cannot reach.
            wanted = [shown.index(wrong[0])]
            press(choices[wanted[0]])
            wait_until(lambda: selection.isChildSelected(wanted[0]), "the row's click to select it")
        for i in wanted:
            check(selection.selectChild(i), "row %d selected from outside" % i)
        wait_until(lambda: sorted(selection.getSelectedChild(k).name
                                  for k in range(selection.nSelectedChildren)) ==
                   sorted(shown[i] for i in wanted), "the wanted rows selected")
        check(all(has(choices[i], pyatspi.STATE_SELECTED) == (i in wanted)
                  for i in range(choices.childCount)), "the rows' selected states")
        heard.expect("object:state-changed:focused", "list item", shown[wanted[-1]], 1)
        if number == 1:
            keys_reach_screen_reader_first(display, choices, heard)
        else:
            desktop_focus_round_trip(display, frame, choices[wanted[-1]], heard)

        heard.clear()
        press(ok)
        wait_until(lambda: marks.childCount == choices.childCount, "one mark a choice")
        for i, row in enumerate(rows(choices)):
            mark = MARK_RIGHT if row.name in right else MARK_WRONG
            check(marks[i].name == mark, "mark %d reads %r, not %r" % (i, marks[i].name, mark))
            wait_until(lambda: row.description == mark, "choice %d described by its mark" % i)
            check(related(row, pyatspi.RELATION_DESCRIBED_BY) == [marks[i]],
                  "choice %d tied to mark %d" % (i, i))
            check(marks[i].description == row.name, "mark %d describes choice %d" % (i, i))
        heard.expect("object:state-changed:focused", "push button", "OK", 1)
        marked = "\n".join("%s %s" % (marks[i].name, row.name) for i, row in enumerate(rows(choices)))
        heard.expect("object:property-change:accessible-description", "push button", "OK",
                     data=marked)
        check(heard.index("object:property-change:accessible-description", "push button", "OK",
                          data=marked) <
              heard.index("object:state-changed:focused", "push button", "OK", 1),
              "the marks told with OK's focus")
        check(frame.name == caption, "OK leaves the caption as it was")

    heard.clear()
    press(next_)
    heard.expect("window:activate", "alert")
    summary = child(app, "alert")
    check(summary.get_object_locale() == "ja_JP", "the summary box in Japanese")
    check(summary.name == "全問終了しました", "the summary box's title: %r" % summary.name)
    label = child(summary, "label")
    text = label.name
    check(text == "問題数    3 : 誤答数    1: 無回答数    1", "the summary reads %r" % text)
    check(read_text(label, "the summary") == (text, [text]), "the summary's text in one line")
    button = child(summary, "push button", "OK")
    wait_until(lambda: has(button, pyatspi.STATE_FOCUSED), "the summary's OK focused")
    check(not has(frame, pyatspi.STATE_SENSITIVE), "the main window disabled under the box")
    press(button)
    try:
        code = program.wait(WAIT_S)
    except subprocess.TimeoutExpired:
        raise Failure("the program still runs after the summary")
    check(code == 0, "the program ended with %d" % code)


def ends_by_signal_on_the_bus(program_path, folder, env):
    """SIGTERM still ends the program within the bound while it waits on the
    display and the bus together."""
    program = subprocess.Popen([program_path], cwd=folder, env=env)
    try:
        find_application(os.path.basename(program_path), program)
        program.send_signal(signal.SIGTERM)
        try:
            code = program.wait(5)
        except subprocess.TimeoutExpired:
            raise Failure("still running 5 s after SIGTERM")
        check(code == -signal.SIGTERM, "ended by SIGTERM, not with %d" % code)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    program_path = os.path.abspath(sys.argv[1])
    folder = tempfile.mkdtemp(prefix="vantorel-atspi-")
    xvfb, display = start_display()
    program = None
    try:
        with open(os.path.join(folder, "programdata.txt"), "wb") as f:
            f.write(question_file())
        heard = Heard()
        # X11 whatever driver the caller's session names: the bridge and
        # the key snoopers work on X's windows and events.
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        program = subprocess.Popen([program_path], cwd=folder, env=env)
        app = find_application(os.path.basename(program_path), program)
        take_quiz(app, program, heard, display)
        ends_by_signal_on_the_bus(program_path, folder, env)
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    finally:
        if program and program.poll() is None:
            program.kill()
            program.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)
    print("a whole quiz taken through AT-SPI: right marks and summary read back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
