// The game's pictures at the sizes they are shown, made once from the shared coverage masks and
// kept by the page as white images that it tints with each image's colour.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/renderers.h"

namespace qv {

class PictureCache {
public:
    // Id of the picture `name` made at `width` x `height` mask pixels, sent to the page on first
    // use; kNoPicture for a name no picture has (said once on the console).
    int Find(const std::string& name, int width, int height, float uiScale);

    // Id of the shape of `mesh` stretched over `width` x `height` mask pixels: the colour marks
    // are drawn from the same masks as natively.
    int FindShape(Mesh mesh, int width, int height);

    static constexpr int kNoPicture = -1;

    // Starts the pictures of a new frame.
    void BeginFrame();

private:
    void Forget();
    int Add(const std::tuple<std::string, int, int>& key, const unsigned char* alpha);

    std::map<std::tuple<std::string, int, int>, int> ids_;
    int nextId_ = 0;
};

}  // namespace qv
