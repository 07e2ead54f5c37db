#!/usr/bin/env python3
"""Writes the fuzz targets' seed folders from what ships, so the seeds follow
the content instead of being copies kept in the repository:

    scripts/fuzz-seeds.py OUT STONECLAW

OUT/<target>/ gets, for each target that reads one of our formats:
  fuzz_scene_document   every document of content/scenes and content/prefabs
  fuzz_settings         a settings.json of every setting at its default (from
                        `STONECLAW --help`), and its --set lines
  fuzz_console_line     the console lines of the README's worked session, one a
                        seed, and the whole session as one more
  fuzz_save_values      the saved values of a short default run of STONECLAW
                        (the store's {"key": {"value": ...}} form unwrapped)

The folder of a target is written anew each time.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def fresh(out, target):
    folder = os.path.join(out, target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write(text)


def documents(out):
    folder = fresh(out, "fuzz_scene_document")
    for kind in ("scenes", "prefabs"):
        source = os.path.join(ROOT, "content", kind)
        for name in sorted(os.listdir(source)):
            if name.endswith(".json"):
                shutil.copyfile(os.path.join(source, name), os.path.join(folder, kind + "-" + name))


SETTING = re.compile(r'^  ([a-z_.]+) \((text|bool|int|number|choice), default (?:"(.*?)"|\S+)\):')


def settings(out, stoneclaw):
    folder = fresh(out, "fuzz_settings")
    help_text = subprocess.run([stoneclaw, "--help"], capture_output=True, text=True, check=True).stdout
    values = {}
    for line in help_text.splitlines():
        match = SETTING.match(line)
        if not match:
            continue
        key, kind, default = match.group(1), match.group(2), match.group(3) or ""
        if kind == "bool":
            values[key] = default == "true"
        elif kind in ("int", "number") and default:
            values[key] = json.loads(default)
        else:
            values[key] = default
    if not values:
        sys.exit("fuzz-seeds: no settings in `stoneclaw --help`")
    write(folder, "settings.json", json.dumps(values, indent=2) + "\n")
    write(folder, "set-flags.txt", "".join("--set\n%s=%s\n" % (k, json.dumps(v).strip('"'))
                                           for k, v in list(values.items())[:8]))


def console_commands(stoneclaw):
    help_text = subprocess.run([stoneclaw, "--help"], capture_output=True, text=True, check=True).stdout
    names, inside = set(), False
    for line in help_text.splitlines():
        if line.startswith("console commands"):
            inside = True
        elif inside and line.startswith("  ") and line.strip():
            names.add(line.split()[0])
        elif inside and not line.strip():
            break
    return names


def console(out, stoneclaw):
    folder = fresh(out, "fuzz_console_line")
    commands = console_commands(stoneclaw)
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        readme = f.read().splitlines()
    lines, inside = [], False
    for line in readme:
        if re.match(r"^\s+\$ stoneclaw .*console", line):
            inside = True
            continue
        if inside:
            if not line.strip():
                break
            # The session shows the game's answers too: a command line starts with a command.
            text = line.split("  #")[0].strip()
            if text and text.split()[0] in commands:
                lines.append(text)
    if not lines:
        sys.exit("fuzz-seeds: no console session in README.md")
    for i, line in enumerate(lines):
        write(folder, "line-%02d.txt" % i, line + "\n")
    write(folder, "session.txt", "\n".join(lines) + "\n")


def save_values(out, stoneclaw):
    folder = fresh(out, "fuzz_save_values")
    with tempfile.TemporaryDirectory(prefix="stoneclaw-seeds-") as data:
        subprocess.run([stoneclaw, "--data-dir", data, "--minutes", "3", "--seed", "1"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(os.path.join(data, "prefs.json"), encoding="utf-8") as f:
            prefs = json.load(f)
    text = prefs["save_runtime_data"]["string"]
    saved = json.loads(text)
    values = {key: entry.get("value") for key, entry in saved.items() if isinstance(entry, dict)}
    # The targets take a first byte of their own (the order of the reads), then the JSON.
    write(folder, "run.json", "0" + json.dumps(values))
    for i, (key, value) in enumerate(sorted(values.items())):
        write(folder, "value-%02d.json" % i, chr(ord("0") + i % 10) + json.dumps({key: value}))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out, stoneclaw = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    documents(out)
    settings(out, stoneclaw)
    console(out, stoneclaw)
    save_values(out, stoneclaw)


if __name__ == "__main__":
    main()
