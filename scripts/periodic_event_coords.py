"""The periodic event's operations map documents, read from the bundle's data
folder: "periodic_event_missions_coord.plist" places each mission's marker
and "periodic_event_dots_coord.plist" the pins of the route that leads to it,
both {"coords": [...]} in map texture points (the page draws them at half
size). The nine missions of "modes_event" (bundle_events.py) run across
Europe from the west to the east, zigzagging, far enough apart that no two
markers touch; each route has four pins evenly between the marker before
(the first starts further west) and its own.
Deterministic: plistlib's XML of fixed numbers.
"""

import plistlib

import bundle_events

PINS = 4
FIRST = (900.0, 2900.0)
STEP = (450.0, -130.0)
ZIGZAG = 250.0


def operations():
    return [{"x": FIRST[0] + STEP[0] * n, "y": FIRST[1] + STEP[1] * n + (ZIGZAG if n % 2 else 0.0)}
            for n in range(bundle_events.MISSIONS)]


def routes():
    marks = operations()
    starts = [{"x": FIRST[0] - STEP[0], "y": FIRST[1] - STEP[1]}] + marks[:-1]
    return [[{"x": start["x"] + (end["x"] - start["x"]) * i / (PINS + 1),
              "y": start["y"] + (end["y"] - start["y"]) * i / (PINS + 1)} for i in range(1, PINS + 1)]
            for start, end in zip(starts, marks)]


def documents():
    """{file name in the data folder: bytes}."""
    return {"periodic_event_missions_coord.plist": plistlib.dumps({"coords": operations()}),
            "periodic_event_dots_coord.plist": plistlib.dumps({"coords": routes()})}
