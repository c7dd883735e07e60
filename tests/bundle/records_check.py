#!/usr/bin/python3
"""Families of records the game reads by names and numbers it builds are
whole in the bundle.

A reader that builds its key (a building kind and level, a tournament by its
number, an instance or a league by its place) reads the same keys of every
record of its family, so each record holds every key path its siblings hold,
and the family has a record for every name the code builds:
- war_base_buildings: every building kind the war base names has levels
  past the unbuilt level 0, each holding what its kind's other levels hold;
  the limits by headquarters level name every kind at every headquarters
  level;
- beginner_tournament: every tournament the code numbers weighs every points
  source the code counts;
- the rating instances of alliance_war and modes_arena_rating are alike;
- modes_arena_single: the leagues past the empty league 0 are alike, and
  each pays every place of a tournament, the player and its enemies.

  records_check.py ROOT   exits 1 naming every record that falls short
"""

import os
import plistlib
import re
import sys

# Every key path of a record, an array's entries standing for one another.
from owner_configs_check import paths

BUILDING_SOURCE = os.path.join("sources", "Features", "WarBase", "Api", "Buildings", "Building.cpp")
TOURNAMENT_SOURCE = os.path.join("sources", "Features", "TournamentsLogic", "Api", "BeginnersTournamentsLogic.cpp")


def config(root, name):
    with open(os.path.join(root, "data", "configs", "game", name + ".plist"), "rb") as f:
        return plistlib.load(f)


def source_names(root, path, table):
    """The non-empty texts of a name table `table[] = {...}` of a source file."""
    with open(os.path.join(root, path)) as f:
        return re.findall(r'"(\w+)"', re.search(r"\b%s\[\] = \{(.*?)\};" % table, f.read(), re.S).group(1))


def unlike(family, records):
    """Each record of `records` ((name, record) pairs) that lacks a key path another has."""
    every = {name: set(paths(record)) for name, record in records}
    union = set().union(*every.values()) if every else set()
    for name, _ in records:
        absent = sorted(".".join(path) for path in union - every[name])
        if absent:
            yield "%s: %s lacks %s" % (family, name, " ".join(absent))


def building_faults(root):
    buildings = config(root, "war_base_buildings")
    limits = config(root, "war_base_buildings_limits").get("building_limits_by_hq_level", {})
    kinds = source_names(root, BUILDING_SOURCE, "kTypeNames")
    headquarters_levels = len(buildings.get(kinds[0], [])) - 1
    for kind in kinds:
        levels = buildings.get(kind, [])
        if len(levels) < 2:
            yield "war_base_buildings: %s has no level past 0" % kind
        yield from unlike("war_base_buildings", [("%s[%d]" % (kind, level), levels[level])
                                                 for level in range(1, len(levels))])
        if len(limits.get(kind, [])) <= headquarters_levels:
            yield "war_base_buildings_limits: %s has no limit for every headquarters level up to %d" % (
                kind, headquarters_levels)


def tournament_faults(root):
    tournaments = config(root, "beginner_tournament")
    sources = source_names(root, TOURNAMENT_SOURCE, "kPointSources")
    names = source_names(root, TOURNAMENT_SOURCE, "kKeys")
    for name in names:
        if name not in tournaments:
            yield "beginner_tournament: no tournament %s" % name
            continue
        points = tournaments[name].get("points", {})
        for source in sources:
            if source not in points:
                yield "beginner_tournament: %s weighs no %s" % (name, source)
    yield from unlike("beginner_tournament", [(name, tournaments[name]) for name in names if name in tournaments])


def instance_faults(root):
    for name in ("alliance_war", "modes_arena_rating"):
        instances = config(root, name).get("rating_instances", {})
        yield from unlike(name, [("rating_instances." + key, instances[key]) for key in sorted(instances, key=int)])


def arena_faults(root):
    arena = config(root, "modes_arena_single")
    leagues = arena.get("leagues", [])
    players = arena.get("enemies_count", 0) + 1
    yield from unlike("modes_arena_single", [("leagues[%d]" % league, leagues[league])
                                             for league in range(1, len(leagues))])
    for league in range(1, len(leagues)):
        places = leagues[league].get("arena_rewards_by_place", {})
        unnamed = [str(place) for place in range(1, players + 1) if str(place) not in places]
        if unnamed:
            yield "modes_arena_single: leagues[%d] names no reward for places %s" % (league, " ".join(unnamed))


def main(root):
    faults = [fault for family in (building_faults, tournament_faults, instance_faults, arena_faults)
              for fault in family(root)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
