"""Animated transitions between two pictures, over libombrix.

    import ombrix
    t = ombrix.Transition("WipeLeftRoll", width, height, rate=5)
    for k in range(t.frame_count):
        frame = t.render_frame(k, before, after)   # a new (height, width, 4) RGBA array

Pictures are numpy arrays of uint8, (height, width, 4) RGBA or (height, width, 3) RGB, or
Pillow images. Errors are ombrix.Error (a ValueError) with the library's own text.
"""

import numpy as _np

from . import _ombrix
from ._ombrix import Error, Player, ease, effects

__all__ = ["Error", "Player", "Transition", "ease", "effects"]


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

    def render_frame(self, frame, from_, to):
        """Frame 0..frame_count-1 as a new (height, width, 4) RGBA array: 0 is from_, the last
        is to."""
        return super().render_frame(frame, _pixels(from_, "from_"), _pixels(to, "to"))

    def render(self, progress, from_, to):
        """The frame at a progress in [0, 1] as a new (height, width, 4) RGBA array."""
        return super().render(progress, _pixels(from_, "from_"), _pixels(to, "to"))
