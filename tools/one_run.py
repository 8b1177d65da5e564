#!/usr/bin/env python3
"""Joins a play sequence (tests/play/NAME/*.play, one process each on one store) into scripts
that play the same game in fewer processes: all of it in one, or cut into parts by saves.

Every script after the first of a process begins by continuing the saved game from the title
page; in one process the game never left, so that opening (from its `wait 7000` to the first
`idle` after `tap level.loadbtn`) becomes `app foreground` and `idle`. The first script of a
process keeps its opening.

Comment lines stand for other lines in place of the line after them: `#joined: LINE` wherever
the script runs in the same process as the one before it (what a new process starts afresh is
then still as it was), `#one-run: LINE` when the sequence is joined into one process, and
`#parts: LINE` when it is cut into parts. Of several such comments before one line the form's
own wins over `#joined:`; the others are comments. `#one-run: skip` or `#parts: skip` leaves
the whole script out of that form (one that checks a new process, say).

The sequence folder's file `runs` says which forms CTest plays besides the sequence itself:
a line `one-run` for the one process, a line `parts A B ...` for the parts, each ending after
the script named (the last part ends with the last script).

    tools/one_run.py SEQUENCE_DIR OUT.play          the one process
    tools/one_run.py --parts SEQUENCE_DIR OUT_DIR   OUT_DIR/part01.play, part02.play, ...
"""
import pathlib
import sys

FORMS = ("one-run", "parts")


def scripts(folder: pathlib.Path) -> list[pathlib.Path]:
    return sorted(folder.glob("*.play"))


def part_ends(folder: pathlib.Path) -> list[str]:
    """The scripts after which a part ends, from the folder's `runs` file."""
    runs = folder / "runs"
    for line in runs.read_text().splitlines() if runs.exists() else []:
        words = line.split()
        if words and words[0] == "parts":
            return words[1:]
    sys.exit(f"{runs}: no line `parts SCRIPT ...`")


MARKERS = tuple(f"#{f}: " for f in FORMS + ("joined",))


def marked(lines: list[str], form: str, joined_on: bool) -> list[str]:
    """`lines` with each marked line replaced as `form` says."""
    out: list[str] = []
    pending: dict[str, str] = {}
    for line in lines:
        marker = next((m for m in MARKERS if line.startswith(m)), None)
        if marker:
            pending[marker] = line[len(marker):]
            continue
        for m in (f"#{form}: ",) + (("#joined: ",) if joined_on else ()):
            if m in pending:
                line = pending[m]
                break
        pending.clear()
        out.append(line)
    return out


def joined(paths: list[pathlib.Path], form: str) -> list[str]:
    """One script that plays `paths` in one process, with the markers of `form`."""
    out: list[str] = []
    first = True
    for script in paths:
        lines = script.read_text().split("\n")
        if f"#{form}: skip" in (line.strip() for line in lines):
            continue
        if not first:
            try:
                start = lines.index("wait 7000")
                load = lines.index("tap level.loadbtn", start)
                end = lines.index("idle", load)
            except ValueError:
                sys.exit(f"{script}: joined onto the script before it, it must continue a save")
            lines = lines[:start] + ["app foreground", "idle"] + lines[end + 1:]
        out.append(f"# --- {script.name}")
        out += marked(lines, form, not first)
        first = False
    return out


def parts(folder: pathlib.Path) -> list[list[str]]:
    """The sequence cut after each script that `runs` names, each part joined."""
    paths = scripts(folder)
    names = [p.name for p in paths]
    ends = part_ends(folder)
    for name in ends:
        if name not in names:
            sys.exit(f"{folder}/runs: no script {name}")
    cuts = sorted(names.index(name) + 1 for name in ends)
    bounds = [0] + cuts + ([len(paths)] if not cuts or cuts[-1] != len(paths) else [])
    return [joined(paths[a:b], "parts") for a, b in zip(bounds, bounds[1:])]


def write(path: pathlib.Path, lines: list[str]) -> None:
    path.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) == 3 and args[0] == "--parts":
        out = pathlib.Path(args[2])
        out.mkdir(parents=True, exist_ok=True)
        for old in out.glob("part*.play"):
            old.unlink()
        for n, lines in enumerate(parts(pathlib.Path(args[1])), 1):
            write(out / f"part{n:02}.play", lines)
    elif len(args) == 2:
        write(pathlib.Path(args[1]), joined(scripts(pathlib.Path(args[0])), "one-run"))
    else:
        sys.exit("usage: one_run.py SEQUENCE_DIR OUT.play | one_run.py --parts SEQUENCE_DIR OUT_DIR")
