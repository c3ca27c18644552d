// Form descriptions: any bytes either fail to read with EReadError or read into a tree that
// writes, reads back equal and writes again to the same text.

#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/FormText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    vcl::TFormObject tree;
    try {
        tree = vcl::ParseFormText(text);
    } catch (const vcl::EReadError& e) {
        if (std::string_view(e.what()).substr(0, 5) != "Line ") {
            std::fprintf(stderr, "error without a line: %s\n", e.what());
            std::abort();
        }
        return 0;
    }
    std::string written = vcl::WriteFormText(tree); // a tree that was read always writes
    vcl::TFormObject back;
    try {
        back = vcl::ParseFormText(written);
    } catch (const vcl::EReadError& e) {
        std::fprintf(stderr, "written text does not read back: %s\n%s", e.what(), written.c_str());
        std::abort();
    }
    if (!(back == tree)) {
        std::fprintf(stderr, "round trip changed the tree:\n%s", written.c_str());
        std::abort();
    }
    if (vcl::WriteFormText(back) != written) {
        std::fprintf(stderr, "writing is not a fixed point:\n%s", written.c_str());
        std::abort();
    }
    return 0;
}
