"""The battle's placeholder pictures: unit figures, the mode fields and the
effects, drawn in flat colours (so the packs stay small) at the sizes the
battle views place them. Each maker answers pictures by frame name; `pack`
lays them on one texture, frames of equal pixels sharing one rectangle."""

import functools
import math

# Source pixels of one frame by unit family (I infantry, L light vehicles,
# T tanks, A guns, F fortifications). A unit view draws a frame at its pixel
# size in view units, centred on the unit, and takes half the registry's
# muzzle sweep from the centre: the figures' guns end where those sweeps do.
FRAME_SIZES = {"I": (48, 64), "L": (96, 64), "T": (160, 96), "A": (168, 96), "F": (96, 72)}
# Half the registry's muzzle sweeps of attack directions 1..7 (down-left to up-left).
INFANTRY_MUZZLES = [(-4, 2), (-11, 0), (-18, -4), (-21, -9), (-23, -16), (-19, -19), (-13, -24)]
TANK_MUZZLES = [(-28, 32), (-53, 21), (-71, 6), (-76, -13), (-71, -32), (-53, -48), (-30, -59)]
GUN_MUZZLES = [(-43, 11), (-64, 0), (-79, -15), (-80, -33), (-72, -47), (-56, -60), (-31, -67)]

# The sides' nations by unit kind, each in its own uniform colour; a kind not
# listed wears the neutral one.
NATIONS = {
    "germany": ((112, 118, 124, 255), """armored_troops stg_44_soldiers anti_tank_rifleman panzerfaust bmw_r75
        panther panzer_iv puma tiger maus e_100 lefh_18 bison_ii marder_i pak_40 sturmtiger_1000 ferdinand"""),
    "ussr": ((86, 124, 58, 255), """soldiers_maxim_m1910 soldiers_dp28 snipers soldiers_ppsh ussr_infantry
        ptrd_soldiers js_2 kv_1 t_34 bt_5 t_26 t_100 m_30 zis_3 katyusha su_85 su_76 su_152 b_4 hq_sniper
        hq_machinegun"""),
    "usa": ((158, 146, 82, 255), """marine_troops shotgun_squad paratroopers springfield_m1903a4 wyllis
        m4_sherman m3_lee m10 m26 m24 m103 m_12_gun_motor_carriage m4_calliope m40 m7_priest t8_gun t95"""),
    "united_kingdom": ((168, 122, 78, 255), """commandos elite_snipers lewis_soldiers centurion comet_i
        cromwell_iii mk_iii_valentine mk_iv_churchill fv_215 sexton_25pdr_sp mk_1_bishop qf_25 bl_8_howitzer
        fv_217"""),
}
NEUTRAL = (96, 116, 140, 255)
DARK = (28, 28, 26, 255)
SKIN = (226, 184, 140, 255)
FLASH = (255, 236, 120, 255)
CLEAR = (0, 0, 0, 0)


def shade(rgba, amount):
    return tuple(max(0, min(255, c + amount)) for c in rgba[:3]) + (rgba[3],)


def nation_colour(name):
    for colour, names in NATIONS.values():
        if name in names.split():
            return colour
    return NEUTRAL


class Picture:
    """RGBA rows drawn with spans, so flat shapes stay quick to draw."""

    def __init__(self, width, height, fill=CLEAR):
        self.width, self.height = width, height
        self.rows = [bytearray(bytes(fill) * width) for _ in range(height)]

    def span(self, y, x0, x1, rgba):
        y, x0, x1 = int(y), max(0, int(x0)), min(self.width, int(x1))
        if 0 <= y < self.height and x0 < x1:
            self.rows[y][4 * x0:4 * x1] = bytes(rgba) * (x1 - x0)

    def rect(self, x0, y0, x1, y1, rgba):
        for y in range(int(y0), int(y1)):
            self.span(y, x0, x1, rgba)

    def ellipse(self, cx, cy, rx, ry, rgba):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            d = (y + 0.5 - cy) / ry if ry else 0
            if abs(d) <= 1:
                half = rx * math.sqrt(1 - d * d)
                self.span(y, cx - half, cx + half, rgba)

    def line(self, x0, y0, x1, y1, thickness, rgba):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.rect(x - thickness / 2, y - thickness / 2, x + thickness / 2 + 1, y + thickness / 2 + 1, rgba)

    def ring(self, cx, cy, r, width, rgba):
        for y in range(int(cy - r), int(cy + r) + 1):
            dy = y + 0.5 - cy
            if abs(dy) > r:
                continue
            outer = math.sqrt(r * r - dy * dy)
            inner = math.sqrt(max(0.0, (r - width) ** 2 - dy * dy)) if abs(dy) < r - width else 0
            self.span(y, cx - outer, cx - inner, rgba)
            self.span(y, cx + inner, cx + outer, rgba)

    def key(self):
        return (self.width, self.height, b"".join(self.rows))


