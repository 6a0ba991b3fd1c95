#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# The screen reader walk: the program runs under Orca in a private headless session (a virtual X
# server, a window manager, a session bus with the desktop accessibility bus), and a whole
# character is made with the keyboard alone: a mode with typed points, the identity, the seven
# attributes raised one after another, skills, a branched skill, a feature with levels, «Магия»
# with its kind and a ritual; then saved, printed to PDF, cleared, loaded, renamed and deleted, and
# the catalogue editor used. After each step the test checks that Orca said what a blind player
# needs to hear, and prints every line Orca said.
#
#   walk.py PROGRAM     exit 0 when every step was heard, 1 when one was not, 77 when Orca or the
#                       session's tools are missing (tools/setup.sh installs them)
#
# The program runs from a copy beside its own copy of the data, so the walk's save never lands
# in the build. Orca refuses to start while another Orca of the same user runs, so the session
# has a process namespace of its own, which also ends every process of it at once.
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77
NEEDED = ["orca", "Xvfb", "openbox", "xdotool", "dbus-run-session", "dbus-send", "unshare"]


def catalogue_entries(path):
    """The (name, tags, price) of each entry of a catalogue, in file order."""
    entries = []
    with open(path, encoding="cp1251") as f:
        for line in f:
            line = line.strip()
            m = re.match(r"#([^*]*)\*([^$]*)\$(.*)", line)
            if m:
                entries.append((m.group(1), m.group(2), m.group(3)))
    return entries


def magic_kinds(path):
    """The (kind, rituals file) of each line of MagicList.txt."""
    with open(path, encoding="cp1251") as f:
        return [tuple(line.strip().split("#", 1)) for line in f if "#" in line]


def entries_spoken(count):
    """How the window counts the entries of a category: "1 запись", "3 записи", "12 записей"."""
    if 11 <= count % 100 <= 14:
        return f"{count} записей"
    return f"{count} " + {1: "запись", 2: "записи", 3: "записи", 4: "записи"}.get(count % 10, "записей")


def alternatives(numbers):
    """"3, 6 или 9", as OK names the prices of a feature's levels."""
    texts = [str(n) for n in numbers]
    return texts[0] if len(texts) == 1 else ", ".join(texts[:-1]) + " или " + texts[-1]


class Until:
    """A key pressed until Orca says the fragment, at most limit times: for a dialog whose tab
    order is not this walk's to fix."""

    def __init__(self, key, fragment, limit=20):
        self.key, self.fragment, self.limit = key, fragment, limit

    def __str__(self):
        return f"{self.key} until «{self.fragment}»"


ATTRIBUTES = ["Сила", "Выносливость", "Ловкость", "Мышление", "Образование", "Уверенность", "Везение"]
# The tab order of the sheet: the nine tables, the seven value boxes, the seven arrow pairs,
# then the list «В наличии».
TABLES = ["Сила", "Выносливость", "Ловкость", "Мышление", "Образование", "Уверенность", "Везение",
          "Особенности", "Ритуалы"]


def from_list_to_table(table):
    """Shift+Tabs from the list «В наличии» back to a table."""
    return ["shift+Tab"] * (14 + len(TABLES) - TABLES.index(table))


def from_table_to_list(table):
    return ["Tab"] * (14 + len(TABLES) - TABLES.index(table))


