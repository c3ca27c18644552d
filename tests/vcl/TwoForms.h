#pragma once
// A fixture: the application's main form and a secondary one, both made by CreateForm, neither
// shown yet.

#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

namespace ombrix::testing {

struct TwoForms : ::testing::Test {
    HeadlessApp env;
    vcl::TForm* main = nullptr;
    vcl::TForm* second = nullptr;
    void SetUp() override {
        env.App->CreateForm(main);
        env.App->CreateForm(second);
    }
};

} // namespace ombrix::testing
