#pragma once
// How many times this program has allocated through the global operator new, which
// AllocationCount.cpp replaces: a test that links it reads the count before and after a call.

namespace ombrix::testing {

long AllocationCount();

} // namespace ombrix::testing
