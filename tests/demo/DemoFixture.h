#pragma once
// The demonstration on a headless screen, in a folder of its own holding the two pictures.

#include "demo/DemoProgram.h"
#include "effects/Ombrix.h"
#include "support/HeadlessApp.h"
#include "support/TempFolder.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Panel.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/forms/ErrorBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ombrix::testing {

namespace fs = std::filesystem;

struct RunRecord {
    int Run;
    std::string Status;
    vcl::TMicros Start;
    // Stays -1 when a run is abandoned, which the closing tests check.
    vcl::TMicros End = -1;
    int Ticks = 0;
    // Cleared by the first tick that finds the button enabled; a run without ticks keeps it true.
    bool RedrawDisabledAtEveryTick = true;
};

class DemoFixture : public ::testing::Test {
protected:
    TempFolder Temp{"demo-test"};
    fs::path Folder = Temp.Path();
    fs::path Previous;
    ombrix::testing::HeadlessApp Env;
    TDemoForms Forms;
    TForm1* Form = nullptr;
    std::vector<RunRecord> Runs;
    std::vector<std::string> Errors;
    int Sequences = 0;
    int PixelsPerInch = 96; // the screen's, set before the forms are made
    vcl::TRect WorkArea = vcl::TRect(0, 0, 1024, 768);

    void SetUp() override {
        Previous = fs::current_path();
        for (const char* name : {"earth.bmp", "skyline.bmp"})
            fs::copy_file(fs::path(OMBRIX_DEMO_ASSETS) / name, Folder / name);
        fs::current_path(Folder);
        // The error box is answered with Enter as soon as it waits for the user.
        Env.Screen->OnStall = [this] {
            if (auto* box = dynamic_cast<vcl::TErrorBox*>(Env.App->ModalForm())) {
                Errors.push_back(box->Text());
                Env.Screen->Key(box->WindowId(), vcl::VK_RETURN);
                return true;
            }
            return false;
        };
        Env.Screen->SetPixelsPerInch(PixelsPerInch);
        Env.Screen->SetWorkArea(WorkArea);
        Forms = CreateDemoForms(*Env.App);
        Form = Forms.Form1;
        Form->OnRunStarted = [this](int run, ombrix::TEffect) {
            Runs.push_back(RunRecord{run, Form->Panel3->Caption(), Env.Screen->Now()});
        };
        Form->OnRunEnded = [this](int) { Runs.back().End = Env.Screen->Now(); };
        Form->OnSequenceEnded = [this] { ++Sequences; };
        Env.App->OnTimerTicked = [this](vcl::TTimer& timer) {
            if (&timer != Form->Ombrix1->Timer() || Runs.empty()) return;
            ++Runs.back().Ticks;
            if (Form->BitBtn1->Enabled()) Runs.back().RedrawDisabledAtEveryTick = false;
        };
    }

    void TearDown() override {
        Env.App.reset();
        fs::current_path(Previous);
    }

    // Shows the main window (its first size notification starts a sequence) and plays until
    // that sequence has ended.
    void ShowAndPlay() {
        Form->Show();
        PlayOut();
    }
    void PlayOut() {
        // Counts from the sequences already ended, so the one awaited must not have finished
        // before this call. The guard gives up after a million messages, leaving Sequences short
        // for the test to notice.
        const int target = Sequences + 1;
        for (int guard = 0; Sequences < target && guard < 1000000; ++guard)
            Env.App->HandleMessage();
        Env.App->ProcessMessages();
    }
    int Window() const { return Form->WindowId(); }
};

} // namespace ombrix::testing