def walk_steps(data):
    """The walk as a table: (id, text typed, keys pressed, fragments Orca must say)."""
    attributes = os.path.join(data, "Attributes")
    force = catalogue_entries(os.path.join(attributes, "Force.txt"))
    education = catalogue_entries(os.path.join(attributes, "Education.txt"))
    features = catalogue_entries(os.path.join(attributes, "Features.txt"))
    kinds = magic_kinds(os.path.join(attributes, "MagicList.txt"))
    kind, rituals_file = kinds[0]
    rituals = catalogue_entries(os.path.join(attributes, rituals_file))
    (e1, _, _), (e2, _, _), (e3, t3, p3) = force[:3]
    price = int(p3)
    magic = next(i for i, e in enumerate(education) if e[0] == "Магия")
    branched = next(i for i, e in enumerate(education) if "разветвленный" in e[1] and e[0] != "Магия")
    levelled = next(i for i, e in enumerate(features) if "/" in e[2] and "^" not in e[1])
    level_prices = [int(p) for p in features[levelled][2].split("/")]
    ritual, _, ritual_price = rituals[0]
    down_to = lambda index: ["Down"] * (index + 1)

    start = 120                   # the points typed for the mode «с заданием плюшек»
    points = start
    steps = [
        ("save unavailable", "", ["ctrl+s"], ["Команда «Сохранить» недоступна"]),
        ("settings menu", "", ["alt+Cyrillic_en"], ["тип генерации"]),
        ("modes", "", ["Right", "Down"], ["с заданием плюшек"]),
        ("mode chosen", "", ["Return"], ["Генерация с заданием плюшек", "Устраивает?"]),
        ("mode accepted", "", ["Return"], ["Введите необходимое количество плюшек"]),
        ("points typed", "", ["ctrl+a"], []),
        ("points given", str(start), ["Return"], [f"{start} плюшек", "Имя играющего"]),
        ("player", "Иван", ["Tab"], ["Имя персонажа"]),
        ("character", "Громов", ["Tab", "Tab"], ["Дата рождения"]),
        ("day", "7", ["Tab"], ["Дата рождения: месяц"]),
        ("month", "", ["Down"], ["января"]),
        ("year", "", ["Tab"], ["Дата рождения: год", "1500"]),
        ("sex", "", ["Tab", "space"], ["Пол: мужской"]),
        ("table", "", ["Tab"], ["Сила", "table"]),
        ("to the first arrows", "", ["Tab"] * 16, ["Сила: больше или меньше"]),
    ]
    # Every attribute raised from 1 to 2 in turn: the same value each time, each step heard.
    for i, name in enumerate(ATTRIBUTES):
        points -= 5
        steps.append((f"{name} up", "", ["Up"], [f"{name}: 2. Плюшки: {points}"]))
        if i + 1 < len(ATTRIBUTES):
            steps.append((f"to {ATTRIBUTES[i + 1]}", "", ["Tab"], [f"{ATTRIBUTES[i + 1]}: больше или меньше"]))
    last = ATTRIBUTES[-1]
    steps += [
        (f"{last} down", "", ["Down"], [f"{last}: 1. Плюшки: {points + 5}"]),
        (f"{last} at its limit", "", ["Down"], [f"{last}: 1, меньше нельзя"]),
        (f"{last} up again", "", ["Up"], [f"{last}: 2. Плюшки: {points}"]),
        ("to the list", "", ["Tab"], ["В наличии"]),
    ]
    # A skill bought, changed and deleted in its table.
    bought = points - price        # one unit of the third entry
    attribute = bought - 5         # Сила 3 by its arrows
    boxed = attribute - 5          # and 4 by Up in its value box
    changed = boxed - price        # the row's units raised to 2 through the menu
    f2 = changed - price           # and to 3 with F2
    refund = f2 + 3 * price        # the row deleted
    steps += [
        ("to the Сила table", "", from_list_to_table("Сила"), ["Сила", "table"]),
        ("open category", "", ["Return"], [f"Открыта категория «Сила»: в наличии {entries_spoken(len(force))}"]),
        ("back to the list", "", from_table_to_list("Сила"), ["В наличии"]),
        ("browse 1", "", ["Down"], [e1]),
        ("browse 2", "", ["Down"], [e2]),
        ("browse 3", "", ["Down"], [e3, f"{t3}, цена: {p3}"]),
        ("choose", "", ["Return"], ["Количество единиц"]),
        ("units up", "", ["Up"], [f"Плюшки: {bought}"]),
        ("buy", "", ["Return"], ["В наличии", f"Куплено: «{e3}». Плюшки: {bought}"]),
        # The points and the mode at any moment; the panels a key apart, each entered where it
        # was left, and the list back where the walk goes on.
        ("points key", "", ["F12"], [f"Плюшки: {bought}. Тип генерации: с заданием плюшек"]),
        ("F6 to the description", "", ["F6"], ["Описание"]),
        ("F6 to the identity", "", ["F6"], ["Пол: мужской"]),
        ("F6 to the sheet", "", ["F6"], ["Лист персонажа", f"{ATTRIBUTES[-1]}: больше или меньше"]),
        ("F6 to the list", "", ["F6"], ["В наличии"]),
        ("Shift+F6 to the sheet", "", ["shift+F6"], [f"{ATTRIBUTES[-1]}: больше или меньше"]),
        ("F6 back to the list", "", ["F6"], ["В наличии"]),
        ("to the attribute", "", ["shift+Tab"] * 7, ["Сила: больше или меньше"]),
        ("attribute up", "", ["Up"], [f"Сила: 3. Плюшки: {attribute}"]),
        ("to the value box", "", ["shift+Tab"] * 7, ["Сила: значение"]),
        ("value box up", "", ["Up"], [f"Сила: 4. Плюшки: {boxed}"]),
        ("to the row", "", ["shift+Tab"] * 9, ["Сила", e3]),
        ("menu change", "", ["Menu"], ["Изменить значение"]),
        ("menu change opens", "", ["Return"], ["Новое значение"]),
        ("menu change done", "", ["ctrl+a", "2", "Return"], [f"Плюшки: {changed}"]),
        ("F2 change", "", ["F2"], ["Новое значение"]),
        ("F2 change done", "", ["ctrl+a", "3", "Return"], [f"Плюшки: {f2}"]),
        ("delete", "", ["Delete"], [f"Плюшки: {refund}"]),
        ("undo", "", ["ctrl+z"], ["Отменено", f"Плюшки: {f2}"]),
        ("redo", "", ["ctrl+y"], ["Повторено", f"Плюшки: {refund}"]),
    ]
    points = refund
    # A branched skill: its branch typed after OK.
    skill = education[branched][0]
    points -= int(education[branched][2])
    steps += [
        ("to the Образование table", "", ["Tab"] * TABLES.index("Образование"), ["Образование", "table"]),
        ("open Образование", "", ["Return"],
         [f"Открыта категория «Образование»: в наличии {entries_spoken(len(education))}"]),
        ("to its list", "", from_table_to_list("Образование"), ["В наличии"]),
        ("browse to the branched skill", "", down_to(branched), [skill]),
        ("choose it", "", ["Return"], ["Количество единиц"]),
        ("its unit", "", ["Up"], [f"ОК. Количество единиц: 1. Плюшки: {points}"]),
        ("OK asks the branch", "", ["Return"], ["Укажите конкретную область"]),
        ("branch typed", "English", ["Return"], [f"Куплено: «{skill} (English)». Плюшки: {points}"]),
    ]
    # A feature with levels: OK names each level's price and balance; the level is typed.
    feature = features[levelled][0]
    balances = [points - p for p in level_prices]
    points -= level_prices[1]
    steps += [
        ("to the Особенности table", "", from_list_to_table("Особенности"), ["Особенности", "table"]),
        ("open Особенности", "", ["Return"],
         [f"Открыта категория «Особенности»: в наличии {entries_spoken(len(features))}"]),
        ("to the features", "", from_table_to_list("Особенности"), ["В наличии"]),
        ("browse to the feature", "", down_to(levelled), [feature]),
        ("OK tells the levels", "", ["Return"],
         [f"ОК. Цена по уровням: {alternatives(level_prices)}. После покупки плюшки: {alternatives(balances)}"]),
        ("level dialog", "", ["Return"], ["мощность"]),
        ("level typed", "", ["ctrl+a"], []),
        ("level 2 bought", "2", ["Return"], [f"Куплено: «{feature}». Плюшки: {points}"]),
    ]
    # «Магия» with its kind, then a ritual of that kind.
    points -= int(education[magic][2])
    steps += [
        ("to Образование again", "", from_list_to_table("Образование"), ["Образование", "table"]),
        ("open it again", "", ["Return"], ["Открыта категория «Образование»"]),
        ("to its list again", "", from_table_to_list("Образование"), ["В наличии"]),
        ("browse to Магия", "", down_to(magic), ["Магия"]),
        ("choose Магия", "", ["Return"], ["Количество единиц"]),
        ("Магия unit", "", ["Up"], [f"ОК. Количество единиц: 1. Плюшки: {points}"]),
        # The chooser starts on the kind chosen, the first; Enter takes it.
        ("kind chooser", "", ["Return"], ["Выберите вид Магии", kind]),
        ("kind chosen", "", ["Return"], [f"Куплено: «Магия ({kind})». Плюшки: {points}"]),
    ]
    ok_ritual = points - int(ritual_price)
    points = ok_ritual
    steps += [
        ("to the Ритуалы table", "", from_list_to_table("Ритуалы"), ["Ритуалы", "table"]),
        ("rituals ask the kind", "", ["Return"], ["Выберите вид Магии"]),
        ("rituals open", "", ["Return"], [f"Открыта категория «Ритуалы»: в наличии {entries_spoken(len(rituals))}"]),
        ("to the rituals", "", from_table_to_list("Ритуалы"), ["В наличии"]),
        ("browse to the ritual", "", ["Down"], [ritual]),
        ("OK tells what it leaves", "", ["Return"], [f"ОК. Цена: {ritual_price}. После покупки плюшки: {ok_ritual}"]),
        ("ritual bought", "", ["Return"], [f"Куплено: «{ritual}». Плюшки: {points}"]),
    ]
    # The character stored, printed, cleared, loaded, renamed and deleted.
    steps += [
        ("save", "", ["ctrl+s"], ["Имя файла"]),
        ("file name", "ivan", ["Return"], ["Данные о персонаже успешно сохранены."]),
        ("saved", "", ["Return"], ["Морвента"]),
        ("PDF", "", ["ctrl+e"], ["Сохранить в PDF", "Громов.pdf"]),
        ("PDF saved", "", ["Return"], ["Лист персонажа сохранён в PDF:", "Громов.pdf"]),
        ("preview", "", ["ctrl+p"], ["Лист персонажа, страница 1 из"]),
        ("print by Tab", "", ["Tab"] * 7, ["Печать push button"]),
        ("print by Ctrl+P", "", ["ctrl+p"], ["Print"]),
        ("print cancelled", "", ["Escape"], ["Печать"]),
        ("preview closed", "", ["Escape"], ["Морвента"]),
        ("new sheet", "", ["ctrl+n"], [f"Форма очищена. Плюшки: {start}"]),
        ("to the player", "", ["Tab", "Tab"], ["Имя играющего"]),
        ("player again", "Иван", ["Tab"], ["Имя персонажа"]),
        ("character again", "Громов", ["Tab"], ["Звание"]),
        ("load", "", ["ctrl+l"], [f"Загружен персонаж «Громов» игрока «Иван». Плюшки: {points}"]),
        ("back to the name", "", ["shift+Tab", "End"], ["Имя персонажа"]),
        ("a letter empties the sheet", "а", [], ["Имя сменилось, лист персонажа очищен. Ctrl+Z вернёт прежний лист"]),
        ("undone", "", ["ctrl+z"], ["Отменено", f"Плюшки: {points}"]),
        ("character menu", "", ["alt+Cyrillic_pe"], ["Переименовать"]),
        ("rename", "", ["Return"], ["Новое имя персонажа"]),
        ("new name typed", "", ["ctrl+a"], []),
        ("renamed", "Громова", ["Return"], ["Данные о персонаже успешно сохранены."]),
        ("rename done", "", ["Return"], ["Громова"]),
        ("delete character", "", ["ctrl+d"], ["удалить персонажа Громова"]),
        ("deleted", "", ["Return"], [f"Удалён персонаж «Громова» игрока «Иван». Форма очищена. Плюшки: {start}"]),
    ]
    # The catalogue editor: an entry added, a magic kind made.
    steps += [
        ("settings again", "", ["alt+Cyrillic_en"], ["тип генерации"]),
        ("editor item", "", ["Down"], ["навыки, особенности, ритуалы"]),
        ("editor", "", ["Return"], ["Кое-что новенькое", "Выберите цель для изменений"]),
        ("target", "", ["Down"], ["атрибут 'Сила'"]),
        ("to the name field", "", [Until("Tab", "Название")], ["Название"]),
        ("entry named", "Прыжки", ["Tab"], ["Описание"]),
        ("to Добавить", "Высоко.", [Until("Tab", "Добавить")], ["Добавить"]),
        ("added", "", ["space"], [f"Добавлено в каталог: «Прыжки». В списке {entries_spoken(len(force) + 1)}"]),
        ("to Новый тип магии", "", [Until("shift+Tab", "Новый тип магии")], ["Новый тип магии"]),
        ("new kind", "", ["space"], ["Введите название типа магии"]),
        ("kind named", "Ледяная", ["Return"], ["Имя файла", "-Rituals"]),
        ("rituals file named", "IceRituals", ["Return"], ["Добавлен тип магии «Ледяная»"]),
        ("to Закрыть", "", [Until("Tab", "Закрыть")], ["Закрыть"]),
        ("editor closed", "", ["space"], ["Морвента"]),
    ]
    return steps


