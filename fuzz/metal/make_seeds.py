#!/usr/bin/python3
"""Writes the seeds of the damaged_frames fuzz target into
fuzz/corpus/damaged_frames/: scenes in the target's input format (see
damaged_frames_fuzz.cpp, readWorld and change) whose frames draw chains of
passes that share a stencil, blend in every mode beside what moves, sample
render targets, clear a target twice and upload textures again, draw
sprites whose texture coordinates run past the texture's edges across the
edges of the screen and of render targets, and a few random inputs.

Run from anywhere: /usr/bin/python3 fuzz/metal/make_seeds.py
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from seed_folders import fresh  # noqa: E402

SPRITE, TEXT, MARK, UNMARK = 0, 7, 8, 9
TEXTURE0, TEXTURE1, TEXTURE2, ATLAS, TARGET_A, TARGET_B, FRAME = range(7)
MOVE, FRACTION, VANISH, COLOUR, BLEND, TURN, ORDER, SCALE, TEST, SAMPLER, PLACE = range(11)
TEXELS, PASS, SCRIBBLE, HIDDEN, NOTHING = range(11, 16)
# Texture coordinate spans (kSpans): the whole texture, past the far edge,
# past the near edge, wholly past the far edge, wholly past the near edge,
# past both, reversed, half to half past.
WHOLE, PAST_FAR, PAST_NEAR, BEYOND_FAR, BEYOND_NEAR, PAST_BOTH, REVERSED, HALF_PAST = range(8)
# Edges a sprite stands across (Edge).
FREE, LOW_EDGE, HIGH_EDGE = range(3)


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


def place(u_span=WHOLE, v_span=WHOLE, x_edge=FREE, y_edge=FREE):
    """The coordinates and place bytes of an item, or of a place change."""
    return u_span + v_span * 8, x_edge + y_edge * 4


def item(pass_index, kind, x, y, w=4, h=4, exact=True, angle=0, source=TEXTURE0, blend=0, alpha=0, tint=0,
         linear=False, repeat=False, tested=False, hidden=False, reference=1, glyphs=3, first_glyph=0,
         u_span=WHOLE, v_span=WHOLE, x_edge=FREE, y_edge=FREE):
    """Into pass `pass_index`, the screen's when it is the number of passes.
    x and y in whole pixels, or with .25 (x) and .5 (y); w and h only when
    not one texel a pixel. Across an edge, x or y modulo 16, plus 1, are the
    pixels of the sprite inside it."""
    quarter, half = x != int(x), y != int(y)
    flags = int(linear) | int(repeat) << 1 | int(tested) << 2 | int(hidden) << 3
    return bytes([
        pass_index, kind,
        byte_for(int(x), 80, 8, quarter), byte_for(int(y), 60, 6, half),
        0x80 if exact else w - 1, h - 1, angle, source, blend, tint * 8 + alpha, flags,
        first_glyph * 32 + (glyphs - 1) * 4 + reference, *place(u_span, v_span, x_edge, y_edge)])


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
    # A sprite clamped to its texture whose coordinates run on past its far
    # edge, cut by the screen's left edge to that part, over a backdrop, goes
    # and comes back, moves and turns.
    yield "clamped_past_the_far_edge_across_the_left_edge", (
        header(1, 11) + passes((0, True, 2, 0)) +
        items(item(0, SPRITE, 0, 0, 32, 24, exact=False, source=TEXTURE2, blend=6),
              item(0, SPRITE, 3, 10, 20, 12, exact=False, source=TEXTURE1, u_span=PAST_FAR, x_edge=LOW_EDGE),
              item(0, SPRITE, 40, 20, 12, 20, exact=False, source=TEXTURE1, linear=True, v_span=PAST_NEAR,
                   y_edge=HIGH_EDGE)) +
        changes((VANISH, 1, 0, 0), (VANISH, 1, 0, 0), (MOVE, 1, 5, 2), (VANISH, 2, 0, 0), (TURN, 1, 4, 0),
                (VANISH, 1, 0, 0)))
    # Render targets drawn with sprites across each of their edges, wholly
    # or partly past their textures' edges, clamped and repeating, turned and
    # scaled, then sampled on the screen.
    across = [item(0, SPRITE, 2, 5, 10, 6, exact=False, source=TEXTURE1, u_span=BEYOND_FAR, x_edge=LOW_EDGE),
              item(0, SPRITE, 4, 9, 7, 12, exact=False, source=TEXTURE0, v_span=PAST_BOTH, y_edge=HIGH_EDGE,
                   angle=4, linear=True),
              item(0, SPRITE, 6, 3, 9, 9, exact=False, source=TEXTURE1, u_span=PAST_NEAR, x_edge=HIGH_EDGE,
                   repeat=True),
              item(1, SPRITE, 2, 2, 14, 10, exact=False, source=TEXTURE2, u_span=REVERSED, v_span=BEYOND_NEAR,
                   y_edge=LOW_EDGE, blend=1),
              item(1, SPRITE, 5, 4, 8, 8, exact=False, source=ATLAS, u_span=HALF_PAST, x_edge=HIGH_EDGE,
                   y_edge=HIGH_EDGE, angle=5),
              item(2, SPRITE, 4, 4, 20, 20, exact=False, source=TARGET_A, linear=True),
              item(2, SPRITE, 30, 10, 24, 12, exact=False, source=TARGET_B, u_span=PAST_FAR, x_edge=HIGH_EDGE)]
    yield "render_targets_drawn_across_their_edges", (
        header(2, 13) + passes((1, True, 1, 0), (2, True, 1, 0), (0, True, 0, 0)) + items(*across) +
        changes((MOVE, 0, 4, 2), (VANISH, 0, 0, 0), (TURN, 1, 6, 0), (PLACE, 2, *place(BEYOND_NEAR, WHOLE,
                                                                                          LOW_EDGE)),
                (SCALE, 3, 4, 0), (VANISH, 4, 0, 0), (PLACE, 6, *place(PAST_BOTH, PAST_FAR, FREE, LOW_EDGE)),
                (FRACTION, 0, 1, 0), (MOVE, 5, 1, 3)))
    # Up to a whole input: a world of five passes and 24 items, and a change
    # for each of its 24 frames, so that inputs may grow as long.
    generator = random.Random(7)
    for n in range(6):
        yield f"random_{n}", bytes(generator.randrange(256) for _ in range(60 + 78 * n))


def main():
    folder = fresh("damaged_frames")
    for name, data in seeds():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
