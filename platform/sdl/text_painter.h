// Draws the UI's texts with SDL_ttf: each string rendered once per size, face and colour; its
// alpha is applied as it is drawn, so fading a text makes no new texture.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <compare>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/warnings.h"

namespace qv {

class TextPainter {
public:
    // Reads the regular and bold faces from `fontDir`; see ok() and error().
    TextPainter(SDL_Renderer* renderer, const std::string& fontDir);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void Draw(const TextItem& text, int screenHeight);
    void EndFrame() { texts_.EndFrame(kKeepFrames); }
    void Clear() { texts_.Clear(); }
    size_t cachedTextures() const { return texts_.size(); }

private:
    static constexpr std::int64_t kKeepFrames = 120;

    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

    struct TextKey {
        std::string text;
        int pixels;
        bool bold;
        int wrapWidth;  // 0: lines break only at line breaks
        bool oneLine;   // the element holds one line: a text too wide shrinks to its width instead
        int align;
        Uint32 rgb;
        int mirror;
        auto operator<=>(const TextKey&) const = default;
    };

    TTF_Font* Font(int pixels, bool bold);
    // The font a one-line text fits its width in: the key's own size, or the largest smaller one.
    TTF_Font* FittingFont(const TextKey& key, int& width);
    CachedTexture Render(const TextKey& key);

    SDL_Renderer* renderer_;
    std::vector<char> faces_[2];  // regular, bold: the font files, read once
    std::map<std::pair<int, bool>, FontPtr> fonts_;
    TextureCache<TextKey> texts_;
    OnceWarnings warnings_;
    std::string error_;
};

}  // namespace qv
