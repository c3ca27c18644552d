// make-assets OUTDIR: draws the demonstration's pictures, button glyphs and program icon
// procedurally and writes them as BMP files. Standard library only; every run writes the
// same bytes (fixed-seed PRNG, integer-hashed noise, no clocks, no containers with
// unspecified order), so the assets can be rebuilt at any time.

#include "assets/BmpFile.h"
#include "assets/Pictures.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

using namespace assets;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-assets OUTDIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "make-assets: cannot create " << dir.string() << ": " << ec.message() << '\n';
        return 1;
    }
    const std::vector<Rgb8> vga(kVgaPalette.begin(), kVgaPalette.end());
    std::vector<Rgb8> infoPalette;
    const IndexGrid moreInfo = palettise(drawMoreInfoGlyph(), infoPalette);

    bool ok = true;
    ok &= writeBmp24(dir / "earth.bmp", drawEarth());
    ok &= writeBmp24(dir / "skyline.bmp", drawSkyline());
    ok &= writeBmpIndexed(dir / "redraw-glyph.bmp", drawRedrawGlyph(), 4, vga);
    ok &= writeBmpIndexed(dir / "moreinfo-glyph.bmp", moreInfo, 8, infoPalette);
    ok &= writeBmpIndexed(dir / "program-icon.bmp", drawProgramIcon(), 4, vga);
    return ok ? 0 : 1;
}