def pack(pictures, width, edge=0):
    """Shelf-packs {name: Picture} onto a texture `width` wide: answers the
    frames {name: (x, y, w, h)}, the (power-of-two) height and the rows.
    Pictures of equal pixels share one rectangle. With `edge`, each picture's
    outer pixels repeat that many times round it, so that pieces drawn side by
    side at a scale sample their own edge there, not their neighbour's."""
    placed, frames = {}, {}
    x = y = shelf = 0
    ordered = sorted(pictures.items(), key=lambda item: (-item[1].height, item[0]))
    for name, picture in ordered:
        key = picture.key()
        if key not in placed:
            if x + picture.width + 2 * edge > width:
                x, y, shelf = 0, y + shelf, 0
            placed[key] = (x + edge, y + edge, picture)
            x += picture.width + 2 * edge
            shelf = max(shelf, picture.height + 2 * edge)
        px, py, _ = placed[key]
        frames[name] = (px, py, picture.width, picture.height)
    height = 1
    while height < y + shelf:
        height *= 2
    rows = [bytearray(4 * width) for _ in range(height)]
    for px, py, picture in placed.values():
        for dy in range(-edge, picture.height + edge):
            row = picture.rows[min(max(dy, 0), picture.height - 1)]
            extended = row[:4] * edge + row + row[-4:] * edge
            rows[py + dy][4 * (px - edge):4 * (px + picture.width + edge)] = extended
    return frames, height, [bytes(row) for row in rows]


# Unit figures. Every one faces left (the views mirror it to face right) and
# stands on its frame's bottom edge.

