"""The periodic event's operations map documents, read from the bundle's data
folder: "periodic_event_missions_coord.plist" places each mission's marker
and "periodic_event_dots_coord.plist" the pins of the route that leads to it,
both {"coords": [...]} in map texture points (the page draws them at half
size). The nine missions of "modes_event" (bundle_events.py) run along the
desert south of the Mediterranean from the west to the east, zigzagging, far
enough apart that no two markers touch. The page centres its view on the
current mission: each mission stands where neither its marker, its title
nor its route's pins cover a country's name, and where the screen's view
around it cuts no name at its edges nor runs one under the page's header.
Each route has four pins evenly between the marker before (the first starts
further west) and its own.
Deterministic: plistlib's XML of fixed numbers.
"""

import plistlib

import bundle_events

PINS = 4
MARKS = [(1280.0, 4540.0), (1820.0, 4840.0), (2360.0, 4540.0), (2920.0, 4800.0), (3440.0, 4500.0),
         (3980.0, 4840.0), (4520.0, 4500.0), (5060.0, 4840.0), (5600.0, 4500.0)]
# Where the first route starts, this far west of the first mission.
LEAD_IN = (-450.0, 130.0)


def operations():
    assert len(MARKS) == bundle_events.MISSIONS
    return [{"x": x, "y": y} for x, y in MARKS]


def routes():
    marks = operations()
    starts = [{"x": MARKS[0][0] + LEAD_IN[0], "y": MARKS[0][1] + LEAD_IN[1]}] + marks[:-1]
    return [[{"x": start["x"] + (end["x"] - start["x"]) * i / (PINS + 1),
              "y": start["y"] + (end["y"] - start["y"]) * i / (PINS + 1)} for i in range(1, PINS + 1)]
            for start, end in zip(starts, marks)]


def documents():
    """{file name in the data folder: bytes}."""
    return {"periodic_event_missions_coord.plist": plistlib.dumps({"coords": operations()}),
            "periodic_event_dots_coord.plist": plistlib.dumps({"coords": routes()})}
