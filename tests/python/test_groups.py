"""Weld groups built in Python: the same group as a file gives, checked as a file is, and C
unchanged when the whole group and its load are turned or moved."""

import math
import os

import pytest

import orvanta


def bracket(turn_degrees=0.0, shift=(0.0, 0.0)):
    """Three sides of a 5 x 10 bracket, the load 9 in. to the right at the given angle, the whole
    turned about the origin and moved."""
    c, s = math.cos(math.radians(turn_degrees)), math.sin(math.radians(turn_degrees))

    def place(p):
        return (c * p[0] - s * p[1] + shift[0], s * p[0] + c * p[1] + shift[1])

    def turn(d):
        return (c * d[0] - s * d[1], s * d[0] + c * d[1])

    lines = [((0, 0), (5, 0)), ((0, 0), (0, 10)), ((0, 10), (5, 10))]
    load_direction = (-math.sin(math.radians(20)), -math.cos(math.radians(20)))
    return orvanta.weld_group(
        lines=[(place(a), place(b)) for a, b in lines],
        load={"point": place((9, 5)), "direction": turn(load_direction)},
    )


def test_a_built_group_solves_as_its_file(tmp_path, cli_json):
    group = bracket()
    path = tmp_path / "bracket.json"
    group.save(str(path))
    read = orvanta.read_weld_group(str(path))
    assert read.lines == group.lines and read.load_point == group.load_point
    built = orvanta.solve(group=group, method="fast").to_dict()
    from_file = cli_json("solve", "--group", path, "--method", "fast", "--json", "--elements")
    assert built.pop("group") is None
    assert from_file.pop("group") == str(path)
    assert built == from_file


@pytest.mark.parametrize("turn,shift", [(90, (0, 0)), (37, (100, -40)), (180, (-3, 7))])
def test_turning_or_moving_the_group_leaves_C(turn, shift):
    base = orvanta.solve(group=bracket(), method="fast")
    moved = orvanta.solve(group=bracket(turn, shift), method="fast")
    assert base.status == moved.status == "converged"
    assert moved.C == pytest.approx(base.C, rel=1e-6)


def test_arcs_and_a_load_by_angle(examples):
    ring = orvanta.weld_group(arcs=[((0, 0), 3, 0, 360)], load={"point": (8, 0), "angle": 0},
                              units="mm")
    assert ring.units == "mm" and ring.arcs == [((0.0, 0.0), 3.0, 0.0, 360.0)]
    assert ring.characteristic_length == pytest.approx(2 * math.pi * 3)
    result = orvanta.solve(group=ring, method="fast")
    # A full ring is symmetric about the load's line: its center lies on the horizontal axis.
    assert result.ic[1] == pytest.approx(0.0, abs=1e-9)
    assert result.to_dict()["strength_unit"] == "kN per mm of weld size"


@pytest.mark.parametrize("kwargs,place", [
    (dict(lines=[((0, 0), (0, 10)), ((1, 1), (1, 1))], load={"point": (5, 5), "direction": (0, -1)}),
     "lines[1]"),
    (dict(lines=[((0, 0), (0, 10))], load={"point": (5, 5), "direction": (0, 0)}), "load.direction"),
    (dict(lines=[((0, 0), (0, 10))], load={"point": (5, 5)}), "load"),
    (dict(lines=[((0, 0), (0, 10))], load={"point": (5, 5), "angle": 0}, units="ft"), "units"),
])
def test_a_bad_group_names_the_place(kwargs, place):
    with pytest.raises(ValueError) as raised:
        orvanta.weld_group(**kwargs)
    assert place in str(raised.value)


# A choice left open is the same in the script as on the command line: the search and model of a
# pattern, of a weld group file and of a bolt group, with nothing but the case given.
@pytest.mark.parametrize(
    "call,args",
    [
        (lambda ex: orvanta.solve("c-load-right", 10, 5, 4, 30),
         ("solve", "--pattern", "c-load-right", "--L", "10", "--kL", "5", "--aL", "4",
          "--angle", "30")),
        (lambda ex: orvanta.solve(group=orvanta.read_weld_group(
            os.path.join(ex, "bracket-three-sides.json"))),
         ("solve", "--group", "{ex}/bracket-three-sides.json")),
        (lambda ex: orvanta.solve_bolts(group=os.path.join(ex, "bolt-bracket.json")),
         ("bolts", "solve", "--group", "{ex}/bolt-bracket.json")),
        (lambda ex: orvanta.solve_bolts(columns=2, rows=4, gage=5.5, ex=12),
         ("bolts", "solve", "--columns", "2", "--rows", "4", "--gage", "5.5", "--ex", "12")),
    ],
    ids=["pattern", "weld group file", "bolt group file", "bolt pattern"],
)
def test_the_defaults_are_the_command_lines(call, args, examples, cli_json):
    result = call(examples).to_dict()
    expected = cli_json(*[a.format(ex=examples) for a in args], "--json", "--elements")
    for key in ("method", "model", "C", "trials"):
        assert result.get(key) == expected.get(key), key
