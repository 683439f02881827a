// Where a UI text's letters fall on screen, by the native painter's rules (text_painter.cpp): the
// font at the element's size, one line shrunk to the width of an element too low for two, else
// lines wrapped at its width; placed by its alignment across the element and centred up and down.
// For the layout test, which must see the letters, not the elements' rectangles, to tell whether
// two texts overlap.
#pragma once

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui.h"

namespace qv::test {

class TextExtent {
public:
    // Left, bottom, right, top in screen pixels, bottom-left origin.
    using Box = std::array<float, 4>;

    explicit TextExtent(const std::string& fontDir) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) return;
        faces_[0] = Read(fontDir + "/DejaVuSans.ttf");
        faces_[1] = Read(fontDir + "/DejaVuSans-Bold.ttf");
    }
    ~TextExtent() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    }
    TextExtent(const TextExtent&) = delete;
    TextExtent& operator=(const TextExtent&) = delete;

    bool ok() const { return !faces_[0].empty() && !faces_[1].empty(); }

    struct Drawn {
        Box box;
        int pixels;  // the font's size as drawn: smaller than the element's for a line shrunk to fit
    };

    // The letters of `text` drawn in the element at `rect` (x, y, width, height, as
    // RectTransform::ScreenRect gives it), `pixels` its font's size on this screen.
    Drawn Of(const UIText& text, const std::array<float, 4>& rect, float pixels) {
        const int size = static_cast<int>(std::lround(pixels));
        const int wrapWidth = std::max(0, static_cast<int>(std::floor(rect[2])));
        const bool oneLine = rect[3] < 2.0f * static_cast<float>(size) && text.text.find('\n') == std::string::npos;
        TTF_Font* font = Font(size, text.bold);
        int w = 0, h = 0;
        int drawnSize = size;
        if (!font || TTF_SizeUTF8(font, text.text.c_str(), &w, &h) != 0) return {{rect[0], rect[1], rect[0], rect[1]}, size};
        if (oneLine && wrapWidth > 0 && w > wrapWidth) {
            for (int smaller = std::max(1, size * wrapWidth / std::max(1, w)), step = 0; step < 4 && smaller > 1; ++step, --smaller) {
                drawnSize = smaller;
                font = Font(smaller, text.bold);
                if (!font || TTF_SizeUTF8(font, text.text.c_str(), &w, &h) != 0 || w <= wrapWidth) break;
            }
        } else if (!oneLine && w > wrapWidth && wrapWidth > 0 && text.text.find(' ') != std::string::npos) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), SDL_Color{0, 0, 0, 255},
                                                               static_cast<Uint32>(wrapWidth))) {
                w = s->w;
                h = s->h;
                SDL_FreeSurface(s);
            }
        }
        const float room = rect[2] - static_cast<float>(w);
        const float x = text.align == TextAlign::Left ? 0 : text.align == TextAlign::Right ? room : room * 0.5f;
        const float y = (rect[3] - static_cast<float>(h)) * 0.5f;
        // The font's line box holds space above the capitals and below the descenders, which a
        // neighbour's letters may share without touching these.
        const float leading = static_cast<float>(h) * 0.12f;
        return {{rect[0] + x, rect[1] + y + leading, rect[0] + x + static_cast<float>(w), rect[1] + y + static_cast<float>(h) - leading},
                drawnSize};
    }

private:
    static std::vector<char> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    TTF_Font* Font(int pixels, bool bold) {
        const auto key = std::make_pair(pixels, bold);
        if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        std::vector<char>& face = faces_[bold ? 1 : 0];
        SDL_RWops* bytes = SDL_RWFromConstMem(face.data(), static_cast<int>(face.size()));
        TTF_Font* font = bytes ? TTF_OpenFontRW(bytes, 1, pixels) : nullptr;
        if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        fonts_[key] = font;
        return font;
    }

    std::vector<char> faces_[2];
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace qv::test
