"""Coefficients C of eccentrically loaded weld and bolt groups by the instantaneous center of
rotation method: the engine of orvanta-cli for scripts and notebooks."""

import os
from typing import Any, Iterable, Literal, Mapping, Sequence, TypedDict, Union

import numpy
import numpy.typing

__version__: str

Point = tuple[float, float]
PatternName = Literal[
    "vertical-parallel",
    "horizontal-parallel",
    "vertical-rectangular",
    "horizontal-rectangular",
    "c-load-right",
    "c-load-left",
    "inverted-l-right",
    "inverted-l-left",
]
Number = Union[int, float]

class Elements(TypedDict):
    """Every element of the solved group, one entry per element in each array."""

    x: numpy.typing.NDArray[numpy.float64]
    y: numpy.typing.NDArray[numpy.float64]
    fx: numpy.typing.NDArray[numpy.float64]
    fy: numpy.typing.NDArray[numpy.float64]
    utilization: numpy.typing.NDArray[numpy.float64]
    critical: numpy.typing.NDArray[numpy.bool_]

class TableColumns(TypedDict):
    """The columns of a table of C: pandas.DataFrame(columns) takes them as they are."""

    pattern: list[str]
    angle: numpy.typing.NDArray[numpy.float64]
    k: numpy.typing.NDArray[numpy.float64]
    a: numpy.typing.NDArray[numpy.float64]
    C: numpy.typing.NDArray[numpy.float64]
    trials: numpy.typing.NDArray[numpy.int64]
    status: list[str]
    secondEquilibrium: numpy.typing.NDArray[numpy.float64]

class WeldGroup:
    """A weld group of lines and arcs with its load, read from a weld group file
    (read_weld_group) or built with weld_group()."""

    @property
    def units(self) -> Literal["in", "mm"]:
        """The length unit: "in" or "mm"."""
    @property
    def file(self) -> str | None:
        """The file it was read from, or None."""
    @property
    def lines(self) -> list[tuple[Point, Point]]:
        """The lines as ((x1, y1), (x2, y2))."""
    @property
    def arcs(self) -> list[tuple[Point, float, float, float]]:
        """The arcs as ((cx, cy), radius, start_angle, end_angle), degrees counter-clockwise."""
    @property
    def load_point(self) -> Point:
        """A point on the load's line of action."""
    @property
    def load_direction(self) -> Point:
        """The load's direction."""
    @property
    def characteristic_length(self) -> float:
        """l of Rn = C·C1·D·l: the length given, else the longest weld."""
    def to_json(self) -> str:
        """The group as a weld group file's text."""
    def save(self, path: str | os.PathLike[str]) -> None:
        """Writes the group to a weld group file (through a temporary file and a rename)."""

class Result:
    """A solved case: C, the instantaneous center and the search."""

    @property
    def C(self) -> float:
        """The coefficient C (at the trial limit the last trial's estimate: see status)."""
    @property
    def status(self) -> Literal["converged", "concentric", "not-converged"]:
        """"converged", "concentric" or "not-converged" (trial limit)."""
    @property
    def converged(self) -> bool:
        """True when C is a result (converged, or the load is concentric)."""
    @property
    def trials(self) -> int:
        """The number of trials of the search that gave C (the ones its log shows)."""
    @property
    def check_trials(self) -> int:
        """The trials of the checking searches for a second equilibrium."""
    @property
    def ic(self) -> Point | None:
        """The instantaneous center (x, y) as to_dict()["ic"] gives it, or None for a load
        through the centroid."""
    @property
    def P(self) -> float:
        """The ultimate load of the search, in its working units."""
    @property
    def characteristic_length(self) -> float:
        """The length C refers to: L of a pattern, l of a group."""
    @property
    def search_seconds(self) -> float:
        """The time the engine's search took within solve(), seconds (the rest of the call is
        the module's own)."""
    @property
    def second_equilibrium(self) -> dict[str, Any] | None:
        """The other of two equilibria found, as to_dict() gives it (C and its center; C is the
        lower one's), or None."""
    @property
    def elements(self) -> Elements:
        """Every element as NumPy arrays: x, y, fx, fy, utilization, critical (a dict that
        pandas.DataFrame takes)."""
    def to_dict(self) -> dict[str, Any]:
        """The result as `orvanta-cli solve --json --elements` prints it for the same case
        (without "elements", "centroid" and "load" when solved with elements=False)."""
    def svg(self) -> str:
        """The picture of the solved group as SVG text."""
    def _repr_svg_(self) -> str: ...

