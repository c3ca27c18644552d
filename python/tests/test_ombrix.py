"""The Python module over the C interface: pictures in and out, the player, easing, errors,
threads, transitions of the caller's own and the reduced-motion preference. Run with Debian's
Python: PYTHONPATH=<build>/python /usr/bin/python3 -m unittest."""

import math
import os
import tempfile
import threading
import time
import unittest
from unittest import mock

import numpy as np
from PIL import Image

import ombrix


def picture(height, width, seed):
    """An RGBA picture with a different value in every channel of every pixel."""
    rng = np.random.default_rng(seed)
    return rng.integers(0, 256, size=(height, width, 4), dtype=np.uint8)


class Effects(unittest.TestCase):
    def test_names_start_with_the_components_effects_then_the_mixing_ones(self):
        names = ombrix.effects()
        self.assertEqual(len(names), 43)
        self.assertEqual(names[4], "ViewExplode")
        self.assertEqual(names[20], "VertCurtainRoll")
        self.assertEqual(names[21], "Crossfade")
        self.assertEqual(names[42], "SoftWipeDown")


class Frames(unittest.TestCase):
    def setUp(self):
        self.a = picture(31, 47, 1)
        self.b = picture(31, 47, 2)
        self.a[..., 3] = 255
        self.b[..., 3] = 255

    def test_first_frame_is_from_and_last_is_to_for_each_family(self):
        for effect in ("ViewExplode", "WipeLeftRoll", "HideImplode", "SideCurtainRoll"):
            with self.subTest(effect=effect):
                t = ombrix.Transition(effect, 47, 31, rate=10)
                np.testing.assert_array_equal(t.render_frame(0, self.a, self.b), self.a)
                np.testing.assert_array_equal(t.render_frame(t.frame_count - 1, self.a, self.b),
                                              self.b)
                np.testing.assert_array_equal(t.render(0.0, self.a, self.b), self.a)
                np.testing.assert_array_equal(t.render(1.0, self.a, self.b), self.b)

    def test_frames_between_mix_both_pictures(self):
        t = ombrix.Transition("WipeLeftRoll", 47, 31)
        frame = t.render(0.5, self.a, self.b)
        self.assertTrue((frame == self.a).all(axis=2).any())
        self.assertTrue((frame == self.b).all(axis=2).any())

    def test_frame_count_follows_the_rate(self):
        self.assertEqual(ombrix.Transition("ViewExplode", 47, 31).frame_count, 22)
        fast = ombrix.Transition("ViewExplode", 47, 31, rate=100).frame_count
        self.assertTrue(2 <= fast < 22, fast)

    def test_rgb_pillow_and_rgba_arrays_give_the_same_frame(self):
        t = ombrix.Transition("WipeUpSlide", 47, 31)
        rgba = t.render(0.3, self.a, self.b)
        rgb = t.render(0.3, self.a[..., :3], np.ascontiguousarray(self.b[..., :3]))
        pil = t.render(0.3, Image.fromarray(self.a), Image.fromarray(self.b[..., :3]))
        np.testing.assert_array_equal(rgba, rgb)
        np.testing.assert_array_equal(rgba, pil)

    def test_pillow_modes_are_read_as_their_colours(self):
        t = ombrix.Transition("WipeUpSlide", 47, 31)
        rgb = Image.fromarray(self.a[..., :3])
        for mode in ("L", "P", "CMYK", "RGBA"):
            with self.subTest(mode=mode):
                picture = rgb.convert(mode)
                expected = np.asarray(picture.convert("RGBA"))
                np.testing.assert_array_equal(t.render(0.0, picture, self.b), expected)

    def test_each_call_returns_a_new_array_and_leaves_the_inputs(self):
        t = ombrix.Transition("ViewZoomIn", 47, 31)
        a, b = self.a.copy(), self.b.copy()
        first = t.render(0.4, a, b)
        second = t.render(0.4, a, b)
        self.assertEqual((first.shape, first.dtype), ((31, 47, 4), np.uint8))
        self.assertFalse(np.shares_memory(first, second))
        np.testing.assert_array_equal(first, second)
        np.testing.assert_array_equal(a, self.a)
        np.testing.assert_array_equal(b, self.b)

    def test_a_strided_view_is_read_as_its_pixels(self):
        t = ombrix.Transition("WipeDownRoll", 47, 31)
        wide = np.zeros((31, 94, 4), np.uint8)
        wide[:, ::2] = self.a
        np.testing.assert_array_equal(t.render(0.6, wide[:, ::2], self.b),
                                      t.render(0.6, self.a, self.b))


