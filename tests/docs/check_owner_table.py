#!/usr/bin/env python3
"""Fails when the README's owner table and the owners scripts/run offers differ.

An owner is a file of tests/fixtures/owner that declares no message but the
owner enter's (scripts/run's rule); the table's rows start with the owner's
name in backticks.
"""
import pathlib
import re
import sys

ENTER = "# proto-message: proto_vantor.OwnerEnterResponse"
ROW = re.compile(r"^\| `([a-z0-9_]+)` \|", re.M)


def offered(root):
    owners = set()
    for path in (root / "tests" / "fixtures" / "owner").glob("*.textproto"):
        messages = [line for line in path.read_text(encoding="utf-8").splitlines()
                    if line.startswith("# proto-message: ")]
        if not messages or ENTER in messages:
            owners.add(path.stem)
    return owners


def main(root):
    root = pathlib.Path(root)
    listed = set(ROW.findall((root / "README.md").read_text(encoding="utf-8")))
    owners = offered(root)
    faults = ["not in the README's owner table: " + name for name in sorted(owners - listed)]
    faults += ["in the README's owner table but no owner: " + name for name in sorted(listed - owners)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
