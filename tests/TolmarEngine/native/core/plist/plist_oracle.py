"""Python's plistlib as the oracle for the engine's XML property lists.

gen DIR N      writes case_<i>.plist (plistlib, XML) and case_<i>.canon (the
               canonical dump the C++ test makes of its own tree) for N seeded
               random trees.
check OURS REF [OURS REF ...]
               prints each OURS that plistlib does not read to the same values
               as its REF (reals compared as the engine's 32-bit floats, exactly);
               exits 0 when there is none.
"""
import plistlib
import random
import struct
import sys

TEXT_CHARS = "abcXYZ019 _-.&<>\"'\t\n\u00e9\u00df\u4e2d\u0416\U0001F600"


def rand_text(rng, max_len=12):
    return "".join(rng.choice(TEXT_CHARS) for _ in range(rng.randint(0, max_len)))


def rand_scalar(rng):
    kind = rng.randrange(6)
    if kind == 0:
        return rng.random() < 0.5
    if kind == 1:
        return rng.choice([0, -5, 7, 2**31 - 1, -2**31, 2**31, -2**31 - 1, 3000000000,
                           rng.randint(-2**63, 2**63 - 1), rng.randint(-1000, 1000)])
    if kind == 2:
        return rng.choice([0.0, -0.5, 0.1, 1.5, 1e16, 123456.75, rng.uniform(-1e6, 1e6)])
    if kind == 3:
        return rand_text(rng)
    if kind == 4:
        return bytes(rng.randrange(256) for _ in range(rng.choice([0, 1, 2, 3, 57, 58, 200])))
    return rng.choice([{}, []])


def rand_tree(rng, depth):
    if depth == 0 or rng.random() < 0.3:
        return rand_scalar(rng)
    if rng.random() < 0.5:
        return [rand_tree(rng, depth - 1) for _ in range(rng.randint(0, 5))]
    return {rand_text(rng, 8) or "k": rand_tree(rng, depth - 1) for _ in range(rng.randint(0, 5))}


def canon(v):
    if isinstance(v, bool):
        return "T" if v else "F"
    if isinstance(v, int):
        return ("i" if -2**31 <= v < 2**31 else "I") + str(v)
    if isinstance(v, float):
        return "r" + ("%.9g" % struct.unpack("<f", struct.pack("<f", v))[0])
    if isinstance(v, str):
        return "s" + v.encode().hex()
    if isinstance(v, bytes):
        return "d" + v.hex()
    if isinstance(v, list):
        return "[" + ",".join(canon(x) for x in v) + "]"
    keys = sorted(v, key=lambda k: k.encode())
    return "{" + ",".join(k.encode().hex() + ":" + canon(v[k]) for k in keys) + "}"


def as_float32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def same(a, b):
    if isinstance(a, float) or isinstance(b, float):
        return isinstance(a, float) and isinstance(b, float) and as_float32(a) == as_float32(b)
    if type(a) is not type(b):
        return False
    if isinstance(a, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, dict):
        return a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    return a == b


def main():
    if sys.argv[1] == "gen":
        out, count = sys.argv[2], int(sys.argv[3])
        for i in range(count):
            rng = random.Random(i)
            tree = {"root": rand_tree(rng, 4), "blob": bytes(range(256)) * 2, "esc": "a&b<c>d</e>",
                    "reals": [1e-07, 3.4028235e38, -1.17549435e-38, 1.4e-45, 16777217.0]}
            with open(f"{out}/case_{i}.plist", "wb") as f:
                plistlib.dump(tree, f, fmt=plistlib.FMT_XML, sort_keys=False)
            with open(f"{out}/case_{i}.canon", "w") as f:
                f.write(canon(tree))
        return 0
    failed = 0
    for ours_path, ref_path in zip(sys.argv[2::2], sys.argv[3::2]):
        try:
            with open(ours_path, "rb") as f:
                ours = plistlib.load(f)
        except Exception as error:  # an unreadable file is a failure to report
            ours = error
        with open(ref_path, "rb") as f:
            ref = plistlib.load(f)
        if isinstance(ours, Exception) or not same(ours, ref):
            print(ours_path, ours)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