# Steps whose speech needs work still under way. Their keys are sent, and what Orca said is
# shown, but it is not judged. Delete an id here once that work has landed.
PENDING = set()


class Speech:
    """What Orca said, one utterance a line, read from where the last step ended."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def size(self):
        try:
            return os.path.getsize(self.path)
        except OSError:
            return 0

    def take(self):
        with open(self.path, "rb") as f:
            f.seek(self.offset)
            data = f.read()
        self.offset += len(data)
        return data.decode("utf-8", "replace").splitlines()

    def settle(self, expected, longest=6.0, quiet=0.4):
        """What Orca said for one step: until every expected fragment was said (or, with none
        expected, until it said anything), then until it has been quiet for a while."""
        start = time.monotonic()
        said = []
        while time.monotonic() - start < longest:
            said += self.take()
            joined = " | ".join(said)
            if (expected and all(f in joined for f in expected)) or (not expected and said):
                break
            if not expected and time.monotonic() - start > 2.0:
                break
            time.sleep(0.05)
        last_change = time.monotonic()
        while time.monotonic() - last_change < quiet and time.monotonic() - start < longest + quiet:
            time.sleep(0.05)
            more = self.take()
            if more:
                said += more
                last_change = time.monotonic()
        return said

    def wait_for(self, fragment, longest):
        deadline = time.monotonic() + longest
        heard = []
        while time.monotonic() < deadline:
            heard += self.take()
            if any(fragment in line for line in heard):
                return heard
            time.sleep(0.1)
        return None


def press(text, keys, speech):
    """Types the text and presses the keys; what an Until heard is returned, to be shown."""
    heard = []
    if text:
        # Letters outside the keyboard map are mapped one at a time, and need the longer delay.
        delay = "40" if text.isascii() else "100"
        subprocess.run(["xdotool", "type", "--delay", delay, text], check=True)
    for key in keys:
        if isinstance(key, Until):
            for _ in range(key.limit):
                subprocess.run(["xdotool", "key", key.key], check=True)
                said = speech.settle([key.fragment], longest=1.0, quiet=0.2)
                heard += said
                if any(key.fragment in line for line in said):
                    break
            continue
        # A key the keyboard map lacks (a Cyrillic access key) is mapped for the press and
        # unmapped after it: the delay keeps the map until the program has read the key.
        delay = ["--delay", "100"] if "Cyrillic" in key else []
        subprocess.run(["xdotool", "key", *delay, key], check=True)
        # A run of one key (Tab ×19) is heard only at its end.
        time.sleep(0.06 if len(keys) > 3 and len(set(map(str, keys))) == 1 else 0.12)
    return heard


def run_walk(state, program, speech):
    steps = walk_steps(os.path.dirname(program))
    missed, pending_heard = [], []
    for step_id, text, keys, expected in steps:
        pending = step_id in PENDING
        said = press(text, keys, speech)
        # A pending step is not waited for long: what it says now is shown, not judged.
        said += speech.settle(expected, longest=1.5 if pending else 6.0)
        joined = " | ".join(said)
        heard = all(fragment in joined for fragment in expected)
        mark = ("heard" if heard else "NOT HEARD") if not pending else ("pending, heard" if heard else "pending")
        typed = f"type {text!r}, " if text else ""
        keys_shown = (f"{keys[0]} ×{len(keys)}" if len(keys) > 3 and len(set(map(str, keys))) == 1
                      else " ".join(map(str, keys)))
        print(f"[{mark}] {step_id}: {typed}{keys_shown}; expected {expected}")
        for line in said:
            print(f"    {line}")
        sys.stdout.flush()
        if not heard and not pending:
            missed.append(step_id)
        if heard and pending:
            pending_heard.append(step_id)
    judged = len(steps) - len(PENDING)
    print(f"\nscreen reader walk: {judged - len(missed)} of {judged} steps heard, {len(PENDING)} pending")
    if missed:
        print("not heard: " + ", ".join(missed))
    if pending_heard:
        print("pending but heard already (take them off PENDING): " + ", ".join(pending_heard))
    return 1 if missed else 0


def session(state, program):
    """Inside the session bus: accessibility on, window manager, Orca, the program, the walk."""
    out = open(os.path.join(state, "session.log"), "a")
    address = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                              "/org/a11y/bus", "org.a11y.Bus.GetAddress"], capture_output=True, text=True)
    if address.returncode != 0:
        print("the desktop accessibility bus did not start: " + address.stderr.strip())
        return SKIP
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                    "variant:boolean:true"], stdout=subprocess.DEVNULL, stderr=out, check=True)
    subprocess.Popen(["openbox"], stdout=out, stderr=out, cwd=state)
    speech = Speech(os.environ["MORVENTA_WALK_SPEECH"])
    orca = subprocess.Popen(["orca", "--user-prefs", os.path.join(state, "orca")], stdout=out, stderr=out,
                            cwd=state)
    if speech.wait_for("Screen reader on", 30) is None:
        print("Orca did not start speaking within 30 s" + (" (it exited)" if orca.poll() is not None else ""))
        return SKIP
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    app = subprocess.Popen([program], env=env, cwd=os.path.dirname(program), stdout=out, stderr=out)
    first = speech.wait_for("Морвента", 30)
    if first is None:
        print("Orca never spoke the main window" + (" (the program exited)" if app.poll() is not None else ""))
        return 1
    print("[start] the program under Orca")
    for line in first + speech.settle([]):
        print(f"    {line}")
    try:
        return run_walk(state, program, speech)
    finally:
        app.kill()
        orca.kill()


def namespace_init(state, program):
    """Process 1 of the session's namespace: the X server, then the session bus around the rest."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=open(os.path.join(state, "xvfb.log"), "w"))
    os.close(write_end)
    number = os.read(read_end, 16).decode().strip()
    if not number:
        print("Xvfb did not start")
        return SKIP
    # The session bus starts the accessibility bus, which must know the display.
    env = dict(os.environ, DISPLAY=":" + number)
    # The bus daemons' chatter goes to the session's log.
    status = subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--session",
                             state, program], env=env,
                            stderr=open(os.path.join(state, "bus.log"), "w")).returncode
    xvfb.terminate()
    return status


