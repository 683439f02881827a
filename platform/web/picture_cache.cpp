#include "platform/web/picture_cache.h"

#include <cstdio>
#include <set>

#include "platform/raster/pictures.h"

// The page's side, in js/canvas.js.
extern "C" {
void qv_canvas_add_picture(int id, const unsigned char* alpha, int width, int height);
void qv_canvas_forget_pictures();
}

namespace qv {
namespace {

// Sizes change while a window is resized; past this many the cache starts again.
constexpr size_t kMaxPictures = 64;
void SayUnknownOnce(const std::string& name) {
    static std::set<std::string> said;
    if (said.insert(name).second)
        std::fprintf(stderr, "quorvel: no picture is named \"%s\"; it is drawn as a plain rectangle\n", name.c_str());
}

}  // namespace

int PictureCache::Find(const std::string& name, int width, int height, float uiScale) {
    const auto key = std::make_tuple(name, width, height);
    if (const auto it = ids_.find(key); it != ids_.end()) return it->second;
    const raster::Picture* picture = raster::FindPicture(name);
    if (!picture) {
        SayUnknownOnce(name);
        return kNoPicture;
    }
    raster::Mask mask(width, height);
    picture->draw(mask, uiScale);
    const int id = nextId_++;
    qv_canvas_add_picture(id, mask.alpha().data(), width, height);
    ids_.emplace(key, id);
    return id;
}

void PictureCache::BeginFrame() {
    // Never within a frame: pictures already placed in it must stay known to the page.
    if (ids_.size() >= kMaxPictures) Forget();
}

void PictureCache::Forget() {
    ids_.clear();
    qv_canvas_forget_pictures();
}

}  // namespace qv
