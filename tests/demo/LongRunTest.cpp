// The demonstration under load, in virtual time: hundreds of sequences with resizes and the
// About box opened and closed between and during them, and a storm of native resizes to any
// size during sequences. In the sanitizer build LeakSanitizer checks each test's process as it
// exits (ctest runs every test on its own).

#include "DemoFixture.h"

#include "vcl/controls/WinControl.h"

#include <cstdlib>
#include <fstream>
#include <random>

namespace ombrix::testing {
namespace {

// Resident memory of this process in KiB (0 where /proc is not there).
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// OMBRIX_LOAD_SEQUENCES, when set, replaces the default count (for slow builds).
int CountFromEnvironment(int fallback) {
    const char* text = std::getenv("OMBRIX_LOAD_SEQUENCES");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : fallback;
}

// Every control of the form lies within the 16-bit geometry: no negative or wrapped extent.
void ExpectBoundsWithin16Bits(const vcl::TWinControl& parent, int& checked) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const vcl::TControl* c = parent.Controls(i);
        ++checked;
        EXPECT_TRUE(c->Left() >= -32768 && c->Left() <= 32767) << c->Name() << " " << c->Left();
        EXPECT_TRUE(c->Top() >= -32768 && c->Top() <= 32767) << c->Name() << " " << c->Top();
        EXPECT_TRUE(c->Width() >= 0 && c->Width() <= 32767) << c->Name() << " " << c->Width();
        EXPECT_TRUE(c->Height() >= 0 && c->Height() <= 32767) << c->Name() << " " << c->Height();
        if (auto* w = dynamic_cast<const vcl::TWinControl*>(c))
            ExpectBoundsWithin16Bits(*w, checked);
    }
}

class LongRunFixture : public DemoFixture {
protected:
    // Sequences that began and have not ended, with the deepest count seen; a nested sequence
    // would also start with run 1 where another run was due.
    int Active = 0, DeepestNesting = 0, NextRun = 1;
    bool RunsInOrder = true;

    void SetUp() override {
        DemoFixture::SetUp();
        Form->OnRunStarted = [this](int run, ombrix::TEffect) {
            if (run == 1) DeepestNesting = std::max(DeepestNesting, ++Active);
            if (run != NextRun) RunsInOrder = false;
            NextRun = run + 1;
            Runs.push_back(RunRecord{run, Form->Panel3->Caption(), Env.Screen->Now()});
        };
        Form->OnSequenceEnded = [this] {
            ++Sequences;
            --Active;
            NextRun = 1;
        };
    }

    void ToggleAboutBox() {
        const bool shown = Forms.AboutBox->Visible();
        if (shown)
            Forms.AboutBox->OKButton->Click();
        else
            Form->BitBtn2->Click();
        EXPECT_NE(Forms.AboutBox->Visible(), shown);
    }
};

TEST_F(LongRunFixture, HundredsOfSequencesWithResizesAndAboutBoxToggles) {
    const int count = CountFromEnvironment(200);
    struct Size {
        int W, H;
    };
    const Size sizes[] = {{338, 372}, {600, 500}, {250, 700}, {420, 330}, {800, 600}};
    constexpr int sizeCount = std::size(sizes);
    int next = 1;
    // During a sequence: two resizes and the About box opened and closed.
    auto schedule = [&](vcl::TMicros from) {
        Env.Screen->At(from + 120000, [&] {
            Env.Screen->Resize(Window(), sizes[next].W, sizes[next].H);
            next = (next + 1) % sizeCount;
        });
        Env.Screen->At(from + 500000, [&] { ToggleAboutBox(); });
        Env.Screen->At(from + 3000000, [&] {
            Env.Screen->Resize(Window(), sizes[next].W, sizes[next].H);
            next = (next + 1) % sizeCount;
        });
        Env.Screen->At(from + 9000000, [&] { ToggleAboutBox(); });
    };
    // The first sequence visits every size, so that what later sequences use exists already.
    for (int k = 1; k < sizeCount; ++k)
        Env.Screen->At(k * 1000000,
                       [&, k] { Env.Screen->Resize(Window(), sizes[k].W, sizes[k].H); });
    Env.Screen->At(8000000, [&] { ToggleAboutBox(); });
    Env.Screen->At(9000000, [&] { ToggleAboutBox(); });
    ShowAndPlay();
    ASSERT_EQ(Runs.size(), 22u);
    const long first = ResidentKiB();

    for (int s = 2; s <= count; ++s) {
        SCOPED_TRACE(s);
        Runs.clear();
        if (s % 4 == 0) ToggleAboutBox(); // between two sequences
        schedule(Env.Screen->Now());
        if (s % 2 == 0) {
            // A resize while idle starts the sequence.
            Env.Screen->Resize(Window(), sizes[next].W, sizes[next].H);
            next = (next + 1) % sizeCount;
        } else {
            Env.App->PostMessage([this] { Form->BitBtn1->Click(); });
        }
        PlayOut();
        ASSERT_EQ(Runs.size(), 22u);
        ASSERT_EQ(Sequences, s);
    }
    const long last = ResidentKiB();
    std::printf("[ figures  ] %d sequences; resident memory after the first %ld KiB, after the "
                "last %ld KiB\n",
                count, first, last);
    RecordProperty("ResidentAfterFirstKiB", std::to_string(first));
    RecordProperty("ResidentAfterLastKiB", std::to_string(last));
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(DeepestNesting, 1);
    EXPECT_TRUE(RunsInOrder);
#ifndef OMBRIX_SANITIZED // the sanitizers' own bookkeeping makes resident memory meaningless
    EXPECT_LE(last - first, 1024) << "resident memory grew";
#endif
}