def read_weld_group(path: str | os.PathLike[str]) -> WeldGroup:
    """Reads a weld group file (JSON: lines, arcs, the load). ValueError names the file and the
    place in it when it is not a valid group."""

def weld_group(
    *,
    lines: Iterable[tuple[Point, Point] | Mapping[str, Any]] = ...,
    arcs: Iterable[tuple[Point, float, float, float] | Mapping[str, Any]] = ...,
    load: Mapping[str, Any],
    units: Literal["in", "mm"] = "in",
    characteristic_length: float | None = None,
) -> WeldGroup:
    """Builds a weld group. lines: ((x1, y1), (x2, y2)) each; arcs: ((cx, cy), radius,
    start_angle, end_angle) each, degrees counter-clockwise; load: {"point": (x, y),
    "direction": (dx, dy)} or {"point": (x, y), "angle": degrees from the vertical}; units: "in"
    or "mm"; characteristic_length: l, by default the longest weld. Checked as a weld group file
    is: ValueError names the place (lines[2].end) and the rule."""

def solve(
    pattern: PatternName | int | str | None = None,
    L: Number | None = None,
    kL: Number = 0.0,
    aL: Number = 0.0,
    angle: Number = 0.0,
    *,
    group: WeldGroup | None = None,
    model: Literal["reference", "refined"] | None = None,
    method: Literal["reference", "fast"] | None = None,
    max_trials: int = 100000,
    elements_per_unit: Number | None = None,
    element_pass: Literal["scalar", "vector"] = "scalar",
    elements: bool = True,
) -> Result:
    """Solves one case for C by the instantaneous center method.

    pattern: 0-7 or a pattern's name; L, kL, aL: its dimensions and the load's eccentricity;
    angle: the load's angle from the vertical, degrees. Or group: a WeldGroup.
    model: "reference" (default for a pattern) or "refined" (default for a group); method:
    "reference" (default for a pattern) or "fast" (default for a group); max_trials: give up after so many trials (status "not-converged" and
    a RuntimeWarning); elements_per_unit: the refined model's division of a pattern;
    element_pass: "scalar" or "vector"; elements: keep every element (Result.elements, svg()).

    The search runs without the GIL; Ctrl-C stops it at the end of the current trial
    (KeyboardInterrupt). Bad input raises ValueError with the command line's message."""

def table(
    *,
    pattern: PatternName | int | str | None = None,
    angle: Number | Sequence[Number] | None = None,
    all: bool = False,
    k: Sequence[Number] | None = None,
    a: Sequence[Number] | None = None,
    L: Number | None = None,
    method: Literal["reference", "fast"] | None = None,
    model: Literal["reference", "refined"] | None = None,
    max_trials: int | None = None,
    elements_per_unit: Number | None = None,
    element_pass: Literal["scalar", "vector"] | None = None,
    jobs: int | None = None,
    **options: Any,
) -> TableColumns:
    """Computes a table of C as `orvanta-cli table` does, with its options as keywords. Returns
    columns (pattern, angle, k, a, C, trials, status, secondEquilibrium) that pandas.DataFrame
    takes; C is NaN where a search gave none."""

def design(*, group: WeldGroup | None = None, **options: Any) -> dict[str, Any]:
    """Designs the weld as `orvanta-cli design --json` does, with its options as keywords
    (pattern, L, kL, aL, angle, D, load, electrode, basis, units, thickness, model, method, ...)
    or a WeldGroup as group; C from the refined model unless model="reference";
    case=[(LOAD, ANGLE, AL), ...] gives load cases ((LOAD, ANGLE) for a group). Returns the JSON
    object as a dict (its "model" names the model)."""

class Bolts(TypedDict):
    """Every bolt of the solved group, in the order given, one entry per bolt in each array."""

    x: numpy.typing.NDArray[numpy.float64]
    y: numpy.typing.NDArray[numpy.float64]
    fx: numpy.typing.NDArray[numpy.float64]
    fy: numpy.typing.NDArray[numpy.float64]
    deformation: numpy.typing.NDArray[numpy.float64]
    critical: numpy.typing.NDArray[numpy.bool_]

class BoltGroup:
    """A bolt group with its load, read from a bolt group file (read_bolt_group) or built with
    bolt_group()."""

    @property
    def units(self) -> Literal["in", "mm"]:
        """The length unit: "in" or "mm"."""
    @property
    def file(self) -> str | None:
        """The file it was read from, or None."""
    @property
    def bolts(self) -> list[Point]:
        """The bolts' centres as (x, y), in the order given."""
    @property
    def load_point(self) -> Point:
        """A point on the load's line of action."""
    @property
    def load_direction(self) -> Point:
        """The load's direction."""
    @property
    def load_angle(self) -> float | None:
        """The load's angle from the vertical, degrees, when it was given by one; else None."""
    def to_json(self) -> str:
        """The group as a bolt group file's text."""
    def save(self, path: str | os.PathLike[str]) -> None:
        """Writes the group to a bolt group file (through a temporary file and a rename)."""

