/*
 * Writes objects as JSON, for scene files and for state dumps. WriteObject and its helpers serve
 * both; what differs is the WriteContext, with its purpose and its function that names a
 * referenced object. The helpers go on after a refusal and leave it in the context, so a save has
 * to look at the error before it uses the JSON. A saved scene is also read back from its text
 * before SaveScene touches the disk.
 */
#include "content/scene_writer.h"

#include <unordered_map>

#include "content/json_text.h"
#include "content/object_settings.h"
#include "content/scene_reader.h"
#include "content/text_file.h"
#include "engine/world.h"

namespace qv {
namespace {

// out[key] = [write(item) for each item], each at its place.
template <class Items, class WriteItem>
void WriteList(Json& out, const char* key, const Items& items, WriteContext& context, WriteItem write) {
    PlaceStep step(context, key);
    // list refers into out, so out must gain no other key while the loop runs.
    Json& list = out[key] = Json::array();
    for (std::size_t i = 0; i < items.size(); ++i) {
        PlaceStep item(context, i);
        list.push_back(write(*items[i], context));
    }
}

Json WriteComponent(const Component& component, WriteContext& context) {
    Json out = Json::object();
    const ComponentType* type = context.registry().FindFor(component);
    if (!type) {
        // A dump does not look at the refusal, so there the component shows up with a null type
        // and no fields.
        context.Refuse("this component's type is not registered, so a scene file cannot name it");
        out[kComponentTypeKey] = nullptr;
        return out;
    }
    out[kComponentTypeKey] = type->name;
    if (!type->write) {
        context.Refuse("this build of the game does not write scenes");
        return out;
    }
    // Visiting needs a mutable component; writing changes nothing.
    type->write(const_cast<Component&>(component), out, context);
    return out;
}

Json WriteObject(const Object& object, WriteContext& context) {
    Json out = Json::object();
    ObjectSettings settings = ObjectSettings::Of(object);
    WriteFields(settings, out, context);
    // Settings at their defaults say nothing: leaving them out keeps level files short.
    if (settings.tag.empty()) out.erase("tag");
    if (settings.active) out.erase("active");
    if (settings.rotation == 0) out.erase("rotation");
    // {2, 2, 2} is written as 2 and {2, 1, 1} as an array, the two shapes ReadScale accepts; {1,
    // 1, 1} is left out.
    const Vec3& scale = object.localScale;
    if (!(scale == Vec3{1, 1, 1})) {
        PlaceStep step(context, kScaleKey);
        out[kScaleKey] = scale.x == scale.y && scale.y == scale.z ? WriteScalar(scale.x, context) : WriteScalar(scale, context);
    }
    if (!object.components().empty()) WriteList(out, kComponentsKey, object.components(), context, WriteComponent);
    if (!object.children().empty()) WriteList(out, kChildrenKey, object.children(), context, WriteObject);
    return out;
}

Json WriteObjects(const std::vector<const Object*>& roots, WriteContext& context) {
    Json scene = Json::object();
    WriteList(scene, "objects", roots, context, WriteObject);
    return scene;
}

// The path in the file of each object written; an object met twice keeps its first.
struct WrittenPaths {
    std::vector<std::string> paths;
    std::unordered_map<const Object*, std::size_t> index;  // into paths

    // Example: for the roots Level and its own child Board, Board is entered as "Level/Board" and
    // the later "Board" is ignored; with Board first it is the other way round. Both paths exist
    // in the text, as each root is written in full.
    void Collect(const Object& object, const std::string& path) {
        if (index.emplace(&object, paths.size()).second) paths.push_back(path);
        for (const auto& child : object.children()) Collect(*child, path + "/" + child->name);
    }
};

}  // namespace

SceneText WriteSceneText(const std::vector<const Object*>& roots, const ComponentRegistry& registry,
                         const std::string& file) {
    // Paths are collected before writing starts, since a reference may point at an object that is
    // written later.
    WrittenPaths written;
    for (const Object* root : roots) {
        if (!root) return {"", file + ": /objects: a null object cannot be written"};
        written.Collect(*root, root->name);
    }
    WriteContext context(registry, WritePurpose::Save, [&written](const Object& target) -> std::optional<std::string> {
        const auto at = written.index.find(&target);
        // A target that is not under these roots has no path in the file.
        if (at == written.index.end()) return std::nullopt;
        return written.paths[at->second];
    });
    const Json scene = WriteObjects(roots, context);
    if (const auto& error = context.error()) return {"", error->Message(file)};
    std::string text = FormatJson(scene);
    // What the reader refuses (a name repeated among siblings, a colour out of range, ...) must
    // never reach a file: read it back, as the game will.
    const SceneLoad check = ReadScene(text, file, registry, {.runValidators = false});
    if (!check) return {"", check.error};
    return {std::move(text), ""};
}

SceneSave SaveScene(const std::vector<const Object*>& roots, const std::filesystem::path& path,
                    const ComponentRegistry& registry) {
    const std::string file = path.generic_string();
    const SceneText scene = WriteSceneText(roots, registry, file);
    if (!scene.error.empty()) return {scene.error};
    std::string error;
    if (!WriteFileAtomically(path, scene.text, error)) return {file + ": " + error};
    return {};
}

Json DumpObject(const Object& object, const ComponentRegistry& registry) {
    // Path needs no table of written objects, so a reference out of the dumped object gets a name
    // too.
    WriteContext context(registry, WritePurpose::Dump, [](const Object& target) -> std::optional<std::string> {
        return target.Path();
    });
    return WriteObject(object, context);
}

Json DumpWorld(const World& world, const ComponentRegistry& registry) {
    Json list = Json::array();
    for (const auto& root : world.roots()) list.push_back(DumpObject(*root, registry));
    return Json::object({{"objects", std::move(list)}});
}

}  // namespace qv