class Errors(unittest.TestCase):
    def setUp(self):
        self.t = ombrix.Transition("ViewExplode", 8, 6)
        self.a = picture(6, 8, 3)

    def test_bad_transitions_are_refused_with_the_librarys_text(self):
        cases = [(("NoSuchEffect", 8, 6, 5), "NoSuchEffect"),
                 (("ViewExplode", 0, 6, 5), ""),
                 (("ViewExplode", 8, -1, 5), ""),
                 (("ViewExplode", 1 << 20, 1 << 20, 5), ""),
                 (("ViewExplode", 8, 6, 0), ""),
                 (("ViewExplode", 8, 6, 101), "")]
        for args, named in cases:
            with self.subTest(args=args):
                with self.assertRaises(ombrix.Error) as raised:
                    ombrix.Transition(*args)
                self.assertIsInstance(raised.exception, ValueError)
                self.assertTrue(str(raised.exception))
                self.assertIn(named, str(raised.exception))

    def test_bad_frames_and_pictures_are_refused(self):
        a = self.a
        cases = {
            "progress above 1": lambda: self.t.render(1.5, a, a),
            "negative progress": lambda: self.t.render(-0.1, a, a),
            "NaN progress": lambda: self.t.render(math.nan, a, a),
            "frame past the last": lambda: self.t.render_frame(self.t.frame_count, a, a),
            "negative frame": lambda: self.t.render_frame(-1, a, a),
            "picture of another size": lambda: self.t.render(0.5, picture(6, 9, 1), a),
            "floats": lambda: self.t.render(0.5, a.astype(np.float32), a),
            "two dimensions": lambda: self.t.render(0.5, a[..., 0], a),
            "two channels": lambda: self.t.render(0.5, a[..., :2], a),
            "not a picture": lambda: self.t.render(0.5, "earth.bmp", a),
        }
        for name, call in cases.items():
            with self.subTest(name):
                with self.assertRaises(ombrix.Error) as raised:
                    call()
                self.assertTrue(str(raised.exception))

    def test_the_size_error_names_both_sizes(self):
        with self.assertRaises(ombrix.Error) as raised:
            self.t.render(0.5, picture(5, 9, 1), self.a)
        self.assertIn("9x5", str(raised.exception))
        self.assertIn("8x6", str(raised.exception))


class PlayerAndEasing(unittest.TestCase):
    def test_css_easing_values(self):
        for easing, t, value in [("linear", 0.3, 0.3), ("ease", 0.25, 0.4085),
                                 ("ease-in", 0.5, 0.3153), ("ease-out", 0.5, 0.6847),
                                 ("ease-in-out", 0.5, 0.5), ("steps(4)", 0.3, 0.25),
                                 ("cubic-bezier(0, 0, 1, 1)", 0.7, 0.7)]:
            with self.subTest(easing=easing, t=t):
                self.assertAlmostEqual(ombrix.ease(easing, t), value, places=3)

    def test_unknown_easing_is_refused(self):
        with self.assertRaises(ombrix.Error):
            ombrix.ease("bounce", 0.5)
        with self.assertRaises(ombrix.Error):
            ombrix.Player(1000, "bounce")

    def test_player_runs_on_the_callers_clock(self):
        player = ombrix.Player(1000, "linear")
        player.start(5000)
        self.assertTrue(player.advance(5250))
        self.assertAlmostEqual(player.progress, 0.25)
        self.assertTrue(player.running)
        self.assertFalse(player.advance(6000))
        self.assertEqual(player.progress, 1.0)
        self.assertFalse(player.running)
        self.assertEqual(player.frame_count(30), 30)
        self.assertEqual(player.frame_progress(0, 30), 0.0)
        self.assertEqual(player.frame_progress(29, 30), 1.0)

    def test_reverse_goes_back_from_where_it_is(self):
        player = ombrix.Player(1000, "linear")
        player.start(0)
        player.advance(600)
        player.reverse()
        player.advance(800)
        self.assertAlmostEqual(player.progress, 0.4)
        self.assertFalse(player.advance(1200))
        self.assertEqual(player.progress, 0.0)


