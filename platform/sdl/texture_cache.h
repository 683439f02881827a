// Textures kept between frames and let go once unused for a while, so that texts and shapes that
// change (a move counter, a pulsing dot) do not pile up.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>

namespace qv {

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct CachedTexture {
    TexturePtr texture;  // null when making it failed: not tried again while it stays in use
    int width = 0, height = 0;
    std::int64_t lastUsed = 0;
};

template <class Key>
class TextureCache {
public:
    // The texture of `key`, made by `make()` (a CachedTexture) the first time it is asked for.
    template <class Make>
    const CachedTexture& Get(const Key& key, Make&& make) {
        auto it = entries_.find(key);
        if (it == entries_.end()) it = entries_.emplace(key, make()).first;
        it->second.lastUsed = frame_;
        return it->second;
    }

    // Ends a frame: textures unused for `keepFrames` frames go.
    void EndFrame(std::int64_t keepFrames) {
        for (auto it = entries_.begin(); it != entries_.end();)
            it = frame_ - it->second.lastUsed > keepFrames ? entries_.erase(it) : std::next(it);
        ++frame_;
    }
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

private:
    std::map<Key, CachedTexture> entries_;
    std::int64_t frame_ = 0;
};

}  // namespace qv
