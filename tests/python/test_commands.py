"""orvanta.table and orvanta.design against the command line's table and design."""

import json
import math
import os

import numpy
import pytest

import orvanta
from conftest import in_keywords


def test_table_columns_equal_the_command_lines_cells(cli_json):
    columns = orvanta.table(pattern="horizontal-parallel", angle=[0, 3], k=[0.5, 5], a=[0.25, 10],
                            L=10)
    cells = cli_json("table", "--pattern", "horizontal-parallel", "--angle", "0,3", "--k",
                     "0.5,5", "--a", "0.25,10", "--L", "10", "--format", "json")["cells"]
    assert len(columns["C"]) == len(cells) == 8
    for key in ("pattern", "angle", "k", "a", "C", "trials", "status", "secondEquilibrium"):
        expected = [math.nan if c[key] is None else c[key] for c in cells]
        got = list(columns[key])
        assert len(got) == len(expected)
        for g, e in zip(got, expected):
            assert g == e or (isinstance(e, float) and math.isnan(e) and math.isnan(g)), key
    # The two equilibria at k = 5, a = 10 are named, as the command line names them.
    assert not numpy.isnan(columns["secondEquilibrium"]).all()


def test_table_takes_a_dataframe():
    pandas = pytest.importorskip("pandas")
    frame = pandas.DataFrame(orvanta.table(pattern=4, k=[0.5], a=[0.5, 1.0]))
    assert list(frame.columns) == ["pattern", "angle", "k", "a", "C", "trials", "status",
                                   "secondEquilibrium"]
    assert (frame["C"].diff().dropna() < 0).all()  # C falls as the load moves out


def test_table_bad_option_is_a_value_error(cli):
    code, _, err = cli("table", "--pattern", "4", "--k", "0.5,x")
    assert code == 2
    with pytest.raises(ValueError) as raised:
        orvanta.table(pattern=4, k="0.5,x")
    assert str(raised.value) == in_keywords(err)


TABLE_REFUSALS = [
    (dict(all=True, pattern=4), ["--all", "--pattern", "4"]),
    (dict(k=[0.5]), ["--k", "0.5"]),
    (dict(pattern=4, a=[0.5, -0.25]), ["--pattern", "4", "--a", "0.5,-0.25"]),
    (dict(pattern=4, L=-3), ["--pattern", "4", "--L", "-3"]),
    (dict(pattern=4, jobs=0), ["--pattern", "4", "--jobs", "0"]),
    (dict(pattern=4, max_trials=0), ["--pattern", "4", "--max-trials", "0"]),
    (dict(pattern=4, model="reference", elements_per_unit=4),
     ["--pattern", "4", "--model", "reference", "--elements-per-unit", "4"]),
    (dict(pattern=4, k=[0.5, 1e300], a=[1]), ["--pattern", "4", "--k", "0.5,1e300", "--a", "1"]),
]


@pytest.mark.parametrize("kwargs,args", TABLE_REFUSALS, ids=[str(k) for k, _ in TABLE_REFUSALS])
def test_table_refusals_are_the_command_lines_in_keywords(cli, kwargs, args):
    code, _, err = cli("table", *args)
    assert code == 2
    with pytest.raises(ValueError) as raised:
        orvanta.table(**kwargs)
    assert str(raised.value) == in_keywords(err)


def test_table_keywords_take_python_values():
    """Lists, tuples, NumPy arrays and a number alone give the same cells; a bool where a number
    belongs, or another value for all, is a TypeError naming the keyword."""
    as_list = orvanta.table(pattern=4, angle=[0, 30], k=[0.5], a=[0.5, 1.0])
    for angle, a in (((0, 30), numpy.array([0.5, 1.0])), ("0,30", "0.5,1")):
        other = orvanta.table(pattern="c-load-right", angle=angle, k=0.5, a=a)
        for key in ("angle", "k", "a", "C", "trials"):
            assert list(other[key]) == list(as_list[key]), key
    with pytest.raises(TypeError, match="^angle takes a number or a text, not a bool"):
        orvanta.table(pattern=4, angle=[0, True])
    with pytest.raises(TypeError, match="^all is True or False"):
        orvanta.table(all="yes")
    with pytest.raises(TypeError):
        orvanta.table(pattern=4, format="csv")


def test_table_cells_without_c_warn_as_the_command_line_notes(cli):
    """Cells stopped at the trial limit have no C: NaN, their status, and a RuntimeWarning that
    says what the command line writes after its table."""
    _, _, err = cli("table", "--pattern", "4", "--k", "0.5,1", "--a", "1,2", "--max-trials", "3",
                    "--method", "reference")
    with pytest.warns(RuntimeWarning) as warned:
        columns = orvanta.table(pattern=4, k=[0.5, 1], a=[1, 2], max_trials=3,
                                method="reference")
    assert str(warned[0].message) == err.strip().splitlines()[-1]
    assert set(columns["status"]) == {"not-converged"}
    assert numpy.isnan(columns["C"]).all()
    assert (columns["trials"] == 3).all()