class Threads(unittest.TestCase):
    def test_transitions_on_threads_give_the_frames_of_one_thread(self):
        a, b = picture(120, 160, 4), picture(120, 160, 5)
        effects = ["ViewExplode", "WipeRightStretch", "HideZoomOut", "VertCurtainRoll"]
        expected = {e: ombrix.Transition(e, 160, 120).render(0.45, a, b) for e in effects}
        results, errors = {}, []

        def run(effect):
            try:
                t = ombrix.Transition(effect, 160, 120)
                for _ in range(20):
                    frame = t.render(0.45, a, b)
                results[effect] = frame
            except Exception as e:  # noqa: BLE001 - handed to the main thread
                errors.append(e)

        threads = [threading.Thread(target=run, args=(e,)) for e in effects]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.assertEqual(errors, [])
        for effect in effects:
            np.testing.assert_array_equal(results[effect], expected[effect])


class CustomTransitions(unittest.TestCase):
    """Transition.custom: a numpy function of progress giving each frame's mask."""

    W, H = 23, 11

    def setUp(self):
        self.a = picture(self.H, self.W, 6)
        self.b = picture(self.H, self.W, 7)
        self.a[..., 3] = 255
        self.b[..., 3] = 255
        self.x = np.arange(self.W) / self.W

    def wipe(self, p):
        """A wipe from the left: to where the column is left of the progress."""
        return np.broadcast_to(self.x < p, (self.H, self.W))

    def expected(self, mask):
        return np.where(mask[..., None], self.b, self.a)

    def test_ends_are_the_pictures_and_the_function_is_asked_once_a_frame_between(self):
        asked = []

        def mask(p):
            asked.append(p)
            return self.wipe(p)

        t = ombrix.Transition.custom(self.W, self.H, mask, rate=20)
        self.assertEqual((t.effect, t.frame_count), ("Custom", 7))
        frames = [t.render_frame(k, self.a, self.b) for k in range(t.frame_count)]
        np.testing.assert_array_equal(frames[0], self.a)
        np.testing.assert_array_equal(frames[-1], self.b)
        self.assertEqual(asked, [k / 6 for k in range(1, 6)])
        for k in range(1, 6):
            np.testing.assert_array_equal(frames[k], self.expected(self.wipe(k / 6)))

    def test_bools_floats_bytes_and_strided_arrays_give_the_same_frame(self):
        forms = {
            "bools": lambda p: self.wipe(p),
            "floats": lambda p: self.wipe(p).astype(np.float32),
            "doubles": lambda p: self.wipe(p).astype(np.float64),
            "half floats": lambda p: self.wipe(p).astype(np.float16),
            "big-endian doubles": lambda p: self.wipe(p).astype(">f8"),
            "bytes": lambda p: self.wipe(p).astype(np.uint8) * 255,
            "transposed": lambda p: np.ascontiguousarray(self.wipe(p).T).T,
            "every other": lambda p: np.repeat(self.wipe(p), 2, axis=1)[:, ::2],
        }
        expected = self.expected(self.wipe(0.4))
        for name, mask in forms.items():
            with self.subTest(name):
                t = ombrix.Transition.custom(self.W, self.H, mask)
                np.testing.assert_array_equal(t.render(0.4, self.a, self.b), expected)

    def test_shares_between_mix_and_shares_outside_are_held(self):
        t = ombrix.Transition.custom(self.W, self.H,
                                     lambda p: np.full((self.H, self.W), 0.5))
        mixed = t.render(0.3, self.a, self.b).astype(int)
        mean = (self.a.astype(int) + self.b.astype(int)) / 2
        self.assertLessEqual(np.abs(mixed - mean).max(), 1)
        wild = np.tile([-2.0, 5.0, math.nan, math.inf], (self.H, self.W // 4 + 1))[:, :self.W]
        t = ombrix.Transition.custom(self.W, self.H, lambda p: wild)
        shows_to = (wild >= 1)
        np.testing.assert_array_equal(t.render(0.3, self.a, self.b), self.expected(shows_to))

    def test_bad_masks_are_clear_errors_and_leave_the_transition_usable(self):
        good = self.wipe
        current = [good]
        t = ombrix.Transition.custom(self.W, self.H, lambda p: current[0](p))

        def raises(p):
            raise KeyError("no mask here")

        cases = [
            ("None", lambda p: None, ombrix.Error, "NoneType"),
            ("a list", lambda p: self.wipe(p).tolist(), ombrix.Error, "list"),
            ("transposed shape", lambda p: np.zeros((self.W, self.H)), ombrix.Error,
             f"({self.W}, {self.H})"),
            ("three dimensions", lambda p: np.zeros((self.H, self.W, 1)), ombrix.Error,
             f"({self.H}, {self.W}, 1)"),
            ("one dimension", lambda p: np.zeros(self.W), ombrix.Error, f"({self.W},)"),
            ("integers", lambda p: np.zeros((self.H, self.W), np.int64), ombrix.Error, "int64"),
            ("objects", lambda p: np.zeros((self.H, self.W), object), ombrix.Error, "object"),
            ("raises", raises, KeyError, "no mask here"),
            ("renders itself", lambda p: t.render(p, self.a, self.b), ombrix.Error, "cannot render"),
        ]
        for name, mask, error, says in cases:
            with self.subTest(name):
                current[0] = mask
                with self.assertRaises(error) as raised:
                    t.render(0.5, self.a, self.b)
                self.assertIn(says, str(raised.exception))
                current[0] = good
                np.testing.assert_array_equal(t.render(0.5, self.a, self.b),
                                              self.expected(self.wipe(0.5)))

    def test_bad_arguments_are_refused(self):
        with self.assertRaises(TypeError):
            ombrix.Transition.custom(8, 6, "not a function")
        for width, height, rate in [(0, 6, 5), (8, -1, 5), (1 << 20, 1 << 20, 5), (8, 6, 0)]:
            with self.subTest(size=(width, height), rate=rate):
                with self.assertRaises(ombrix.Error) as raised:
                    ombrix.Transition.custom(width, height, self.wipe, rate=rate)
                self.assertTrue(str(raised.exception))

    def test_threads_render_their_own_and_a_shared_transition(self):
        expected = self.expected(self.wipe(0.5))
        shared = ombrix.Transition.custom(self.W, self.H, self.wipe)
        results, errors = [], []

        def run(own):
            try:
                t = ombrix.Transition.custom(self.W, self.H, self.wipe) if own else shared
                for _ in range(30):
                    frame = t.render(0.5, self.a, self.b)
                results.append(frame)
            except Exception as e:  # noqa: BLE001 - handed to the main thread
                errors.append(e)

        threads = [threading.Thread(target=run, args=(i % 2 == 0,)) for i in range(4)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.assertEqual(errors, [])
        self.assertEqual(len(results), 4)
        for frame in results:
            np.testing.assert_array_equal(frame, expected)


class ReducedMotion(unittest.TestCase):
    """The preference from the environment's override, and from no desktop at all."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        # No bus (a socket that is not there) and no display, whatever the machine has.
        environment = mock.patch.dict(os.environ, {
            "DBUS_SESSION_BUS_ADDRESS": f"unix:path={folder.name}/no-bus"})
        environment.start()
        self.addCleanup(environment.stop)
        for name in ("OMBRIX_REDUCED_MOTION", "DISPLAY", "XDG_RUNTIME_DIR"):
            os.environ.pop(name, None)

    def test_the_override_and_no_preference(self):
        cases = [("1", True, "on (OMBRIX_REDUCED_MOTION)"),
                 ("0", False, "off (OMBRIX_REDUCED_MOTION)"),
                 (None, False, "off (no desktop preference)")]
        for override, reduced, says in cases:
            with self.subTest(override=override):
                if override is None:
                    os.environ.pop("OMBRIX_REDUCED_MOTION", None)
                else:
                    os.environ["OMBRIX_REDUCED_MOTION"] = override
                start = time.monotonic()
                self.assertIs(ombrix.reduced_motion(), reduced)
                self.assertIn(says, ombrix.reduced_motion_description())
                watcher = ombrix.MotionWatcher()
                self.assertLess(time.monotonic() - start, 1.0)
                self.assertIs(watcher.reduced, reduced)
                self.assertIn(says, watcher.description)
                self.assertEqual(watcher.descriptor, -1)
                self.assertFalse(watcher.dispatch())


if __name__ == "__main__":
    unittest.main()
