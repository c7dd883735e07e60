"""Writes the seeds of the invite-link fuzz target into
fuzz/corpus/alliance_link/: links on the target's hosts with and without the
optional parts, near misses, and texts at and over the field's length.

Run from anywhere: /usr/bin/python3 fuzz/alliances/make_seeds.py
"""
from pathlib import Path

CORPUS = Path(__file__).resolve().parents[1] / "corpus" / "alliance_link"

SEEDS = [
    "chat.gg/Ab12",
    "https://www.chat.com/invite/x9",
    "http://chatapp.com/invite/Q",
    "www.www.b.io/z",
    "https://http.c/1",
    "b.io/x/abc",
    "chat.gg/a_b",
    "HTTPS://chat.gg/x",
    "chat.gg/" + "a" * 32,
    "chat.gg/" + "a" * 33,
    "chat.gg/" + "a" * 5000,
    "caf\u00e9.gg/x",
]


def main():
    CORPUS.mkdir(parents=True, exist_ok=True)
    for index, seed in enumerate(SEEDS):
        (CORPUS / f"seed{index:02d}").write_bytes(seed.encode("utf-8"))


if __name__ == "__main__":
    main()