TEST_F(LongRunFixture, ResizeStormDuringSequences) {
    constexpr int total = 10000, burst = 10;
    std::mt19937 random(20240601);
    auto draw = [&](int k, int& w, int& h) {
        std::uniform_int_distribution<int> usual(0, 1000), tiny(0, 2), past(32768, INT32_MAX);
        std::uniform_int_distribution<int> negative(INT32_MIN, -1);
        switch (k % 100) {
        case 0:
            w = past(random), h = usual(random) % 200;
            break; // wide beyond 16 bits
        case 1:
            w = usual(random) % 200, h = past(random);
            break; // tall beyond 16 bits
        case 2:
            w = tiny(random), h = tiny(random);
            break;
        case 3:
            w = negative(random), h = usual(random);
            break;
        default:
            w = usual(random), h = usual(random);
        }
        if (k == 0) w = 0, h = 0;
        if (k == 1) w = 1, h = 1;
        if (k == 2 || k == 5000) w = 70000, h = 70000; // beyond 16 bits both ways
        if (k == 3) w = 32767, h = 32767;
        if (k == 4) w = 32768, h = 1;
    };
    Form->DelayScroller->SetPosition(1); // 10 ms steps: many sequences in the storm
    int sent = 0, lastW = 0, lastH = 0, checked = 0;
    bool done = false;
    for (int b = 0; b < total / burst; ++b) {
        // A sequence plays inside the dispatch of the resize that starts it, so these actions
        // come during sequences, and between two only until the next resize starts one.
        Env.Screen->At((b + 1) * 230000, [&, b] {
            // What the previous burst left: the last size, clamped, and 16-bit bounds.
            if (sent > 0) {
                const int w = std::clamp(lastW, 0, 32767), h = std::clamp(lastH, 0, 32767);
                if (w <= 30000) {
                    EXPECT_EQ(Form->ClientWidth(), w) << lastW;
                }
                if (h <= 30000) {
                    EXPECT_EQ(Form->ClientHeight(), h) << lastH;
                }
                EXPECT_TRUE(Form->ClientWidth() >= 0 && Form->ClientWidth() <= 32767);
                EXPECT_TRUE(Form->ClientHeight() >= 0 && Form->ClientHeight() <= 32767);
                ExpectBoundsWithin16Bits(*Form, checked);
            }
            for (int k = 0; k < burst; ++k, ++sent) {
                draw(sent, lastW, lastH);
                Env.Screen->Resize(Window(), lastW, lastH);
            }
            done = b == total / burst - 1;
        });
    }
    Form->Show();
    while (!done)
        Env.App->HandleMessage();
    Env.App->ProcessMessages(); // the last burst
    EXPECT_EQ(sent, total);
    EXPECT_EQ(Active, 0);
    EXPECT_EQ(DeepestNesting, 1);
    EXPECT_TRUE(RunsInOrder);
    EXPECT_GT(Sequences, 40);
    EXPECT_TRUE(Errors.empty());
    EXPECT_GT(checked, 0);
    std::printf("[ figures  ] %d resizes, %d sequences, %zu runs\n", sent, Sequences, Runs.size());

    // The program goes on: a usual size plays the whole script.
    Runs.clear();
    const int before = Sequences;
    Env.Screen->Resize(Window(), 338, 372);
    PlayOut();
    EXPECT_EQ(Sequences, before + 1);
    EXPECT_EQ(Runs.size(), 22u);
    EXPECT_EQ(Form->Panel1->BoundsRect(), vcl::Bounds(0, 0, 338, 263));
}

} // namespace
} // namespace ombrix::testing
