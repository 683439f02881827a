// The game's pictures at the sizes they are shown, made once from the shared coverage masks and
// kept by the page as white images that it tints with each image's colour.
#pragma once

#include <map>
#include <string>
#include <tuple>

namespace qv {

class PictureCache {
public:
    // Id of the picture `name` made at `width` x `height` mask pixels, sent to the page on first
    // use; kNoPicture for a name no picture has (said once on the console).
    int Find(const std::string& name, int width, int height, float uiScale);

    static constexpr int kNoPicture = -1;

    // Starts the pictures of a new frame.
    void BeginFrame();

private:
    void Forget();

    std::map<std::tuple<std::string, int, int>, int> ids_;
    int nextId_ = 0;
};

}  // namespace qv