def prepare(state, program):
    """A copy of the program beside a copy of the shipped data, and Orca's settings."""
    # The shipped files, not the build's copy: a character saved from the build must not change
    # what the walk hears.
    source = os.path.join(HERE, "..", "..", "data")
    app_dir = os.path.join(state, "app")
    os.makedirs(app_dir)
    shutil.copy2(program, app_dir)
    for folder in ("Attributes", "Characters"):
        shutil.copytree(os.path.join(source, folder), os.path.join(app_dir, folder))
    prefs = os.path.join(state, "orca")
    os.makedirs(prefs)
    shutil.copy2(os.path.join(HERE, "walkspeech.py"), prefs)
    shutil.copy2(os.path.join(HERE, "orca-settings.conf"), os.path.join(prefs, "user-settings.conf"))
    for sub in ("home", "run", "config", "data", "cache"):
        os.makedirs(os.path.join(state, sub), mode=0o700)
    open(os.path.join(state, "speech.txt"), "w").close()
    return os.path.join(app_dir, os.path.basename(program))


def main(argv):
    if len(argv) >= 4 and argv[1] == "--namespace":
        return namespace_init(argv[2], argv[3])
    if len(argv) >= 4 and argv[1] == "--session":
        return session(argv[2], argv[3])
    if len(argv) != 2:
        print("usage: walk.py PROGRAM")
        return 2
    missing = [tool for tool in NEEDED if shutil.which(tool) is None]
    if missing:
        print("screen reader walk skipped: missing " + ", ".join(missing) + " (tools/setup.sh installs them)")
        return SKIP
    # Process namespaces need root, or a user namespace of one's own.
    userns = [] if os.geteuid() == 0 else ["--user", "--map-current-user"]
    namespace = ["unshare", *userns, "--pid", "--fork", "--mount-proc", "--kill-child", "--"]
    tried = subprocess.run(namespace + ["true"], capture_output=True, text=True)
    if tried.returncode != 0:
        print("screen reader walk skipped: Orca needs a process namespace of its own here, and "
              "unshare could not make one: " + tried.stderr.strip())
        return SKIP
    state = tempfile.mkdtemp(prefix="morventa-walk.")
    program = prepare(state, argv[1])
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                        "XAUTHORITY", "SESSION_MANAGER", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORM",
                        "NO_AT_BRIDGE", "GTK_MODULES")}
    env.update(HOME=os.path.join(state, "home"), XDG_RUNTIME_DIR=os.path.join(state, "run"),
               XDG_CONFIG_HOME=os.path.join(state, "config"), XDG_DATA_HOME=os.path.join(state, "data"),
               XDG_CACHE_HOME=os.path.join(state, "cache"), LANG="C.UTF-8", LC_ALL="C.UTF-8",
               XDG_SESSION_TYPE="x11", MORVENTA_WALK_SPEECH=os.path.join(state, "speech.txt"))
    command = namespace + [sys.executable, os.path.abspath(__file__), "--namespace", state, program]
    try:
        status = subprocess.run(command, env=env, timeout=240).returncode
    except subprocess.TimeoutExpired:
        print("the walk took longer than 240 s")
        status = 1
    if status == SKIP:
        print("screen reader walk skipped: the session could not start (logs in " + state + ")")
    elif status == 0:
        shutil.rmtree(state, ignore_errors=True)
    else:
        print("logs: " + state)
    return status


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main(sys.argv))
