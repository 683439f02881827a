// The game's pictures, drawn by code at the size they are shown so that they stay sharp on any
// screen. Scene files name them (a UIImage's `sprite`, the screen's signed-in and signed-out
// pictures); each is a white coverage mask that the frontend tints with the image's colour.
#pragma once

#include <string_view>
#include <vector>

#include "platform/raster/mask.h"

namespace qv::raster {

// Draws a picture over the whole of `mask`; `uiScale` turns reference pixels into the mask's.
using PictureDrawer = void (*)(Mask& mask, float uiScale);

struct Picture {
    std::string_view name;
    PictureDrawer draw;
};

// Every picture the scene files may name.
const std::vector<Picture>& Pictures();
// The picture of this name, or null.
const Picture* FindPicture(std::string_view name);

}  // namespace qv::raster
