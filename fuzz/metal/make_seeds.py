#!/usr/bin/python3
"""Writes the seeds of the damaged_frames fuzz target into
fuzz/corpus/damaged_frames/: scenes in the target's input format (see
damaged_frames_fuzz.cpp, readWorld and change) whose frames draw chains of
passes that share a stencil, blend in every mode beside what moves, sample
render targets, clear a target twice and upload textures again, and a few
random inputs.

Run from anywhere: /usr/bin/python3 fuzz/metal/make_seeds.py
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from seed_folders import fresh  # noqa: E402

SPRITE, TEXT, MARK, UNMARK = 0, 7, 8, 9
TEXTURE0, TEXTURE1, TEXTURE2, ATLAS, TARGET_A, TARGET_B, FRAME = range(7)
MOVE, FRACTION, VANISH, COLOUR, BLEND, TURN, ORDER, SCALE, TEST, SAMPLER = range(10)
TEXELS, PASS, SCRIBBLE, HIDDEN, NOTHING = range(10, 15)


def byte_for(value, modulo, offset, bit):
    """The byte whose value % modulo - offset is `value`, with bit 7 as asked."""
    for b in range(256):
        if b % modulo - offset == value and bool(b & 0x80) == bit:
            return b
    raise ValueError(f"no byte gives {value}")


def header(threads, texels=0):
    return bytes([(texels * 4 + threads - 1) % 256])


def passes(*specs):
    """Each (target, clear, clear colour, stencil): target 0 frame, 1 A, 2 B;
    stencil 0 none, 1 cleared, 2 loaded."""
    out = bytearray([len(specs) - 1])
    for target, clear, colour, stencil in specs:
        out += bytes([target, (colour * 3 + (1 if clear else 0)) % 256, stencil])
    return bytes(out)


def item(pass_index, kind, x, y, w=4, h=4, exact=True, angle=0, source=TEXTURE0, blend=0, alpha=0, tint=0,
         linear=False, repeat=False, tested=False, hidden=False, reference=1, glyphs=3, first_glyph=0):
    """Into pass `pass_index`, the screen's when it is the number of passes.
    x and y in whole pixels, or with .25 (x) and .5 (y); w and h only when
    not one texel a pixel."""
    quarter, half = x != int(x), y != int(y)
    flags = int(linear) | int(repeat) << 1 | int(tested) << 2 | int(hidden) << 3
    return bytes([
        pass_index, kind,
        byte_for(int(x), 80, 8, quarter), byte_for(int(y), 60, 6, half),
        0x80 if exact else w - 1, h - 1, angle, source, blend, tint * 8 + alpha, flags,
        first_glyph * 32 + (glyphs - 1) * 4 + reference])


def items(*each):
    return bytes([len(each)]) + b"".join(each)


def changes(*each):
    return b"".join(bytes([what, which, a, b]) for what, which, a, b in each)


def seeds():
    yield "stencil_loaded_after_a_second_clear", (
        header(1) + passes((0, True, 0, 1), (0, True, 2, 2)) +
        items(item(0, MARK, 20, 10, 20, 20, exact=False),
              item(0, SPRITE, 10, 12, 30, 14, exact=False, tested=True),
              item(1, SPRITE, 22, 4, 14, 30, exact=False, source=TEXTURE1, tested=True, blend=2),
              item(1, SPRITE, 50, 30)) +
        changes((NOTHING, 0, 0, 0), (MOVE, 3, 4, 2), (TEXELS, 0, 5, 7), (NOTHING, 0, 0, 0), (MOVE, 3, 2, 2)))
    # Sprites at one texel a pixel in each blend mode, a sprite moving
    # along them so that the damage's edges cut their rows.
    blends = [item(0, SPRITE, 4.25 + 5 * mode, 20, blend=mode, source=(mode % 2) * 2) for mode in range(12)]
    for threads in (1, 3):
        yield f"blend_modes_beside_what_moves_{threads}", (
            header(threads, 3) + passes((0, True, 2, 0)) +
            items(*blends, item(0, SPRITE, 2.25, 21, 6, 3, exact=False, angle=4, source=TEXTURE1)) +
            changes(*[(MOVE, 12, 6, 2)] * 10))
    yield "texts_and_turned_sprites", (
        header(2, 5) + passes((0, True, 0, 0), (0, False, 0, 0)) +
        items(item(0, TEXT, 3, 5, glyphs=8), item(0, TEXT, 10.25, 30, 4, 12, exact=False, glyphs=5, linear=True),
              item(1, SPRITE, 30, 8, 12, 10, exact=False, angle=6, blend=1, alpha=3),
              item(1, TEXT, 30, 20, glyphs=6, blend=0, alpha=3, first_glyph=2),
              item(2, TEXT, 40, 40, glyphs=4, tint=1)) +
        changes((MOVE, 2, 4, 2), (TURN, 2, 7, 0), (MOVE, 3, 5, 1), (FRACTION, 1, 1, 0), (COLOUR, 0, 3, 1),
                (MOVE, 2, 1, 3)))
    yield "render_targets_cleared_twice", (
        header(3, 7) + passes((1, True, 1, 0), (0, True, 0, 0), (1, True, 3, 0), (2, True, 1, 0),
                              (0, False, 0, 0)) +
        items(item(0, SPRITE, 2, 2, source=TEXTURE2), item(0, SPRITE, 8, 6, 6, 9, exact=False, blend=1),
              item(1, SPRITE, 4, 4, 16, 16, exact=False, source=TARGET_A, linear=True),
              item(2, SPRITE, 5, 5, blend=3),
              item(3, SPRITE, 1, 1, 20, 8, exact=False, source=TARGET_A, blend=0),
              item(4, SPRITE, 30, 20, 24, 12, exact=False, source=TARGET_B, blend=10),
              item(4, SPRITE, 40, 4, source=TARGET_A)) +
        changes((MOVE, 0, 4, 2), (MOVE, 3, 3, 3), (TEXELS, 2, 9, 3), (PASS, 2, 0, 2), (MOVE, 1, 2, 4),
                (HIDDEN, 0, 0, 0), (MOVE, 0, 2, 2), (SCRIBBLE, 1, 3, 3), (NOTHING, 0, 0, 0)))
    yield "clips_marked_and_unmarked", (
        header(1, 9) + passes((0, True, 0, 1), (0, False, 0, 2), (1, True, 1, 0), (0, False, 0, 2)) +
        items(item(0, MARK, 10, 10, 30, 20, exact=False),
              item(0, SPRITE, 5, 8, 40, 10, exact=False, tested=True, blend=0, alpha=3),
              item(1, MARK, 20, 15, 10, 10, exact=False, angle=6, reference=2),
              item(1, SPRITE, 12, 12, 30, 20, exact=False, tested=True, reference=2, blend=1),
              item(2, SPRITE, 3, 3, source=TEXTURE1),
              item(3, SPRITE, 15, 20, 16, 16, exact=False, source=TARGET_A, tested=True, reference=1),
              item(3, UNMARK, 20, 15, 10, 10, exact=False, angle=6, reference=2)) +
        changes((MOVE, 3, 4, 2), (NOTHING, 0, 0, 0), (TEST, 1, 1, 0), (MOVE, 2, 5, 1), (TEXELS, 1, 40, 9),
                (NOTHING, 0, 0, 0), (VANISH, 6, 0, 0), (NOTHING, 0, 0, 0)))
    # Up to a whole input: a world of five passes and 24 items, and a change
    # for each of its 24 frames, so that inputs may grow as long.
    generator = random.Random(7)
    for n in range(6):
        yield f"random_{n}", bytes(generator.randrange(256) for _ in range(60 + 72 * n))


def main():
    folder = fresh("damaged_frames")
    for name, data in seeds():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
