#!/usr/bin/env python3
"""Runs every command and Python example that README.md and docs/*.md print the output of, and
compares the lines the program prints with the lines the page shows.

A page shows a run in a code block (indented or fenced) as a line that starts with "$ " (a shell
command, continued over lines that end with a backslash) or ">>> " (Python, continued by "... "
lines). The lines that follow, up to the next command or the end of the block, are its output:
standard output and standard error as they come, trailing spaces ignored. A line holding only "…"
stands for any number of lines the page leaves out. Lines of a block before its first command, and
blocks without one, are examples whose output the page does not print: of those, each line that
calls `orvanta-cli` (not a synopsis with [options], alternatives or PLACEHOLDERS) is run too and
must succeed (exit code 0), so that an example names files and options that exist.

The commands of a page run in order in one scratch folder, which holds `examples/` and
`build/bin/` and `build/python/` of the build being checked, with `orvanta-cli` and `python3` on
the PATH, so a command may use a file an earlier one wrote. The Python examples of a page share
one namespace and run in the same folder.

Exit code 0 when every run printed what its page shows, 1 otherwise (each difference is shown).
"""

import argparse
import contextlib
import difflib
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import traceback
from dataclasses import dataclass, field
from pathlib import Path

ELIDED = "\u2026"  # a line of the output that holds only this stands for lines left out
COMMAND_SECONDS = 300


@dataclass
class Run:
    page: str
    line: int  # 1-based line of the page where the command starts
    kind: str  # "shell", "python", or "example" (a command whose output the page does not print)
    command: str
    expected: list = field(default_factory=list)


def code_blocks(text):
    """Yields (first line number, lines) for every code block of a Markdown page, dedented."""
    lines = text.split("\n")
    i = 0
    previous_blank = True
    while i < len(lines):
        line = lines[i]
        fence = re.match(r"^(\s*)(```+|~~~+)", line)
        if fence:
            indent = len(fence.group(1))
            marker = fence.group(2)
            start = i + 1
            j = start
            while j < len(lines) and not lines[j].strip().startswith(marker):
                j += 1
            body = [l[indent:] if l[:indent].strip() == "" else l.lstrip() for l in lines[start:j]]
            yield start + 1, body
            i = j + 1
            previous_blank = False
            continue
        if previous_blank and line.startswith("    ") and line.strip():
            start = i
            j = i
            while j < len(lines) and (not lines[j].strip() or lines[j].startswith("    ")):
                j += 1
            while j > start and not lines[j - 1].strip():
                j -= 1
            block = lines[start:j]
            indent = min(len(l) - len(l.lstrip(" ")) for l in block if l.strip())
            yield start + 1, [l[indent:] for l in block]
            i = j
            previous_blank = False
            continue
        previous_blank = not line.strip()
        i += 1


EXAMPLE = re.compile(r"^(?:build/bin/)?orvanta-cli\s")
# A synopsis rather than a command: [optional parts], alternatives, "..." or a PLACEHOLDER.
SYNOPSIS = re.compile(r"\[|\||\(|\.\.\.|(?:^|\s)[A-Z]{2,}(?=\s|$|,)")


def runs_of_block(page, first_line, block):
    """The runs a code block shows: from each line that starts with "$ " or ">>> ", and before the
    first of them each line that calls orvanta-cli without showing its output (an example)."""
    runs = []
    i = 0
    while i < len(block):
        line = block[i]
        shown = [r for r in runs if r.kind != "example"]  # runs whose output the block shows
        if not shown and EXAMPLE.match(line):
            command = line.split(" #")[0].rstrip()
            if not SYNOPSIS.search(command) and not command.endswith("\\"):
                runs.append(Run(page, first_line + i, "example", command))
        elif line.startswith("$ "):
            command = [line[2:]]
            start = i
            while command[-1].endswith("\\") and i + 1 < len(block):
                i += 1
                command.append(block[i])
            runs.append(Run(page, first_line + start, "shell", "\n".join(command)))
        elif line.startswith(">>> "):
            command = [line[4:]]
            start = i
            while i + 1 < len(block) and (block[i + 1].startswith("... ") or block[i + 1] == "..."):
                i += 1
                command.append(block[i][4:])
            runs.append(Run(page, first_line + start, "python", "\n".join(command)))
        elif shown:
            runs[-1].expected.append(line)
        i += 1
    for run in runs:
        while run.expected and not run.expected[-1].strip():
            run.expected.pop()
    return runs


