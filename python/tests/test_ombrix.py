"""The Python module over the C interface: pictures in and out, the player, easing, errors and
threads. Run with Debian's Python: PYTHONPATH=<build>/python /usr/bin/python3 -m unittest."""

import math
import threading
import unittest

import numpy as np
from PIL import Image

import ombrix


def picture(height, width, seed):
    """An RGBA picture with a different value in every channel of every pixel."""
    rng = np.random.default_rng(seed)
    return rng.integers(0, 256, size=(height, width, 4), dtype=np.uint8)


class Effects(unittest.TestCase):
    def test_names_start_with_the_components_effects(self):
        names = ombrix.effects()
        self.assertGreaterEqual(len(names), 21)
        self.assertEqual(names[4], "ViewExplode")
        self.assertEqual(names[20], "VertCurtainRoll")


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


if __name__ == "__main__":
    unittest.main()
