"""Helpers of the toolkit examples' tests, run with the installed Python module:

    frames.py pictures ASSETS_DIR OUT_DIR     two pictures of one size, as BMP, PNG and PPM,
                                              and the second with alpha (to-alpha.png)
    frames.py render FROM TO EFFECT RATE OUT_DIR
                                              every frame of the Python module's, as PNG
    frames.py expect FROM TO EFFECT EASING FRACTION OUT.ppm
                                              the library's frame at a time fraction
    frames.py same A.ppm B.ppm                exit 0 when both hold the same pixels
    frames.py same-frames DIR_A DIR_B         the same for every frame-NNN file of two folders,
                                              both of as many frames
"""
import os
import sys

import numpy as np
from PIL import Image

import ombrix


def pictures(assets, out):
    # The skyline cut to the earth's size, so that both are of one size.
    first = Image.open(f"{assets}/earth.bmp").convert("RGB")
    second = Image.open(f"{assets}/skyline.bmp").convert("RGB").crop((0, 0) + first.size)
    for name, picture in (("from", first), ("to", second)):
        for ext in ("bmp", "png", "ppm"):
            picture.save(f"{out}/{name}.{ext}")
    # Opaque at the left, clear at the right.
    alpha = np.tile(np.linspace(255, 0, first.width).astype(np.uint8), (first.height, 1))
    Image.fromarray(np.dstack([np.asarray(second), alpha])).save(f"{out}/to-alpha.png")


def render(first, second, effect, rate, out):
    a, b = Image.open(first), Image.open(second)
    t = ombrix.Transition(effect, a.width, a.height, rate=int(rate))
    for k in range(t.frame_count):
        Image.fromarray(t.render_frame(k, a, b)[..., :3]).save(f"{out}/frame-{k:03d}.png")


def expect(first, second, effect, easing, fraction, out):
    a, b = Image.open(first), Image.open(second)
    t = ombrix.Transition(effect, a.width, a.height, rate=5)
    frame = t.render(ombrix.ease(easing, float(fraction)), a, b)
    Image.fromarray(frame[..., :3]).save(out)


def difference(first, second):
    """What differs between two pictures, or None."""
    a = np.asarray(Image.open(first).convert("RGB"))
    b = np.asarray(Image.open(second).convert("RGB"))
    if a.shape != b.shape:
        return f"{first} is {a.shape[1]}x{a.shape[0]}, {second} {b.shape[1]}x{b.shape[0]}"
    differ = np.argwhere((a != b).any(axis=2))
    if len(differ):
        y, x = differ[0]
        return f"{len(differ)} pixels differ, the first at ({x}, {y}): {a[y, x]} and {b[y, x]}"
    return None


def same(first, second):
    said = difference(first, second)
    if said:
        sys.exit(said)


def same_frames(first_dir, second_dir):
    frames = [sorted(f for f in os.listdir(d) if f.startswith("frame-")) for d in (first_dir, second_dir)]
    if len(frames[0]) != len(frames[1]):
        sys.exit(f"{len(frames[0])} frames in {first_dir}, {len(frames[1])} in {second_dir}")
    for k, (a, b) in enumerate(zip(*frames)):
        said = difference(os.path.join(first_dir, a), os.path.join(second_dir, b))
        if said:
            sys.exit(f"frame {k}: {said}")


if __name__ == "__main__":
    {"pictures": pictures, "expect": expect, "render": render, "same": same,
     "same-frames": same_frames}[sys.argv[1]](*sys.argv[2:])
