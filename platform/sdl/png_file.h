// PNG files of the screen, through libpng.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// 8-bit RGBA pixels, the top row first.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    std::array<std::uint8_t, 4> at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};

// Writes the image's colours as an opaque RGB PNG. The file appears whole or not at all: it is
// written beside its place and then moved there, so an older file is never left half replaced.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);

// Reads any PNG as RGBA.
bool ReadPng(const std::string& path, RgbaImage& image, std::string& error);

}  // namespace qv
