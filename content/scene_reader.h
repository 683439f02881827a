// Scene files to validated scene templates. Reading is all or nothing: a file that does not
// parse, holds a wrong type or value, names an object that is not there, repeats a name among
// siblings, or that a scene validator refuses, gives no scene and one message naming the file,
// the place in it and the reason.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/component_registry.h"
#include "content/scene_template.h"

namespace qv {

struct SceneReadOptions {
    int buildIndex = -1;        // shown to the validators
    bool runValidators = true;  // false checks the file format only
};

struct SceneLoad {
    std::shared_ptr<const SceneTemplate> scene;
    std::string error;  // one line when there is no scene

    explicit operator bool() const { return scene != nullptr; }
};

// `file` names the text in the message. The text may be in the general object form or in a form
// the registry adds (content/scene_form.h).
SceneLoad ReadScene(std::string_view text, const std::string& file, const ComponentRegistry& registry,
                    const SceneReadOptions& options = {});

// As ReadScene, and a file in the general object form that a registered form claims (an old level
// file) is refused with the form's message.
SceneLoad LoadScene(const std::string& path, const ComponentRegistry& registry,
                    const SceneReadOptions& options = {});

}  // namespace qv
