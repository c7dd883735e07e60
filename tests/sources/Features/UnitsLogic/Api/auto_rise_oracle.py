"""The auto-rise plan of every case in a JSON file, one line per case:
"target:donor,donor target:donor ..." (empty line for no rise).

Input: {"names": [{"faction": f, "max_tier": t}, ...],
        "cases": [{"settings": {"<tier>": {"tier", "count", "same_units",
                   "same_faction", "max_level"}}, "defence": [uid, ...],
                   "units": [{"uid", "name", "tier", "level", "locked"}, ...]}]}
Units are listed in inventory order. Levels within a case are distinct, so
the ordering never needs the units' power.
"""
import functools
import json
import sys

LAST_TIER = 114
GUARDED_TIER = 4
HIGH_TIER = 7
SPARED_ABOVE = 6
NO_LIMIT = 99


def order(n, names):
    def compare(a, b):
        a_at, b_at = a["tier"] == n, b["tier"] == n
        if a_at != b_at:
            return -1 if a_at else 1
        if a["tier"] != b["tier"]:
            return -1 if a["tier"] > b["tier"] else 1
        if a["locked"] != b["locked"]:
            return -1 if a["locked"] else 1
        if a["level"] != b["level"]:
            return -1 if a["level"] > b["level"] else 1
        a_max, b_max = names[a["name"]]["max_tier"], names[b["name"]]["max_tier"]
        if a_max != b_max:
            return -1 if a_max > b_max else 1
        return -1 if a["uid"] > b["uid"] else (1 if a["uid"] < b["uid"] else 0)

    return functools.cmp_to_key(compare)


def plan(case, names):
    units = case["units"]
    settings = {int(tier): entry for tier, entry in case["settings"].items()}
    protected = set(case["defence"])
    used = set()
    infos = []
    for n in range(LAST_TIER, 0, -1):
        s = settings.get(n)
        if s is None:
            continue
        for i, name in enumerate(names):
            if n >= name["max_tier"]:
                continue
            limit = NO_LIMIT
            if n == GUARDED_TIER and name["max_tier"] >= HIGH_TIER:
                if any(u["name"] == i and u["tier"] > GUARDED_TIER for u in units):
                    continue
                limit = 1

            def candidate(u):
                if u["uid"] in used:
                    return False
                at_tier, at_donor_tier = u["tier"] == n, u["tier"] == s["tier"]
                if s["same_units"]:
                    return u["name"] == i and (at_tier or at_donor_tier)
                if s["same_faction"] and names[u["name"]]["faction"] != name["faction"]:
                    return False
                if s["max_level"] != 0:
                    return at_tier or at_donor_tier
                return at_tier or (at_donor_tier and not u["locked"]
                                   and names[u["name"]]["max_tier"] < HIGH_TIER)

            candidates = [u for u in units if candidate(u)]
            count = s["count"]
            rises = min(len(candidates) // (count + 1), limit)
            if rises == 0:
                continue
            candidates.sort(key=order(n, names))
            for _ in range(rises):
                if not candidates:
                    break
                target = candidates[0]
                if target["tier"] != n or n >= names[target["name"]]["max_tier"]:
                    break
                donors = []
                size = len(candidates)
                for k in range(1, count + 1):
                    if size - k < 1:
                        break
                    donor = candidates[size - k]
                    if donor["locked"] or donor["tier"] != s["tier"]:
                        break
                    if s["max_level"] != 0 and donor["level"] > s["max_level"]:
                        break
                    if (not s["same_units"] and s["max_level"] == 0
                            and names[donor["name"]]["max_tier"] > SPARED_ABOVE):
                        break
                    if len(protected) == 1 and donor["uid"] in protected:
                        continue
                    donors.append(donor["uid"])
                if len(donors) < count:
                    break
                infos.append((target["uid"], donors))
                used.add(target["uid"])
                used.update(donors)
                candidates = [u for u in candidates if u["uid"] not in used]
                protected.difference_update(donors)
    return infos


def main():
    with open(sys.argv[1]) as f:
        data = json.load(f)
    for case in data["cases"]:
        print(" ".join("%d:%s" % (t, ",".join(map(str, d))) for t, d in plan(case, data["names"])))


if __name__ == "__main__":
    main()
