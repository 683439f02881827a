#include "platform/web/picture_cache.h"

#include <algorithm>
#include <vector>

#include "engine/error_line.h"

#include "platform/raster/pictures.h"
#include "platform/raster/shapes.h"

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
    static std::vector<std::string> said;  // a few names at most: a search costs less code than a set
    if (std::find(said.begin(), said.end(), name) != said.end()) return;
    said.push_back(name);
    WriteErrorLine("quorvel: no picture is named \"" + name + "\"; it is drawn as a plain rectangle");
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
    return Add(key, mask.alpha().data());
}

// Keyed apart from the pictures: no picture's name starts with a '#'.
int PictureCache::FindShape(Mesh mesh, int width, int height) {
    const auto key = std::make_tuple("#" + std::to_string(static_cast<int>(mesh)), width, height);
    if (const auto it = ids_.find(key); it != ids_.end()) return it->second;
    const raster::Mask mask = raster::ShapeMask(
        mesh, {0, 0, static_cast<float>(width), static_cast<float>(height)}, width, height);
    return Add(key, mask.alpha().data());
}

int PictureCache::Add(const std::tuple<std::string, int, int>& key, const unsigned char* alpha) {
    const int id = nextId_++;
    qv_canvas_add_picture(id, alpha, std::get<1>(key), std::get<2>(key));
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
