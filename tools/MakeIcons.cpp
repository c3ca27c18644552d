// make-icons ICON.bmp OUTDIR: the program icon as OUTDIR/<n>x<n>/apps/ombrix-demo.png at the
// sizes desktops look for in the hicolor theme, each scaled from the drawn icon by nearest
// neighbour, as the platform's canvas copies.

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/writers/PngWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-icons ICON.bmp OUTDIR\n");
        return 2;
    }
    try {
        vcl::TBitmap icon;
        icon.LoadFromFile(argv[1]);
        const vcl::TRect whole(0, 0, icon.Width(), icon.Height());
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            vcl::TBitmap scaled(size, size);
            scaled.Canvas().CopyRect(vcl::TRect(0, 0, size, size), icon.Canvas(), whole);
            const std::string side = std::to_string(size);
            const std::filesystem::path dir =
                std::filesystem::path(argv[2]) / (side + "x" + side) / "apps";
            std::filesystem::create_directories(dir);
            vcl::WritePng((dir / "ombrix-demo.png").string(), scaled.View());
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-icons: %s\n", error.what());
        return 1;
    }
}
