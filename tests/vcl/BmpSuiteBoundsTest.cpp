// The bad files of the BMP conformance suite are refused or decoded within a memory bound:
// each is decoded in a child process whose address space may grow by only 64 MiB, so that a
// reader that allocated for a lying header before refusing it would fail there.

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/BmpReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using TBytes = std::vector<uint8_t>;

constexpr long BoundKiB = 64 * 1024;

enum TOutcome { Decoded = 0, Refused = 1, OutOfMemory = 2, OtherError = 3, Crashed = 4 };

long VirtualKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::atol(line.c_str() + 7);
    return 0;
}

// Decodes in a child whose address space is limited to what it has plus the bound.
TOutcome DecodeBounded(const TBytes& bytes) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlim_t limit = static_cast<rlim_t>(VirtualKiB() + BoundKiB) * 1024;
        const rlimit r{limit, limit};
        if (::setrlimit(RLIMIT_AS, &r) != 0) ::_exit(OtherError);
        int outcome = Decoded;
        try {
            vcl::DecodeBmp(bytes.data(), bytes.size());
        } catch (const vcl::EInvalidGraphic& e) {
            outcome =
                std::strcmp(e.what(), "Bitmap image is not valid") == 0 ? Refused : OtherError;
        } catch (const std::bad_alloc&) {
            outcome = OutOfMemory;
        } catch (...) {
            outcome = OtherError;
        }
        ::_exit(outcome);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return Crashed;
    return static_cast<TOutcome>(WEXITSTATUS(status));
}

TBytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), {});
}

// An RLE8 file of width x height whose stream ends at once: a few bytes for a whole picture.
TBytes ShortRle(int32_t width, int32_t height) {
    TBytes b(14 + 40 + 4 + 2, 0); // headers, one palette entry, end of bitmap
    auto put = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + k] = static_cast<uint8_t>(v >> (8 * k));
    };
    b[0] = 'B', b[1] = 'M';
    put(2, static_cast<uint32_t>(b.size()));
    put(10, 14 + 40 + 4);
    put(14, 40);
    put(18, static_cast<uint32_t>(width));
    put(22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = 8;
    put(30, 1); // RLE8
    put(46, 1); // one palette entry
    b[59] = 1;
    return b;
}

TEST(BmpSuiteBounds, BadFilesAreRefusedOrDecodeWithinTheBound) {
#ifdef OMBRIX_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve address space beyond any such limit";
#endif
    // The bound holds: a picture that needs more fails in the child.
    ASSERT_EQ(DecodeBounded(ShortRle(8192, 8192)), OutOfMemory);
    ASSERT_EQ(DecodeBounded(ShortRle(1024, 1024)), Decoded);

    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(OMBRIX_BMPSUITE_DIR) / "bad")) {
        if (entry.path().extension() != ".bmp") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        const TOutcome outcome = DecodeBounded(ReadFile(entry.path()));
        EXPECT_TRUE(outcome == Decoded || outcome == Refused) << "outcome " << outcome;
    }
    EXPECT_EQ(files, 20);
}

} // namespace
