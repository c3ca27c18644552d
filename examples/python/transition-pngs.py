#!/usr/bin/python3
"""Writes a transition between two photos as PNG files, one a frame.

    transition-pngs.py FROM TO OUT_DIR [--effect NAME] [--rate PERCENT]

The second photo is fitted to the first's size. Frames go to OUT_DIR/frame-000.png, ...
"""
import argparse
import os

from PIL import Image

import ombrix


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("first")
    parser.add_argument("second")
    parser.add_argument("out_dir")
    parser.add_argument("--effect", default="WipeLeftRoll", choices=ombrix.effects())
    parser.add_argument("--rate", type=int, default=5, help="percent a frame, 1..100")
    args = parser.parse_args()

    first = Image.open(args.first).convert("RGB")
    second = Image.open(args.second).convert("RGB")
    if second.size != first.size:
        second = second.resize(first.size, Image.LANCZOS)
    transition = ombrix.Transition(args.effect, first.width, first.height, rate=args.rate)
    os.makedirs(args.out_dir, exist_ok=True)
    for k in range(transition.frame_count):
        frame = transition.render_frame(k, first, second)  # (height, width, 4) RGBA
        Image.fromarray(frame).save(os.path.join(args.out_dir, f"frame-{k:03d}.png"))
    print(f"{transition.frame_count} frames of {args.effect} in {args.out_dir}")


if __name__ == "__main__":
    main()
