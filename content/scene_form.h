// A shorter file form for one kind of scene (the game's levels): a file whose top-level object
// holds the form's key stands for a scene in the general object form, which the form's expansion
// writes out; the general reader then reads that, so both forms give the same objects.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/json.h"
#include "content/place.h"

namespace qv {

// A place in the expanded scene and the place in the file it came from, so that a refusal of an
// expanded object names the file's own place: "/objects/0/children/2" -> "/objects/0".
struct PlaceAlias {
    std::string expanded;
    std::string file;
    // True when the file holds the object in the general form, so places inside it carry over.
    bool keepsInside = false;
};

struct SceneExpansion {
    Json scene;                       // {"objects": [...]}
    std::vector<PlaceAlias> aliases;  // longest match wins
};

struct SceneForm {
    std::string key;
    // The general form of `file`, or nullopt after failing at its place in `place`.
    std::function<std::optional<SceneExpansion>(const Json& file, PlaceTracker& place)> expand;
    // For a file on disk in the general form: why it must be in this form instead (an old level
    // file), or nullopt. Read in the general form, such a file would be taken for what it no longer
    // means, so it is refused rather than guessed at.
    std::function<std::optional<ContentError>(const Json& file, const std::string& fileName)> refuseObjectForm;
};

}  // namespace qv