@functools.lru_cache(maxsize=None)
def soldier(colour, step, direction, firing):
    """A soldier: `step` moves the legs, `direction` 0..6 aims the rifle
    (None: carried), a firing frame flashes at the muzzle."""
    w, h = FRAME_SIZES["I"]
    p = Picture(w, h)
    cx = w // 2
    stride = (0, 4, 0, -4)[step % 4]
    dark = shade(colour, -45)
    p.rect(cx - 6 + stride, 46, cx - 1 + stride, h - 2, dark)
    p.rect(cx + 1 - stride, 46, cx + 6 - stride, h - 2, dark)
    p.rect(cx - 6 + stride, h - 3, cx + stride, h, DARK)
    p.rect(cx + 1 - stride, h - 3, cx + 7 - stride, h, DARK)
    p.ellipse(cx, 36, 9, 13, colour)
    p.ellipse(cx, 16, 6, 7, SKIN)
    p.ellipse(cx, 12, 8, 5, dark)
    if direction is None:
        p.line(cx + 6, 44, cx - 10, 20, 2, DARK)
    else:
        mx, my = INFANTRY_MUZZLES[direction]
        p.line(cx + 2, 30, cx + mx, h // 2 + my, 2, DARK)
        if firing:
            p.ellipse(cx + mx - 3, h // 2 + my, 5, 4, FLASH)
    return p


def fallen_soldier(colour, stage):
    """A soldier falling: kneeling, then lying, then lying greyed."""
    w, h = FRAME_SIZES["I"]
    p = Picture(w, h)
    dark = shade(colour, -45)
    if stage == 0:
        p.rect(14, 50, 34, h - 2, dark)
        p.ellipse(24, 42, 10, 10, colour)
        p.ellipse(24, 28, 6, 7, SKIN)
    else:
        body = shade(colour, -25 * stage)
        p.rect(4, h - 12, 38, h - 3, body)
        p.ellipse(40, h - 8, 6, 5, SKIN)
        p.line(6, h - 2, 30, h - 14, 2, DARK)
    return p


def vehicle_body(family, colour, step):
    """Tracks, hull and turret of a tank, a hull on wheels, or a gun's shield on
    its carriage; `step` turns the wheels. Answers the picture and the
    barrel's root."""
    w, h = FRAME_SIZES[family]
    p = Picture(w, h)
    dark, light = shade(colour, -50), shade(colour, 25)
    if family == "T":
        p.rect(14, h - 26, w - 10, h - 4, DARK)
        for i in range(7):
            p.ellipse(24 + i * 20 + (step % 2) * 4, h - 15, 7, 7, shade(DARK, 40))
        p.rect(10, h - 46, w - 6, h - 24, colour)
        p.rect(16, h - 50, w - 14, h - 46, light)
        p.ellipse(88, h - 58, 30, 16, dark)
        p.ellipse(88, h - 62, 26, 12, colour)
        return p, (80, h - 60)
    if family == "L":
        p.rect(8, h - 34, w - 8, h - 14, colour)
        p.rect(20, h - 44, 60, h - 34, light)
        for x in (24, w - 24):
            p.ellipse(x, h - 12, 11, 11, DARK)
            p.ellipse(x, h - 12, 4 + step % 2, 4, shade(DARK, 60))
        p.ellipse(52, h - 52, 6, 7, SKIN)
        return p, (30, h - 40)
    p.line(w - 10, h - 4, 96, h - 30, 5, dark)
    p.ellipse(96, h - 16, 15, 15, DARK)
    p.ellipse(96, h - 16, 5 + step % 2, 5, shade(DARK, 60))
    p.rect(84, h - 58, 104, h - 26, colour)
    p.rect(80, h - 62, 108, h - 56, light)
    return p, (88, h - 44)


@functools.lru_cache(maxsize=None)
def vehicle(family, colour, step, direction, firing):
    p, (rx, ry) = vehicle_body(family, colour, step)
    muzzles = TANK_MUZZLES if family == "T" else GUN_MUZZLES if family == "A" else INFANTRY_MUZZLES
    mx, my = muzzles[direction if direction is not None else 3]
    tip = (p.width // 2 + mx, p.height // 2 + my)
    if family == "L":
        tip = (p.width // 2 + mx - 20, p.height // 2 + my)
    p.line(rx, ry, tip[0], tip[1], 5 if family != "L" else 2, DARK)
    if firing:
        p.ellipse(tip[0] - 6, tip[1], 12, 9, FLASH)
    return p


def wreck(family, colour, stage):
    """A burnt-out vehicle, darker with each stage."""
    p, (rx, ry) = vehicle_body(family, shade(colour, -70 - 20 * stage), 0)
    p.line(rx, ry, rx - 50, ry + 18, 5, DARK)
    return p


def fortification(name, colour):
    w, h = FRAME_SIZES["F"]
    p = Picture(w, h)
    if name == "barricade":
        sand = (176, 156, 110, 255)
        for row, y in enumerate((h - 14, h - 28, h - 42)):
            for x in range(4 + 10 * (row % 2), w - 16, 22):
                p.ellipse(x + 11, y + 7, 11, 7, shade(sand, -12 * row))
        return p
    p.rect(4, h - 48, w - 4, h, shade((150, 146, 130, 255), -10))
    p.rect(0, h - 56, w, h - 46, (120, 116, 104, 255))
    p.rect(20, h - 36, w - 20, h - 28, DARK)
    p.ellipse(w // 2, h - 60, 18, 8, colour)
    if name == "hq_machinegun":
        p.line(w // 2, h - 32, 8, h - 34, 4, DARK)
    return p


def unit_pictures(name, family, frame_names):
    """{frame name: Picture} of a unit kind's frames, named
    "<name>_<animation>_<number>" by the animations the views play."""
    colour = nation_colour(name)
    pictures = {}
    for frame in frame_names:
        part, number = frame[len(name) + 1:].rsplit("_", 1)
        kind, variant = part.rsplit("_", 1)
        index, variant = int(number), int(variant)
        if family == "F":
            pictures[frame] = fortification(name, colour)
        elif kind == "death":
            stage = min(index, 2)
            pictures[frame] = fallen_soldier(colour, stage) if family == "I" else wreck(family, colour, stage)
        else:
            direction = variant - 1 if kind == "attack" else None
            firing = kind == "attack" and index == 0
            if family == "I":
                pictures[frame] = soldier(colour, index % 4, direction, firing)
            else:
                pictures[frame] = vehicle(family, colour, index % 2, direction, firing)
    return pictures


# The KRU field: pieces as tall as the screen (in view units), centred on the
# view's origin, the top strip's sky above the field and the bottom strip's
# ground under it. The field spans view y -178..202; its road runs along it.
FIELD_PIECE_WIDTH, FIELD_PIECE_HEIGHT = 768, 1120
FIELD_TOP = -190
ROAD = (-60, 90)
# The haze over the far ground, fading out this far below the horizon.
HAZE, HAZE_DEPTH = (200, 210, 220, 70), 96


def field_piece(top, sky, ground):
    """One piece of the sky strip (`top`) or the ground strip."""
    width = FIELD_PIECE_WIDTH
    p = Picture(width, FIELD_PIECE_HEIGHT)
    horizon = FIELD_PIECE_HEIGHT // 2 + FIELD_TOP
    if top:
        p.rect(0, 0, width, horizon, sky)
        p.rect(0, horizon - 160, width, horizon - 100, shade(sky, 18))
        for i, x in enumerate(range(16, width, 170)):
            roof = horizon - 40 - 30 * (i % 3)
            p.rect(x, roof, x + 80, horizon, shade(ground, -55))
            p.rect(x + 10, roof - 16, x + 34, roof, shade(ground, -70))
        return p
    p.rect(0, horizon, width, FIELD_PIECE_HEIGHT, ground)
    mid = FIELD_PIECE_HEIGHT // 2
    p.rect(0, mid + ROAD[0], width, mid + ROAD[1], (150, 132, 100, 255))
    p.rect(0, mid + ROAD[0], width, mid + ROAD[0] + 6, shade(ground, -30))
    p.rect(0, mid + ROAD[1] - 6, width, mid + ROAD[1], shade(ground, -30))
    for i, x in enumerate(range(40, width, 128)):
        p.ellipse(x, horizon + 30 + (i * 53) % 80, 22, 10, shade(ground, -25))
        p.ellipse(x + 30, mid + ROAD[1] + 40 + (i * 71) % 220, 30, 12, shade(ground, -25))
    return p


def kru_field_pictures(sky, ground):
    """{name: Picture}: variant 1 of three pieces, variant 2 of two, all
    alike so the atlas holds one sky and one ground; even two are wider than
    the widest screen. Both variants share one mask."""
    top, bottom = field_piece(True, sky, ground), field_piece(False, sky, ground)
    pictures = {}
    for variant, pieces in ((1, 3), (2, 2)):
        for piece in range(1, pieces + 1):
            pictures["battle_bkg_top_%d_%d" % (variant, piece)] = top
            pictures["battle_bkg_bottom_%d_%d" % (variant, piece)] = bottom
        pictures["battle_bkg_bottom_%d_mask_1" % variant] = ground_mask()
    return pictures


def ground_mask():
    """The mask over the ground: centred on the field like the ground's
    pieces and as wide as two of them, it hazes the far ground below the
    horizon and is clear from there down, so the road shows through."""
    horizon = -FIELD_TOP
    p = Picture(2 * FIELD_PIECE_WIDTH, 2 * horizon)
    steps = 8
    for step in range(steps):
        band = HAZE_DEPTH // steps
        p.rect(0, step * band, p.width, (step + 1) * band, HAZE[:3] + (HAZE[3] * (steps - step) // steps,))
    return p


# The trench assault's map, drawn at 2.3 times its pixels: ground with three
# lanes of trenches between the headquarters.
def qor_pictures():
    ground, trench = (132, 120, 78, 255), (76, 60, 40, 255)
    pictures = {}
    m = Picture(640, 480, ground)
    for y in range(0, 480, 40):
        m.rect(0, y, 640, y + 6, shade(ground, -10))
    for lane_y in (170, 240, 310):
        m.rect(0, lane_y - 6, 640, lane_y + 6, shade(ground, 18))
    for x in range(160, 500, 90):
        m.rect(x, 140, x + 10, 340, trench)
        for y in range(140, 340, 24):
            m.rect(x - 4, y, x + 14, y + 4, shade(trench, -20))
    pictures["map"] = m
    front = Picture(8, 32)
    front.rect(2, 0, 6, 32, (230, 60, 40, 220))
    pictures["front"] = front
    for side, colour in (("hq_left", (70, 90, 160, 255)), ("hq_right", (160, 70, 70, 255))):
        hq = Picture(80, 64)
        hq.rect(6, 24, 74, 64, shade(colour, -20))
        hq.rect(0, 16, 80, 26, colour)
        hq.rect(30, 0, 34, 16, DARK)
        hq.rect(34, 2, 50, 10, colour)
        hq.rect(32, 40, 48, 64, DARK)
        pictures[side] = hq
        for part in range(1, 4):
            piece = Picture(24, 16)
            piece.rect(0, 4, 24, 16, shade(colour, -15 * part))
            piece.rect(4, 0, 20, 4, shade(colour, 20))
            pictures["%s_part%d" % (side, part)] = piece
    return pictures


# Effects by the look of their animation's name: (look, frame size).
EFFECT_LOOKS = [("mazzle", "flash", 32), ("tracer", "tracer", 24), ("rocket", "tracer", 24),
                ("bomb", "shell", 16), ("projectile", "shell", 16), ("shell", "shell", 16),
                ("explosion_wave", "ring", 96), ("wave", "ring", 96), ("circle", "ring", 96),
                ("explosion", "blast", 64), ("bullet", "spark", 16), ("spark", "spark", 8),
                ("smoke", "cloud", 48), ("dust", "cloud", 48), ("fog", "cloud", 64), ("zarin", "cloud", 64),
                ("fire", "flame", 40), ("flame", "flame", 40), ("burning", "flame", 40),
                ("decal", "decal", 48), ("flag", "flag", 32), ("bomber", "plane", 96), ("mine", "mine", 20)]
EFFECT_COLOURS = {"flash": FLASH, "tracer": (255, 220, 90, 255), "shell": (60, 60, 60, 255),
                  "ring": (255, 250, 220, 200), "blast": (255, 150, 40, 255), "spark": (255, 240, 170, 255),
                  "cloud": (150, 150, 150, 170), "flame": (255, 120, 30, 255), "decal": (40, 32, 24, 160),
                  "flag": (200, 40, 40, 255), "plane": (90, 96, 90, 255), "mine": (70, 76, 60, 255),
                  "glow": (130, 220, 255, 200)}


def effect_picture(animation, frame, count, tint):
    """Frame `frame` of `count` of an effect: a look by the animation's name
    (a glow of `tint` for the abilities' marks), growing or fading along the
    set."""
    look, size = next(((look, size) for word, look, size in EFFECT_LOOKS if word in animation), ("glow", 48))
    colour = EFFECT_COLOURS[look] if look != "glow" else tint
    t = (frame + 1) / max(count, 1)
    p = Picture(size, size)
    c = size / 2
    if look == "tracer":
        p.rect(0, c - 2, size, c + 2, colour)
        p.rect(size - 8, c - 3, size, c + 3, FLASH)
    elif look == "shell":
        p.ellipse(c, c, c - 2, c - 4, colour)
    elif look == "ring":
        p.ring(c, c, max(4, (c - 1) * t), 4, colour)
    elif look == "blast":
        p.ellipse(c, c, (c - 1) * (0.4 + 0.6 * t), (c - 1) * (0.4 + 0.6 * t), shade(colour, -int(90 * t)))
        p.ellipse(c, c, (c - 1) * 0.5 * (1 - t / 2), (c - 1) * 0.5 * (1 - t / 2), FLASH)
    elif look == "flame":
        for i, x in enumerate(range(4, size - 4, 8)):
            top = 4 + ((i + frame) % 3) * 6
            p.rect(x, top, x + 8, size, colour if i % 2 else FLASH)
    elif look == "flag":
        p.rect(2, 0, 5, size, DARK)
        p.rect(5, 2 + frame % 2, size - 2, size // 2, colour)
    elif look == "plane":
        p.rect(4, c - 5, size - 4, c + 5, colour)
        p.rect(c - 8, 4, c + 8, size - 4, colour)
    else:
        radius = (c - 1) * (0.6 + 0.4 * t) if look in ("cloud", "spark") else c - 1
        p.ellipse(c, c, radius, radius, colour)
        if look == "mine":
            p.rect(c - 2, 0, c + 2, c, (220, 40, 30, 255))
    return p
