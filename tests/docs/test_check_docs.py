"""The docs checker reads a page's runs as a reader sees them and fails on a page that is wrong."""

import os
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_docs  # noqa: E402

CLI = os.environ.get("ORVANTA_CLI")
ROOT = Path(os.environ.get("ORVANTA_ROOT", Path(__file__).resolve().parents[2]))


@pytest.mark.parametrize("expected, actual, ok", [
    (["C: 1", "Trials: 5"], ["C: 1", "Trials: 5"], True),
    (["C: 1", "Trials: 5"], ["C: 1", "Trials: 6"], False),
    (["C: 1"], ["C: 1", "Trials: 5"], False),                      # a line the page left out unmarked
    (["C: 1", "…"], ["C: 1", "Trials: 5", "Status: converged"], True),
    (["C: 1", "…", "Status: converged"], ["C: 1", "Status: converged"], True),  # none left out
    (["…", "Status: converged"], ["C: 1", "Status: other"], False),
    (["C: 1   "], ["C: 1"], True),                                  # trailing spaces ignored
    (["C: 1 \u2026"], ["C: 1 2"], False),                            # "…" inside a line is text
    (["C: 1.5 (x)"], ["C: 1a5 (x)"], False),                        # no pattern characters
    ([], [], True),
    ([], ["C: 1"], False),                                          # output the page does not show
])
def test_lines_match_as_the_page_shows_them(expected, actual, ok):
    assert check_docs.matches(expected, actual) == ok


PAGE = """# A page

Text before.

    $ echo one \\
        two
    one two
    $ printf 'a\\nb\\nc\\n'
    a
    …

Lines that are not run (not orvanta-cli), and a run whose output the page prints:

    cmake --build build-test --target everything
    exit 1

    $ echo after
    after

- A list item with a block:

      $ echo item
      item

```python
>>> for i in range(2):
...     print(i)
0
1
>>> int("x")
Traceback (most recent call last):
…
ValueError: invalid literal for int() with base 10: 'x'
```

```python
print("not run")
```
"""


def test_runs_are_read_from_indented_and_fenced_blocks(tmp_path):
    page = tmp_path / "page.md"
    page.write_text(PAGE, encoding="utf-8")
    runs = check_docs.page_runs(page, tmp_path)
    assert [(r.kind, r.line, r.command) for r in runs] == [
        ("shell", 5, "echo one \\\n    two"),
        ("shell", 8, "printf 'a\\nb\\nc\\n'"),
        ("shell", 17, "echo after"),
        ("shell", 22, "echo item"),
        ("python", 26, "for i in range(2):\n    print(i)"),
        ("python", 30, 'int("x")'),
    ]
    assert runs[1].expected == ["a", "…"]
    assert runs[4].expected == ["0", "1"]


def check(tmp_path, text):
    page = tmp_path / "page.md"
    page.write_text(text, encoding="utf-8")
    return check_docs.check_pages([page], tmp_path, Path(CLI).parent if CLI else tmp_path, None)


def test_a_page_that_shows_what_runs_print_passes(tmp_path):
    count, differences = check(tmp_path, PAGE)
    assert (count, differences) == (6, [])


@pytest.mark.parametrize("wrong, right", [
    ("    one two\n", "    one three\n"),
    ("0\n1\n>>>", "0\n2\n>>>"),
    ("ValueError: invalid literal", "TypeError: invalid literal"),
])
def test_a_wrong_line_fails_and_names_the_page_line(tmp_path, wrong, right):
    count, differences = check(tmp_path, PAGE.replace(wrong, right))
    assert count == 6
    assert len(differences) == 1
    assert differences[0].startswith("page.md:")


@pytest.mark.skipif(not CLI, reason="needs ORVANTA_CLI, the built orvanta-cli")
def test_a_wrong_figure_of_the_command_line_fails(tmp_path):
    (tmp_path / "examples").mkdir()
    page = """    $ orvanta-cli solve --pattern c-load-right --L 10 --kL 5 --aL 4 --angle 30
    C: {C}
    …
"""
    count, differences = check(tmp_path, page.format(C="3.3996464"))
    assert (count, differences) == (1, [])
    count, differences = check(tmp_path, page.format(C="3.3996465"))
    assert count == 1 and len(differences) == 1
    assert "-C: 3.3996465" in differences[0] and "+C: 3.3996464" in differences[0]


@pytest.mark.skipif(not CLI, reason="needs ORVANTA_CLI, the built orvanta-cli")
def test_examples_without_output_must_run_and_synopses_are_not_run(tmp_path):
    (tmp_path / "examples").mkdir()
    (tmp_path / "examples" / "group.json").write_text(
        '{"format": "orvanta-bolt-group", "version": 1, "units": "in",'
        ' "bolts": [[0, 0], [0, 3]], "load": {"point": [2, 1.5], "angle": 0}}', encoding="utf-8")
    page = """    orvanta-cli bolts solve --group FILE [--json]
    orvanta-cli bolts solve --columns COLUMNS --rows ROWS --ex EX
    orvanta-cli bolts solve --group examples/{name} --json     # a comment
    $ echo shown
    shown
"""
    count, differences = check(tmp_path, page.format(name="group.json"))
    assert (count, differences) == (2, [])
    count, differences = check(tmp_path, page.format(name="bracket-bolts.json"))
    assert count == 2 and len(differences) == 1
    assert differences[0].startswith("page.md:3: orvanta-cli bolts solve --group examples/bracket")
    assert "exits with 2, not 0" in differences[0]
