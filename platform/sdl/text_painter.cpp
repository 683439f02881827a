#include "platform/sdl/text_painter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/sdl/screen_copy.h"

namespace qv {

namespace {

// Font indexes the loaded faces by `bold`, so regular must stay first.
constexpr const char* kFaceFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
// Beyond this a text would make a texture larger than renderers accept.
constexpr int kMaxFontPixels = 1024;
// Sizes open at once; more (a window being resized step by step) and the unused ones are closed.
constexpr size_t kMaxOpenFonts = 24;

bool ReadFile(const std::string& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

SDL_Color Unpacked(Uint32 rgb) {
    // Each cast keeps the low byte: 0x336699 gives 0x33, 0x66, 0x99. Alpha is full because Draw
    // sets it on the texture.
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, const std::string& fontDir) : renderer_(renderer) {
    for (int face = 0; face < 2; ++face) {
        const std::string path = fontDir + "/" + kFaceFiles[face];
        if (!ReadFile(path, faces_[face]) || faces_[face].empty()) {
            error_ = "cannot read the font " + path;
            return;
        }
    }
    // Opening one size of each face shows at start that the bytes are usable fonts; both stay open
    // for later texts.
    if (!Font(16, false) || !Font(16, true)) error_ = std::string("cannot open the fonts: ") + TTF_GetError();
}

// The pointer is borrowed from the map and may be closed by a later call that opens another size,
// so callers must not keep it.
TTF_Font* TextPainter::Font(int pixels, bool bold) {
    const auto key = std::make_pair(pixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (fonts_.size() >= kMaxOpenFonts) fonts_.clear();  // texts already made keep their textures
    const std::vector<char>& face = faces_[bold ? 1 : 0];
    // SDL reads these bytes in place for as long as the font is open, so `faces_` must not change
    // and must outlive `fonts_`; its earlier declaration ensures that at destruction.
    SDL_RWops* bytes = SDL_RWFromConstMem(face.data(), static_cast<int>(face.size()));
    // The 1 hands `bytes` to SDL_ttf, which closes it with the font.
    FontPtr font(TTF_OpenFontRW(bytes, 1, pixels));
    if (!font) return nullptr;
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

void TextPainter::Draw(const TextItem& item, int screenHeight) {
    const int pixels = std::min(kMaxFontPixels, static_cast<int>(std::lround(item.fontPixels)));
    if (pixels < 1) return;
    // Lines wrap at the element's width, as a level author lays them out.
    const int wrapWidth = std::max(0, static_cast<int>(std::floor(item.place.size.x)));
    // An element too low for two lines keeps its text on one: wrapped, it would spill out.
    const bool oneLine = item.place.size.y < 2.0f * static_cast<float>(pixels) && item.text.find('\n') == std::string::npos;
    const TextKey key{item.text, pixels, item.bold, wrapWidth, oneLine, static_cast<int>(item.align), PackedRgb(item.color),
                      MirrorOf(item.place)};
    const CachedTexture& texture = texts_.Get(key, [&] { return Render(key); });
    if (!texture.texture) return;
    SetTextureAlpha(texture.texture.get(), item.color);
    // Placed by its alignment across the element and centred up and down; a text larger than its
    // element overflows it evenly.
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    const float room = item.place.size.x - w;
    const float x = item.align == TextAlign::Left ? 0 : item.align == TextAlign::Right ? room : room * 0.5f;
    const float y = (item.place.size.y - h) * 0.5f;
    CopyPlaced(renderer_, texture.texture.get(), item.place, x, y, w, h, screenHeight);
}

TTF_Font* TextPainter::FittingFont(const TextKey& key, int& width) {
    // The width is nearly in proportion to the size; hinting may want a step or two more.
    int pixels = std::max(1, key.pixels * key.wrapWidth / std::max(1, width));
    for (int step = 0; step < 4 && pixels > 1; ++step, --pixels) {
        TTF_Font* font = Font(pixels, key.bold);
        int height = 0;
        if (!font || TTF_SizeUTF8(font, key.text.c_str(), &width, &height) != 0) return font;
        if (width <= key.wrapWidth) return font;
    }
    return Font(pixels, key.bold);
}

CachedTexture TextPainter::Render(const TextKey& key) {
    CachedTexture result;
    TTF_Font* font = Font(key.pixels, key.bold);
    if (!font) {
        warnings_.Warn(std::string("cannot open the font at ") + std::to_string(key.pixels) + " pixels: " + TTF_GetError());
        return result;
    }
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font, key.text.c_str(), &width, &height) != 0) width = 0;
    if (key.oneLine && key.wrapWidth > 0 && width > key.wrapWidth) font = FittingFont(key, width);
    if (!font) return result;
    // A text that fits, or one word, stays on its line.
    const bool wraps =
        !key.oneLine && width > key.wrapWidth && key.wrapWidth > 0 && key.text.find(' ') != std::string::npos;
    TTF_SetFontWrappedAlign(font, WrappedAlign(static_cast<TextAlign>(key.align)));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), Unpacked(key.rgb),
                                                          wraps ? static_cast<Uint32>(key.wrapWidth) : 0u);
    if (!surface) {
        warnings_.Warn("cannot draw the text \"" + key.text + "\": " + TTF_GetError());
        return result;
    }
    result.width = surface->w;
    result.height = surface->h;
    if (key.mirror && surface->format->BytesPerPixel == 4 && SDL_LockSurface(surface) == 0) {
        MirrorPixels(static_cast<Uint32*>(surface->pixels), surface->w, surface->h, surface->pitch / 4, key.mirror);
        SDL_UnlockSurface(surface);
    }
    result.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    SDL_FreeSurface(surface);
    if (!result.texture) {
        warnings_.Warn("cannot draw the text \"" + key.text + "\": " + SDL_GetError());
        return result;
    }
    SDL_SetTextureBlendMode(result.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(result.texture.get(), SDL_ScaleModeLinear);
    return result;
}

}  // namespace qv
