#!/usr/bin/env python3
"""Joins a play sequence (tests/play/NAME/*.play, one process each on one store) into one script
that plays the same game in one process.

Every script after the first begins by continuing the saved game from the title page; in one
process the game never left, so that opening (from its `wait 7000` to the first `idle` after
`tap level.loadbtn`) becomes `app foreground` and `idle`. A comment line `#one-run: LINE` stands
for LINE in the joined script in place of the line after it (`#one-run: skip` on a script's first
line leaves the whole script out: one that checks a new process, say).

    tools/one_run.py SEQUENCE_DIR OUT.play
"""
import pathlib
import sys


def joined(folder: pathlib.Path) -> list[str]:
    out: list[str] = []
    for n, script in enumerate(sorted(folder.glob("*.play"))):
        lines = script.read_text().split("\n")
        if lines and lines[0].strip() == "#one-run: skip":
            continue
        if n > 0:
            start = lines.index("wait 7000")
            load = lines.index("tap level.loadbtn", start)
            end = lines.index("idle", load)
            lines = lines[:start] + ["app foreground", "idle"] + lines[end + 1:]
        out.append(f"# --- {script.name}")
        skip = False
        for line in lines:
            if skip:
                skip = False
                continue
            if line.startswith("#one-run: "):
                out.append(line[len("#one-run: "):])
                skip = True
                continue
            out.append(line)
    return out


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: one_run.py SEQUENCE_DIR OUT.play")
    pathlib.Path(sys.argv[2]).write_text("\n".join(joined(pathlib.Path(sys.argv[1]))) + "\n")
