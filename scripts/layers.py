#!/usr/bin/env python3
"""The folder order of the game: core 1, world 2, camp 3, modes 4, economy 5,
ui 6, screens 7, fx 8. A file may include its own folder and earlier ones; an
include of a later folder must stand on the allow-list beside this script
(scripts/layers-allow.txt), one line a file and folder with its reason:

    world/player/PlayerController.h -> fx  # the run sound is an AudioController item

Fails (exit 1) on an include of a later folder that is not listed, on a listed
pair that no longer occurs (the list only says what is true), and on a line
that is not of that form. `--list` prints today's pairs in the list's form.
"""
import os
import re
import sys

ORDER = ["core", "world", "camp", "modes", "economy", "ui", "screens", "fx"]
RANK = {folder: i for i, folder in enumerate(ORDER)}
SOURCES = (".h", ".hpp", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([A-Za-z_]+)/')
ENTRY = re.compile(r"^(\S+)\s*->\s*(\S+)\s*#\s*(\S.*)$")
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ALLOW = os.path.join(ROOT, "scripts", "layers-allow.txt")


def later_includes():
    """{(file, folder): first offending line} for every include of a later folder."""
    found = {}
    for folder in ORDER:
        for top, dirs, files in os.walk(os.path.join(ROOT, folder)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(top, name)
                rel = os.path.relpath(path, ROOT).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        m = INCLUDE.match(line)
                        if m and RANK.get(m.group(1), -1) > RANK[folder]:
                            found.setdefault((rel, m.group(1)), f"{rel}:{number}: {line.strip()}")
    return found


def read_allow_list(faults):
    allowed = {}
    if not os.path.exists(ALLOW):
        return allowed
    with open(ALLOW, encoding="utf-8") as listing:
        for number, raw in enumerate(listing, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            m = ENTRY.match(line)
            where = f"scripts/layers-allow.txt:{number}"
            if not m:
                faults.append(f"{where}: not 'file -> folder  # reason': {line}")
                continue
            file, folder = m.group(1), m.group(2)
            own = file.split("/", 1)[0]
            if own not in RANK or folder not in RANK or RANK[folder] <= RANK[own]:
                faults.append(f"{where}: {folder} is not a game folder later than {own}'s: {line}")
            elif (file, folder) in allowed:
                faults.append(f"{where}: listed twice: {file} -> {folder}")
            else:
                allowed[(file, folder)] = where
    return allowed


def main(argv):
    found = later_includes()
    if argv[1:] == ["--list"]:
        for file, folder in sorted(found):
            print(f"{file} -> {folder}  # ")
        return 0
    if argv[1:]:
        print("usage: layers.py [--list]", file=sys.stderr)
        return 2
    faults = []
    allowed = read_allow_list(faults)
    for pair, line in sorted(found.items()):
        if pair not in allowed:
            faults.append(f"{line}\n  {pair[0]} includes the later folder {pair[1]}/: raise an event the later "
                          f"folder listens to, move the code to the folder it reads, or (where an earlier "
                          f"subsystem really calls a later one) add '{pair[0]} -> {pair[1]}  # reason' to "
                          f"scripts/layers-allow.txt")
    for pair, where in sorted(allowed.items(), key=lambda item: item[1]):
        if pair not in found:
            faults.append(f"{where}: {pair[0]} no longer includes {pair[1]}/: remove the line")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"layers: {len(faults)} fault(s); folder order: {' '.join(ORDER)}", file=sys.stderr)
        return 1
    print(f"layers: {len(found)} listed includes of later folders, none other ({' < '.join(ORDER)})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
