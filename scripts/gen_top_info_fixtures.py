#!/usr/bin/python3
"""Writes the leaderboard answers of the "tops" fixture owner:
tests/fixtures/owner/top_info/tops_<protocol kind>.textproto for the
campaign progress (1) and the infantry power (9) leaderboards, each with 100
players strongest first, the owner 150th, and the milestones [collected,
reached by two players, reached by nobody]. The fixture server answers
"/owner/top_info" of that owner with them. Run from anywhere; the output is
committed."""

import os

KINDS = {1: "CAMPAIGN_PROGRESS", 9: "INFANTRY_POWER"}
MILESTONES = {1: (10, 20, 5), 9: (100, 200, 300)}
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "owner", "top_info")


def answer(kind):
    lines = ["# proto-file: owner.proto", "# proto-message: proto_vantor.TopInfoResponse", "#",
             "# Written by scripts/gen_top_info_fixtures.py.", "", "top {", "  top_type: %s" % KINDS[kind]]
    for place in range(1, 101):
        lines.append('  members { value: %d profile_info { account_id: "rival-%03d" name: "Rival %d" level: %d } }'
                     % (200000 - 1000 * place, place, place, 10 + place % 40))
    collected, reached, unreached = MILESTONES[kind]
    lines.append('  milestones { value: %d is_collected: true members { alien_profile { account_id: "rival-001" }'
                 ' timestamp: 1767000000 } }' % collected)
    lines.append('  milestones { value: %d members { alien_profile { account_id: "rival-001" } timestamp: 1767100000 }'
                 ' members { alien_profile { account_id: "rival-002" } timestamp: 1767200000 } }' % reached)
    lines.append("  milestones { value: %d }" % unreached)
    lines += ["  own_place: 150", "  own_value: 50000", "  own_yesterday_place: 155", "  first_place_since: 1766000000",
              "}", ""]
    return "\n".join(lines)


def main():
    os.makedirs(OUT, exist_ok=True)
    for kind in KINDS:
        with open(os.path.join(OUT, "tops_%d.textproto" % kind), "w") as f:
            f.write(answer(kind))


if __name__ == "__main__":
    main()
