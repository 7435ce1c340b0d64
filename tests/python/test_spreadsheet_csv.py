"""The CSV tables as spreadsheet readers take them: pandas, told what a spreadsheet is told (the
separator, the decimal mark, lines starting with # to skip), reads the same numbers from the
spreadsheet forms as from the default CSV, with an empty C where a cell has none."""

import io

import pytest

pandas = pytest.importorskip("pandas")

WELD = ["table", "--pattern", "2", "--angle", "0,30", "--k", "0.0001,0.5", "--a", "0.25,1.5",
        "--L", "2.5"]
BOLTS = ["bolts", "table", "--columns", "1,2", "--rows", "1,3", "--gage", "5.5", "--angle", "0,15",
         "--ex", "2.5,7"]


@pytest.mark.parametrize("command", [WELD, BOLTS], ids=["weld", "bolts"])
@pytest.mark.parametrize("option, read", [
    ("--spreadsheet", {"comment": "#"}),
    ("--decimal-comma", {"comment": "#", "sep": ";", "decimal": ","}),
], ids=["point", "comma"])
def test_spreadsheet_forms_read_as_the_default_csv(cli, command, option, read):
    code, plain, _ = cli(*command)
    assert code in (0, 1)  # the weld table's k = 0.0001 is beyond the element bound: no C, exit 1
    expected = pandas.read_csv(io.StringIO(plain))
    code_sheet, sheet, _ = cli(*command, option)
    assert code_sheet == code
    frame = pandas.read_csv(io.StringIO(sheet), **read)
    # The same columns in the same order, each named with its unit where it has one.
    assert [name.split(" (")[0] for name in frame.columns] == list(expected.columns)
    assert any("(" in name for name in frame.columns)
    frame.columns = expected.columns
    pandas.testing.assert_frame_equal(frame, expected)
    assert expected["C"].dtype.kind == "f"
    assert expected["C"].isna().any()  # a cell without C stays empty: NaN, not 0 or a text
    assert (expected["status"][expected["C"].isna()] != "converged").all()