DESIGNS = [
    dict(pattern="c-load-right", L=10, kL=5, aL=2.5, D=5, load=100),
    dict(pattern=7, L=8, kL=4, aL=6, angle=45, D=5, load=100, basis="asd", model="refined"),
    dict(pattern=0, L=200, kL=100, aL=50, D=8, load=300, units="si", electrode="E70"),
]


def design_args(kwargs):
    args = ["design", "--json"]
    for key, value in kwargs.items():
        args += ["--" + key, str(value)]
    return args


@pytest.mark.parametrize("kwargs", DESIGNS, ids=str)
def test_design_equals_the_command_lines(kwargs, cli):
    code, out, err = cli(*design_args(kwargs))
    assert code == 0, err
    assert orvanta.design(**kwargs) == json.loads(out)


def test_design_load_cases_equal_the_command_lines(examples, cli_json):
    # Each case its own --case, as on the command line: the governing case is the second.
    got = orvanta.design(pattern=4, L=10, kL=5, D=5, case=[(60, 0, 2), (80, 30, 4)])
    assert got == cli_json("design", "--pattern", "4", "--L", "10", "--kL", "5", "--D", "5",
                           "--case", "60,0,2", "--case", "80,30,4", "--json")
    assert len(got["cases"]) == 2 and got["governing"] == 1
    path = os.path.join(examples, "bracket-three-sides.json")
    got = orvanta.design(group=orvanta.read_weld_group(path), D=5, case=["50,0", (40, 45)])
    assert got == cli_json("design", "--group", path, "--D", "5", "--case", "50,0",
                           "--case", "40,45", "--json")
    assert len(got["cases"]) == 2


def test_design_of_a_group_file(examples, cli_json):
    path = os.path.join(examples, "bracket-three-sides.json")
    got = orvanta.design(group=orvanta.read_weld_group(path), D=5, load=50)
    assert got == cli_json("design", "--group", path, "--D", "5", "--load", "50", "--json")


def test_design_bad_input_is_a_value_error(cli):
    code, _, err = cli("design", "--pattern", "4", "--L", "10", "--D", "5", "--load", "-1")
    assert code == 2
    with pytest.raises(ValueError) as raised:
        orvanta.design(pattern=4, L=10, D=5, load=-1)
    assert str(raised.value) == err.strip()


def test_design_takes_c_from_the_refined_model_unless_told():
    shape = dict(pattern="c-load-right", L=10, kL=5, aL=2.5, D=5, load=140)
    refined = orvanta.design(**shape)
    reference = orvanta.design(model="reference", **shape)
    assert refined["model"] == "refined"
    assert reference["model"] == "reference"
    # The Manual's Table 8-8 gives 3.90 at k = 0.5, a = 0.25; each model's own C.
    assert refined["C"] == pytest.approx(orvanta.solve(model="refined", **{
        k: v for k, v in shape.items() if k in ("pattern", "L", "kL", "aL")}).C, rel=1e-12)
    assert round(refined["C"], 4) == 3.8997
    assert round(reference["C"], 4) == 3.9037


# Every yes-or-no option, both ways, gives what the command line gives for the same choice.
BOOLEAN_OPTIONS = [
    # (function, keywords, keyword, command line, arguments for True, arguments for False)
    ("design", dict(pattern="c-load-right", L=10, kL=5, aL=2.5, D=5, load=140),
     "directional_increase", ["design", "--json"],
     ["--directional-increase", "on"], ["--directional-increase", "off"]),
    ("design", dict(pattern=0, L=10, kL=5, aL=4, D=5, load=40), "out_of_plane",
     ["design", "--json"], ["--out-of-plane"], []),
    ("bolt_design", dict(columns=2, gage=3, rows=4, ex=6, rn=17.9, load=50), "asd",
     ["bolts", "design", "--json"], ["--asd"], []),
    ("bolt_design", dict(columns=2, gage=3, rows=4, ex=6, diameter=0.75, ply_thickness=0.5,
                         ply_fu=58, edge_distance=1.25, load=60), "deformation",
     ["bolts", "design", "--json"], ["--deformation", "considered"],
     ["--deformation", "not-considered"]),
]


def command_line_args(base, kwargs):
    args = list(base)
    for key, value in kwargs.items():
        args += ["--" + key.replace("_", "-"), str(value)]
    return args


@pytest.mark.parametrize("function,kwargs,keyword,base,yes,no", BOOLEAN_OPTIONS,
                         ids=[b[2] for b in BOOLEAN_OPTIONS])