class BoltResult:
    """A solved bolt group: C in units of one bolt's strength, the instantaneous center, every
    bolt's force and the search."""

    @property
    def C(self) -> float:
        """The coefficient C (at the trial limit the last trial's estimate: see status)."""
    @property
    def status(self) -> Literal["converged", "concentric", "not-converged"]:
        """"converged", "concentric" or "not-converged" (trial limit)."""
    @property
    def converged(self) -> bool:
        """True when C is a result (converged, or the load is concentric)."""
    @property
    def trials(self) -> int:
        """The number of trials of the search that gave C."""
    @property
    def check_trials(self) -> int:
        """The trials of the checking searches for a second equilibrium."""
    @property
    def ic(self) -> Point | None:
        """The instantaneous center (x, y) relative to the centroid, or None for a load through
        the centroid."""
    @property
    def critical(self) -> int | None:
        """The index of the critical bolt (farthest from the center, at Δmax), or None when every
        bolt is (a concentric load)."""
    @property
    def search_seconds(self) -> float:
        """The time the engine's search took within solve_bolts(), seconds."""
    @property
    def bolts(self) -> Bolts:
        """Every bolt as NumPy arrays: x, y (relative to the centroid), fx, fy (units of R_ult),
        deformation (Δ, the group's unit), critical (a dict that pandas.DataFrame takes)."""
    def to_dict(self) -> dict[str, Any]:
        """The result as `orvanta-cli bolts solve --json --elements` prints it for the same
        case."""
    def svg(self) -> str:
        """The picture of the solved group as SVG text."""
    def _repr_svg_(self) -> str: ...

def read_bolt_group(path: str | os.PathLike[str]) -> BoltGroup:
    """Reads a bolt group file (JSON: bolts, the load). ValueError names the file and the place
    in it when it is not a valid group."""

def bolt_group(
    bolts: Iterable[Point] | numpy.typing.ArrayLike,
    load_point: Point,
    *,
    angle: Number | None = None,
    direction: Point | None = None,
    units: Literal["in", "mm"] = "in",
) -> BoltGroup:
    """Builds a bolt group. bolts: (x, y) each (a list, or an N×2 array); load_point: a point on
    the load's line of action; angle: the load's angle from the vertical, degrees, or direction:
    (dx, dy), one of the two; units: "in" or "mm". Checked as a bolt group file is: ValueError
    names the place (bolts[2], load.direction) and the rule."""

def solve_bolts(
    *,
    columns: int | None = None,
    rows: int | None = None,
    gage: Number | None = None,
    pitch: Number | None = None,
    ex: Number | None = None,
    angle: Number | None = None,
    group: BoltGroup | str | os.PathLike[str] | None = None,
    method: Literal["reference", "fast"] | None = None,
    max_trials: int = 100000,
) -> BoltResult:
    """Solves a bolt group for C by the instantaneous center method, as `orvanta-cli bolts
    solve` does.

    A standard pattern: columns (1 to 20, default 1) vertical rows of bolts gage in apart (only
    with 2 or more columns), each of rows bolts (1 to 50) pitch in apart (default 3); ex: the
    load's horizontal distance from the centroid, in; angle: the load's angle from the vertical,
    degrees (default 0). Or group: a bolt group file's name or a BoltGroup (read_bolt_group,
    bolt_group).
    method: "fast" (default) or "reference"; max_trials: give up after so many trials (status
    "not-converged" and a RuntimeWarning).

    The search runs without the GIL; Ctrl-C stops it at the end of the current trial
    (KeyboardInterrupt). Bad input raises ValueError with the command line's message."""

def bolt_design(*, group: BoltGroup | None = None, **options: Any) -> dict[str, Any]:
    """Designs a bolt group as `orvanta-cli bolts design --json` does, with its options as
    keywords (columns, rows, gage, pitch, ex, angle, load, rn or diameter, ply_thickness, ply_fu,
    edge_distance or lc, bolt_group, threads, shear_planes, deformation, edition, units, asd,
    method) or a BoltGroup as group; case=[(LOAD, ANGLE, EX), ...] gives load cases ((LOAD, ANGLE)
    for a group). Returns the JSON object as a dict."""
