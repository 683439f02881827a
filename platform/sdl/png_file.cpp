/*
 * Converts between RgbaImage and PNG files with libpng's simplified interface, whose png_image
 * carries both the settings and the message of a failure. WritePng encodes the whole file in
 * memory before WriteWhole hands it to WriteFileAtomically; ReadPng decodes straight from the
 * file. Both return false with a reason in `error`.
 */
#include "platform/sdl/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/atomic_file.h"

namespace qv {

namespace {

std::string Reason(const png_image& image) { return image.message[0] ? image.message : "not a PNG the game can read"; }

bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (WriteFileAtomically(path, text, error)) return true;
    error = path + ": " + error;
    return false;
}

}  // namespace

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    // The byte count must match exactly, because the copy below sizes its target from the width
    // and height but runs over the pixels.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        error = "cannot write " + path + ": the picture has no pixels";
        return false;
    }
    std::vector<std::uint8_t> rgb(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
    // Copies three bytes of every four, dropping alpha.
    for (size_t i = 0, j = 0; i < image.pixels.size(); i += 4, j += 3) std::memcpy(&rgb[j], &image.pixels[i], 3);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer, this call only reports the size needed; the second call does the writing.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        error = "cannot write " + path + ": " + Reason(png);
        return false;
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) {
        error = "cannot write " + path + ": " + Reason(png);
        return false;
    }
    // The second call stores the number of bytes written in size.
    bytes.resize(size);
    return WriteWhole(path, bytes, error);
}

bool ReadPng(const std::string& path, RgbaImage& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = "cannot read " + path + ": " + Reason(png);
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which depends on it: 10 x 5 in RGBA takes 200
    // bytes.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + Reason(png);
        png_image_free(&png);
        return false;
    }
    // The caller's image changes only once decoding has succeeded.
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels = std::move(pixels);
    return true;
}

}  // namespace qv