def page_runs(path, root):
    text = Path(path).read_text(encoding="utf-8")
    name = str(Path(path).relative_to(root)) if root else str(path)
    runs = []
    for first_line, block in code_blocks(text):
        runs.extend(runs_of_block(name, first_line, block))
    return runs


def matches(expected, actual):
    """Whether the printed lines match the page's, a line "…" standing for any number of lines."""
    pattern = ""
    for line in expected:
        if line.strip() == ELIDED:
            pattern += r"(?:[^\n]*\n)*?"
        else:
            pattern += re.escape(line.rstrip()) + r"\n"
    text = "".join(l.rstrip() + "\n" for l in actual)
    return re.fullmatch(pattern, text) is not None


def scratch_folder(root, bin_dir, python_dir):
    folder = Path(tempfile.mkdtemp(prefix="orvanta-docs-"))
    (folder / "examples").symlink_to(Path(root) / "examples")
    (folder / "build").mkdir()
    (folder / "build" / "bin").symlink_to(bin_dir)
    if python_dir:
        (folder / "build" / "python").symlink_to(python_dir)
    tools = folder / ".tools"
    tools.mkdir()
    (tools / "python3").symlink_to(sys.executable)
    return folder


def run_shell(run, folder, env):
    """The lines the command prints, and its exit code."""
    done = subprocess.run(["bash", "-c", run.command], cwd=folder, env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=COMMAND_SECONDS)
    lines = done.stdout.decode("utf-8", "replace").rstrip("\n").split("\n") if done.stdout else []
    return lines, done.returncode


def run_python(run, namespace):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        try:
            code = compile(run.command + "\n", "<" + run.page + ">", "single")
            exec(code, namespace)
        except Exception as e:  # shown as the interpreter shows it, without the frames
            print("Traceback (most recent call last):")
            print("".join(traceback.format_exception_only(type(e), e)), end="")
    text = out.getvalue()
    return text.rstrip("\n").split("\n") if text else []


def check_pages(pages, root, bin_dir, python_dir, report=print):
    """Runs every run of the pages; returns (runs checked, list of differences as text)."""
    differences = []
    count = 0
    env = dict(os.environ)
    for page in pages:
        runs = page_runs(page, root)
        if not runs:
            continue
        folder = scratch_folder(root, bin_dir, python_dir)
        env["PATH"] = os.pathsep.join([str(folder / ".tools"), str(bin_dir), env.get("PATH", "")])
        if python_dir:
            env["PYTHONPATH"] = str(python_dir)
            if str(python_dir) not in sys.path:
                sys.path.insert(0, str(python_dir))
        namespace = {"__name__": "__docs__"}
        here = os.getcwd()
        os.chdir(folder)
        try:
            for run in runs:
                count += 1
                if run.kind == "example":
                    actual, code = run_shell(run, folder, env)
                    if code != 0:
                        shown = "\n".join(actual[-5:])
                        differences.append(f"{run.page}:{run.line}: {run.command}\n"
                                           f"exits with {code}, not 0:\n{shown}")
                    continue
                if run.kind == "shell":
                    actual, _ = run_shell(run, folder, env)
                else:
                    actual = run_python(run, namespace)
                if not matches(run.expected, actual):
                    diff = "\n".join(difflib.unified_diff(run.expected, actual, "the page shows",
                                                          "the program prints", lineterm=""))
                    differences.append(f"{run.page}:{run.line}: {run.command}\n{diff}")
        finally:
            os.chdir(here)
            shutil.rmtree(folder, ignore_errors=True)
    return count, differences


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--bin", required=True, help="the folder of orvanta-cli")
    parser.add_argument("--python", default="", help="the folder of the module orvanta")
    parser.add_argument("pages", nargs="*", help="pages to check (default README.md and docs/*.md)")
    args = parser.parse_args()
    root = Path(args.root).resolve()
    pages = [Path(p).resolve() for p in args.pages] or \
        [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    count, differences = check_pages(pages, root, Path(args.bin).resolve(),
                                     Path(args.python).resolve() if args.python else None)
    for difference in differences:
        print(difference, end="\n\n")
    if count == 0:
        print("No run found on the pages: every page lost its examples, or the reader is broken.")
        return 1
    print(f"{count - len(differences)} of {count} runs print what their page shows.")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
