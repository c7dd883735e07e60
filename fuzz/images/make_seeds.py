#!/usr/bin/python3
"""Copies the seeds of the image fuzz targets into fuzz/corpus/<name>/: the
small images of the bundle data and of the texture fixtures, hostile headers
included.

Run from anywhere: /usr/bin/python3 fuzz/images/make_seeds.py
"""
import pathlib
import shutil

ROOT = pathlib.Path(__file__).resolve().parents[2]
TEXTURES = ROOT / "tests/fixtures/textures"

SEEDS = {
    "png": [
        ROOT / "data/textures/ui/icons/tap_fx.png",
        TEXTURES / "palette_trns.png",
        TEXTURES / "rgb16.png",
        TEXTURES / "grey_alpha.png",
        TEXTURES / "pngtest.png",
        TEXTURES / "hostile/text_inflating_1mb.png",
        TEXTURES / "hostile/4096_interlaced_one_row.png",
    ],
    "pvr": [
        TEXTURES / "v3_pvrtc4_4x4.pvrtc",
        TEXTURES / "v3_4444_1x1.4444",
        TEXTURES / "v2_pvrtc2_32x32.pvrtc",
        TEXTURES / "v3_pvrtc4_128x64.pvrtc",
        TEXTURES / "hostile/width_0.4444",
    ],
    "webp": [
        TEXTURES / "lossy_alpha.webp",
        TEXTURES / "lossy_opaque.webp",
        TEXTURES / "lossless_alpha.webp",
        TEXTURES / "lossless_opaque.webp",
        TEXTURES / "hostile/4096_partition_only.webp",
    ],
}

if __name__ == "__main__":
    for target, sources in SEEDS.items():
        folder = ROOT / "fuzz/corpus" / target
        folder.mkdir(parents=True, exist_ok=True)
        for source in sources:
            shutil.copyfile(source, folder / source.name)
