// The CSS easing functions: browsers' reference values, the step positions, the text forms and
// their errors.

#include "transitions/Easing.h"
#include "transitions/TransitionError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ombrix::transitions {
namespace {

// Values at t = 0.1, 0.25, 0.5, 0.75 and 0.9, as browsers compute them (to six places).
const struct {
    const char* Text;
    // Paired by index with the ts array of the test below, so both must keep the same order.
    // Values may leave 0..1, as the curve with y1 = -0.5 and y2 = 1.5 does; only t is clamped, not
    // the result.
    double At[5];
} Curves[] = {
    {"ease", {0.094796, 0.408511, 0.802403, 0.960459, 0.994316}},
    {"ease-in", {0.017027, 0.093465, 0.315357, 0.621862, 0.839428}},
    {"ease-out", {0.160572, 0.378138, 0.684643, 0.906535, 0.982973}},
    {"ease-in-out", {0.019722, 0.129162, 0.5, 0.870838, 0.980278}},
    {"cubic-bezier(0.1, 0.7, 1, 0.1)", {0.244779, 0.350421, 0.417277, 0.489876, 0.609904}},
    {"cubic-bezier(0.5, -0.5, 0.5, 1.5)", {-0.070756, -0.038215, 0.5, 1.038215, 1.070756}},
    {"linear", {0.1, 0.25, 0.5, 0.75, 0.9}},
};

// The tolerance of 1e-6 leaves room for the table's rounding to six places, which is off by at
// most 5e-7. The ends are compared exactly, since an animation must start and finish on 0 and 1
// and not merely near them.
TEST(Easing, CurvesGiveTheBrowsersValues) {
    const double ts[] = {0.1, 0.25, 0.5, 0.75, 0.9};
    for (const auto& c : Curves) {
        const TEasing easing = TEasing::Parse(c.Text);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(easing(ts[i]), c.At[i], 1e-6) << c.Text << " at " << ts[i];
        EXPECT_EQ(easing(0), 0) << c.Text;
        EXPECT_EQ(easing(1), 1) << c.Text;
        EXPECT_EQ(easing(-3), 0) << c.Text << ": t is held within 0..1";
        EXPECT_EQ(easing(7), 1) << c.Text;
    }
}

// x(u) = t solved to the last digits everywhere, also where the curve is flat at its ends and
// Newton's method alone would stall.
TEST(Easing, CubicBezierIsSolvedAccuratelyEverywhere) {
    // In the order x1, y1, x2, y2. With 0, 0, 1, 1 the slope of x is zero at both ends, yet y
    // equals t throughout; with x1 = 0.9 and x2 = 0.1 x is nearly flat in the middle, its slope at
    // u = 0.5 being only 0.15.
    const double curves[][4] = {
        {0.25, 0.1, 0.25, 1}, {0, 0, 1, 1}, {1, 0, 0.5, 1}, {0.9, 0, 0.1, 1}};
    for (const auto& c : curves) {
        const TEasing easing = TEasing::CubicBezier(c[0], c[1], c[2], c[3]);
        // One coordinate of a Bezier curve from 0 to 1 with inner points p1 and p2. It serves for
        // x with c[0] and c[2], and for y with c[1] and c[3].
        auto cubic = [](double p1, double p2, double u) {
            return 3 * (1 - u) * (1 - u) * u * p1 + 3 * (1 - u) * u * u * p2 + u * u * u;
        };
        for (int i = 1; i < 1000; ++i) {
            const double t = i / 1000.0;
            // Bisection as an independent solver: x(u) never falls while x1 and x2 lie within
            // 0..1, so the root stays between lo and hi. The conditional picks which bound moves
            // to the midpoint: for 0, 0, 1, 1 and t = 0.3, x(0.5) = 0.5 is not below t, so hi
            // becomes 0.5. 200 halvings are more than a double can resolve.
            double lo = 0, hi = 1;
            for (int k = 0; k < 200; ++k)
                (cubic(c[0], c[2], (lo + hi) / 2) < t ? lo : hi) = (lo + hi) / 2;
            ASSERT_NEAR(easing(t), cubic(c[1], c[3], (lo + hi) / 2), 1e-9)
                << "cubic-bezier(" << c[0] << ", " << c[1] << ", " << c[2] << ", " << c[3]
                << ") at " << t;
        }
    }
}

TEST(Easing, StepsJumpWhereTheirPositionSays) {
    // 0.25 and 0.5 fall exactly on jumps of four steps and must already give the new value; 0.2
    // and 0.99 lie just inside a step. At 0.5 two steps are done: 2/4 for jump-end, 3/4 for
    // jump-start, 2/3 for jump-none, which has one jump fewer, and 3/5 for jump-both, which has
    // one more.
    const double ts[] = {0, 0.2, 0.25, 0.5, 0.99, 1};
    const struct {
        const char* Text;
        double At[6];
    } cases[] = {
        {"steps(4)", {0, 0, 0.25, 0.5, 0.75, 1}},
        {"steps(4, jump-end)", {0, 0, 0.25, 0.5, 0.75, 1}},
        {"steps(4, end)", {0, 0, 0.25, 0.5, 0.75, 1}},
        {"steps(4, jump-start)", {0.25, 0.25, 0.5, 0.75, 1, 1}},
        {"steps(4, start)", {0.25, 0.25, 0.5, 0.75, 1, 1}},
        {"steps(4, jump-none)", {0, 0, 1.0 / 3, 2.0 / 3, 1, 1}},
        {"steps(4, jump-both)", {0.2, 0.2, 0.4, 0.6, 0.8, 1}},
        {"steps(1)", {0, 0, 0, 0, 0, 1}},
        {"step-start", {1, 1, 1, 1, 1, 1}},
        {"step-end", {0, 0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        const TEasing easing = TEasing::Parse(c.Text);
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(easing(ts[i]), c.At[i]) << c.Text << " at " << ts[i];
    }
}

TEST(Easing, TextsAreReadAsCssWritesThem) {
    const struct {
        const char* Text;
        // The shortest usual form: a curve equal to a keyword's takes the keyword, and the default
        // end position is dropped. Case, spaces, a plus sign and exponents do not survive.
        const char* Canonical;
    } cases[] = {
        {"  EASE-In-Out ", "ease-in-out"},
        {"cubic-bezier(.42,0,1,1)", "ease-in"},
        {"cubic-bezier( 0.1 , +0.7 , 1 , 1e-1 )", "cubic-bezier(0.1, 0.7, 1, 0.1)"},
        {"Steps(3,Jump-Both)", "steps(3, jump-both)"},
        {"steps(+2, end)", "steps(2)"},
        {"linear", "linear"},
    };
    for (const auto& c : cases) {
        const TEasing easing = TEasing::Parse(c.Text);
        EXPECT_EQ(easing.Text(), c.Canonical) << c.Text;
        // Reading the canonical text back must give an equal easing, so the text can be stored in
        // its place without losing digits.
        EXPECT_EQ(TEasing::Parse(easing.Text()), easing) << c.Text;
    }
}

TEST(Easing, BadTextsSayWhatIsWrong) {
    const struct {
        const char* Text;
        // A fragment to be found anywhere in the message; only the opening words, which quote the
        // text as given, are fixed in place.
        const char* Says;
    } cases[] = {
        {"", "is not linear, ease, ease-in"},
        {"bounce", "is not linear, ease, ease-in"},
        {"ease-in(", "is not linear"},
        {"cubic-bezier(1, 2, 3)", "needs four numbers"},
        {"cubic-bezier(1, 2, 3, 4, 5)", "needs four numbers"},
        {"cubic-bezier(1.5, 0, 0.5, 1)", "x1 and x2 must lie within 0..1, not 1.5 and 0.5"},
        {"cubic-bezier(0, 0, -0.1, 1)", "x1 and x2 must lie within 0..1"},
        {"cubic-bezier(0, a, 1, 1)", "has 'a' for a number"},
        {"cubic-bezier(0, 1., 1, 1)", "has '1.' for a number"},
        {"cubic-bezier(0, 1e999, 1, 1)", "has '1e999' for a number"},
        {"cubic-bezier(0, nan, 1, 1)", "has 'nan' for a number"},
        {"steps(0)", "a count of at least 1, not 0"},
        {"steps(1, jump-none)", "at least 2 with jump-none"},
        {"steps(2.5)", "has '2.5' for a whole count"},
        {"steps(99999999999)", "for a whole count"},
        {"steps()", "for a whole count"},
        {"steps(2, middle)", "unknown step position 'middle'"},
        {"steps(2, end, end)", "needs a count and an optional position"},
        {"spring(1)", "names no easing function"},
    };
    for (const auto& c : cases) {
        try {
            TEasing::Parse(c.Text);
            // Reached only if Parse did not throw. It records the failure without stopping, so the
            // remaining texts are still tried.
            ADD_FAILURE() << "'" << c.Text << "' accepted";
        } catch (const ETransitionError& e) {
            EXPECT_EQ(e.Kind(), TErrorKind::BadEasing) << c.Text;
            const std::string what = e.what();
            EXPECT_TRUE(what.starts_with("the easing '" + std::string(c.Text) + "'")) << what;
            EXPECT_NE(what.find(c.Says), std::string::npos) << what;
        }
    }
    // The factories check their arguments themselves, without the parser. The NaN here is y1,
    // which a range check on x1 and x2 alone would let through.
    EXPECT_THROW(TEasing::CubicBezier(0, NAN, 1, 1), ETransitionError);
    EXPECT_THROW(TEasing::Steps(-2), ETransitionError);
}

} // namespace
} // namespace ombrix::transitions
