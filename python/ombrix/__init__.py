"""Animated transitions between two pictures, over libombrix.

    import ombrix
    t = ombrix.Transition("WipeLeftRoll", width, height, rate=5)
    for k in range(t.frame_count):
        frame = t.render_frame(k, before, after)   # a new (height, width, 4) RGBA array

Pictures are numpy arrays of uint8, (height, width, 4) RGBA or (height, width, 3) RGB, or
Pillow images. Errors are ombrix.Error (a ValueError) with the library's own text.

A transition of your own is a function of progress that returns each frame's mask, a numpy
array of (height, width), 0 where the frame shows from_ and 1 where it shows to:

    x = np.arange(width) / width
    t = ombrix.Transition.custom(width, height, lambda p: np.broadcast_to(x < p, (height, width)))

ombrix.reduced_motion() says whether the desktop asks programs to reduce motion.
"""

import numpy as _np

from . import _ombrix
from ._ombrix import (Error, MotionWatcher, Player, ease, effects, reduced_motion,
                      reduced_motion_description)

__all__ = ["Error", "MotionWatcher", "Player", "Transition", "ease", "effects", "reduced_motion",
           "reduced_motion_description"]


def _pixels(picture, name):
    """A picture as the C-contiguous uint8 array the module reads."""
    if hasattr(picture, "mode") and hasattr(picture, "getbands"):  # a Pillow image
        alpha = "A" in picture.getbands() or "transparency" in picture.info
        picture = _np.asarray(picture.convert("RGBA" if alpha else "RGB"))
    elif not isinstance(picture, _np.ndarray):
        raise Error(f"{name} must be a numpy array or a Pillow image")
    return _np.ascontiguousarray(picture)


class Transition(_ombrix.Transition):
    """A transition of an effect over pictures of width x height; rate is the percent of the
    picture a frame advances (1..100), as the component's EffectRate."""

    @classmethod
    def custom(cls, width, height, mask_fn, rate=5):
        """A transition of your own over pictures of width x height: mask_fn(progress) returns
        the frame's mask at a progress between 0 and 1, a numpy array of shape (height, width)
        of floats (0 from_ to 1 to), uint8 (0 to 255) or bools, computed with numpy: it is
        called once a frame (not at progress 0 and 1, which are the pictures themselves), with
        the interpreter's lock held for the call alone. What it raises, or an array of another
        shape or kind, is raised by the render. It must not render this transition itself."""
        return cls(width, height, mask_fn=mask_fn, rate=rate)

    def render_frame(self, frame, from_, to):
        """Frame 0..frame_count-1 as a new (height, width, 4) RGBA array: 0 is from_, the last
        is to."""
        return super().render_frame(frame, _pixels(from_, "from_"), _pixels(to, "to"))

    def render(self, progress, from_, to):
        """The frame at a progress in [0, 1] as a new (height, width, 4) RGBA array."""
        return super().render(progress, _pixels(from_, "from_"), _pixels(to, "to"))