def test_boolean_options_mean_what_they_say_both_ways(function, kwargs, keyword, base, yes, no,
                                                      cli_json):
    call = getattr(orvanta, function)
    got_yes = call(**kwargs, **{keyword: True})
    got_no = call(**kwargs, **{keyword: False})
    assert got_yes == cli_json(*command_line_args(base, kwargs), *yes)
    assert got_no == cli_json(*command_line_args(base, kwargs), *no)
    assert got_yes != got_no  # each choice changes the design here
    # True does not take the next keyword as its value: a keyword after it still counts.
    reordered = dict({keyword: False}, **kwargs)
    assert call(**reordered) == got_no


def test_no_directional_increase_is_not_dropped():
    # Without the increase k_ds = 1 in every element: C = 3.00 at k = 0.5, a = 0.25, and a load of
    # 140 kips on a 5/16 in weld is no longer adequate.
    shape = dict(pattern="c-load-right", L=10, kL=5, aL=2.5, D=5, load=140)
    off = orvanta.design(**shape, directional_increase=False)
    on = orvanta.design(**shape, directional_increase=True)
    assert on["ok"] and not off["ok"]
    assert off["C"] == pytest.approx(3.00, abs=0.01)
    assert off["ratio"] == pytest.approx(1.246, abs=0.001)
    assert off["directional_increase"] is False and on["directional_increase"] is True


def test_table_all_both_ways(cli_json):
    small = dict(k=[0.5], a=[1.0], max_trials=2000)
    every = orvanta.table(all=True, **small)
    one = orvanta.table(all=False, pattern=4, **small)
    assert len(every["C"]) == len(cli_json("table", "--all", "--k", "0.5", "--a", "1",
                                           "--max-trials", "2000", "--format", "json")["cells"])
    assert len(every["C"]) > len(one["C"]) == 1
    assert set(every["pattern"]) >= {"vertical-parallel", "inverted-l-left"}


def test_a_bool_for_another_option_or_a_value_for_a_flag_is_a_type_error():
    with pytest.raises(TypeError, match="^D takes a number or a text, not a bool"):
        orvanta.design(pattern=4, L=10, D=True, load=100)
    with pytest.raises(TypeError, match="^out_of_plane is True or False"):
        orvanta.design(pattern=0, L=10, D=5, load=100, out_of_plane="yes")


def test_errors_name_the_keyword_not_the_option():
    with pytest.raises(ValueError, match="^max_trials must be 1 or more"):
        orvanta.design(pattern=4, L=10, D=5, load=100, max_trials=0)
    with pytest.raises(ValueError, match=r"^load is required \(or give one case or more\)"):
        orvanta.design(pattern=4, L=10, D=5)
    with pytest.raises(ValueError) as raised:
        orvanta.table(pattern=4, k="0.5,x")
    assert str(raised.value) == 'k must be a comma-separated list of numbers: "0.5,x"'


def test_design_values_below_a_millionth_of_their_unit_are_refused():
    with pytest.raises(ValueError, match=r"^The weld size D must be a number from 1e-6 to 1000"):
        orvanta.design(pattern=4, L=10, kL=5, aL=2.5, D=5e-324, load=100)
    with pytest.raises(ValueError, match=r"^The required strength must be a number from 1e-6"):
        orvanta.design(pattern=4, L=10, kL=5, aL=2.5, D=5, load=1e-323)


def test_a_cell_without_c_is_nan(cli):
    with pytest.warns(RuntimeWarning):
        columns = orvanta.table(pattern=4, k=[0.5], a=[1.0], max_trials=2)
    assert columns["status"] == ["not-converged"]
    assert math.isnan(columns["C"][0])
    code, out, _ = cli("table", "--pattern", "4", "--k", "0.5", "--a", "1", "--max-trials", "2")
    assert code == 3
    assert out.splitlines()[1].split(",")[4] == ""  # empty in the command line's CSV too


def test_paths_may_be_path_like(examples, tmp_path):
    import pathlib
    weld = orvanta.read_weld_group(pathlib.Path(examples) / "bracket-three-sides.json")
    assert weld.file == os.path.join(examples, "bracket-three-sides.json")
    weld.save(tmp_path / "weld.json")
    assert orvanta.read_weld_group(tmp_path / "weld.json").to_json() == weld.to_json()
    bolts = orvanta.read_bolt_group(pathlib.Path(examples) / "bolt-bracket.json")
    bolts.save(tmp_path / "bolts.json")
    assert orvanta.read_bolt_group(str(tmp_path / "bolts.json")).to_json() == bolts.to_json()
    assert (orvanta.solve_bolts(group=tmp_path / "bolts.json").C ==
            orvanta.solve_bolts(group=bolts).C)
