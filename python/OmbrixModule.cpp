// The Python module ombrix._ombrix over the C interface; ombrix/__init__.py puts Pillow images
// and any uint8 array into the shape it takes.

#include "PyMotionWatcher.h"
#include "PyPlayer.h"
#include "PyTransition.h"

#include "ombrix/ombrix.h"

#include <cmath>
#include <string>

namespace py = pybind11;
using ombrix::python::TOmbrixError;
using ombrix::python::TPyMotionWatcher;
using ombrix::python::TPyPlayer;
using ombrix::python::TPyTransition;

// Builds the Python module when it is first imported: free functions that call the C interface
// directly, then three classes whose members forward to the C++ wrappers. Failures reach Python as
// the exception registered first, a ValueError. Functions that query the desktop's motion
// preference give up the interpreter's lock for the call and hold it again before a Python object
// is made.
PYBIND11_MODULE(_ombrix, m) {
    m.doc() = "Animated transitions between two pictures (libombrix).";
    // With ValueError as its base, callers can catch either Error or ValueError.
    py::register_exception<TOmbrixError>(m, "Error", PyExc_ValueError);

    m.def(
        "effects",
        [] {
            py::list names;
            for (int i = 0; i < ombrix_effect_count(); ++i)
                names.append(ombrix_effect_name(i));
            return names;
        },
        "The names of the effects, in their order.");
    m.def(
        "ease",
        [](const std::string& easing, double t) {
            const double value = ombrix_ease(easing.c_str(), t);
            // NaN is how the C call reports failure, so it goes to RaiseLastError and is not
            // handed back as a value.
            if (std::isnan(value)) ombrix::python::RaiseLastError();
            return value;
        },
        py::arg("easing"), py::arg("t"), "A CSS easing function at t in [0, 1].");
    m.def(
        "reduced_motion",
        [] {
            // Other Python threads can run during the query, so nothing in this scope may touch a
            // Python object. The bool is converted after the lambda returns, with the lock held
            // again; a result other than 1 gives False.
            py::gil_scoped_release unlocked;
            return ombrix_reduced_motion() == 1;
        },
        "Whether the desktop asks programs to reduce motion, read now (OMBRIX_REDUCED_MOTION, "
        "the settings portal, XSettings; no preference is False).");
    m.def(
        "reduced_motion_description",
        [] {
            const char* text;
            {
                // The inner block ends the release before the text is copied into a string of its
                // own.
                py::gil_scoped_release unlocked;
                text = ombrix_reduced_motion_description();
            }
            return std::string(text);
        },
        "The preference, read now, as one line for people that names what decided it.");

    // Constructors are tried in the order registered: a string first argument fits the first,
    // while Transition(640, 480, mask_fn=f) fails there, as 640 is no string, and reaches the
    // second. The name from_ has its underscore because from is a Python keyword.
    py::class_<TPyTransition>(m, "Transition")
        .def(py::init<const std::string&, int, int, int>(), py::arg("effect"), py::arg("width"),
             py::arg("height"), py::arg("rate") = 5)
        .def(py::init<int, int, py::object, int>(), py::arg("width"), py::arg("height"),
             py::kw_only(), py::arg("mask_fn"), py::arg("rate") = 5)
        .def_property_readonly("effect", &TPyTransition::Effect)
        .def_property_readonly("width", &TPyTransition::Width)
        .def_property_readonly("height", &TPyTransition::Height)
        .def_property_readonly("rate", &TPyTransition::Rate)
        .def_property_readonly("frame_count", &TPyTransition::FrameCount)
        .def("render_frame", &TPyTransition::RenderFrame, py::arg("frame"), py::arg("from_"),
             py::arg("to"))
        .def("render", &TPyTransition::Render, py::arg("progress"), py::arg("from_"),
             py::arg("to"));

    // Times come in as arguments, in milliseconds, from the caller's own clock.
    py::class_<TPyPlayer>(m, "Player")
        .def(py::init<double, const std::string&>(), py::arg("duration_ms"),
             py::arg("easing") = "linear")
        .def_property_readonly("duration_ms", &TPyPlayer::Duration)
        .def_property_readonly("easing", &TPyPlayer::Easing)
        .def_property_readonly("progress", &TPyPlayer::Progress)
        .def_property_readonly("running", &TPyPlayer::Running)
        .def("start", &TPyPlayer::Start, py::arg("now_ms"))
        .def("advance", &TPyPlayer::Advance, py::arg("now_ms"))
        .def("seek", &TPyPlayer::Seek, py::arg("time_ms"))
        .def("pause", &TPyPlayer::Pause)
        .def("resume", &TPyPlayer::Resume)
        .def("reverse", &TPyPlayer::Reverse)
        .def("finish", &TPyPlayer::Finish)
        .def("frame_count", &TPyPlayer::FrameCount, py::arg("fps"))
        .def("frame_progress", &TPyPlayer::FrameProgress, py::arg("frame"), py::arg("fps"));

    // The properties have no setter, so assigning to one raises AttributeError.
    py::class_<TPyMotionWatcher>(m, "MotionWatcher")
        .def(py::init<>())
        .def_property_readonly("reduced", &TPyMotionWatcher::Reduced)
        .def_property_readonly("description", &TPyMotionWatcher::Description)
        .def_property_readonly("descriptor", &TPyMotionWatcher::Descriptor)
        .def("dispatch", &TPyMotionWatcher::Dispatch);
}
