// The build list's files alone, for a reader that makes no scenes (the game services): checked
// as the game's build list reader checks them (build_list.h), which reads its entries here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/json.h"
#include "content/place.h"

namespace qv {

struct BuildListFiles {
    // By build index: none for "", several for pages; relative to the list's folder, as it names them.
    std::vector<std::vector<std::string>> files;
    std::string error;  // the first problem, on one line

    bool ok() const { return error.empty(); }
};

BuildListFiles LoadBuildListFiles(const std::string& path);

// The list's entries, each the files of one build index, or nullopt after a refusal at its place
// on `place`. A path must stay inside `folder`, the list's own.
std::optional<std::vector<std::vector<std::string>>> ReadBuildListEntries(const Json& json, const std::string& folder,
                                                                          PlaceTracker& place);

}  // namespace qv
