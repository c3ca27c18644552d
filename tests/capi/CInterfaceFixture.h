#pragma once
// Pictures for the C interface's tests: B, G, R, A rows with a value of their own in every
// byte, held in vectors, and the ombrix_image over them.

#include "ombrix/ombrix.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct TTestPicture {
    TTestPicture(int width, int height, uint8_t seed, int padding = 0)
        : Bytes(static_cast<size_t>((width * 4 + padding) * height)), Image{nullptr, width, height,
                                                                            width * 4 + padding} {
        uint32_t state = seed * 2654435761u + 1;
        for (uint8_t& byte : Bytes) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<uint8_t>(state >> 24);
        }
        // Opaque, so that a frame is exactly a mix of the pictures' pixels.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Bytes[static_cast<size_t>(y * Image.stride + 4 * x + 3)] = 255;
        Image.pixels = Bytes.data();
    }
    // The bytes of the pixels alone, without the padding of the rows.
    std::vector<uint8_t> Pixels() const {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < Image.height; ++y)
            pixels.insert(pixels.end(), Bytes.begin() + y * Image.stride,
                          Bytes.begin() + y * Image.stride + 4 * Image.width);
        return pixels;
    }

    std::vector<uint8_t> Bytes;
    ombrix_image Image;
};

// An ombrix_transition freed when it goes.
struct TTransitionHandle {
    explicit TTransitionHandle(ombrix_transition* transition) : Transition(transition) {}
    ~TTransitionHandle() { ombrix_transition_free(Transition); }
    TTransitionHandle(const TTransitionHandle&) = delete;
    TTransitionHandle& operator=(const TTransitionHandle&) = delete;
    ombrix_transition* Transition;
};
