/*
 * Turns scene JSON into a SceneTemplate, or into one message with the place and reason of the
 * first failure. ReadScene and LoadScene meet in ReadSceneText; text in a registered shorter form
 * is expanded, then goes through the same SceneReader as the general form. The reader builds the
 * object tree, binds references by path and runs the validators, the last two only while the
 * shared context holds no error. Places recorded while reading let these later steps point back
 * into the file.
 */
#include "content/scene_reader.h"

#include <algorithm>
#include <unordered_map>

#include "content/json_text.h"
#include "content/messages.h"
#include "content/object_settings.h"
#include "content/text_file.h"
#include "engine/file_path.h"

namespace qv {
namespace {

constexpr const char* kObjectsKey = "objects";

// Walks the path one name at a time: the first name is looked up among the roots, the later ones
// among the children of the object found so far. For "Level/Board" (11 characters) the names are
// [0,5) and [6,11), then start becomes 12 and the loop ends. An empty path or a trailing '/' still
// gives an empty name, which CheckName lets no object have, so nothing is found.
Object* FindByScenePath(const SceneRoots& roots, std::string_view path) {
    Object* found = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (!found) {
            const auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& root) { return root->name == name; });
            if (it == roots.end()) return nullptr;
            found = it->get();
        } else {
            found = found->FindChild(std::string(name));
            if (!found) return nullptr;
        }
        start = end + 1;
    }
    return found;
}

// One reader serves one scene. Call ReadScene, then BindRefs, then Validate, stopping at a
// failure, and Finish last, since it moves the objects out. The aliases must be set before Finish,
// which is where they are used.
class SceneReader {
public:
    explicit SceneReader(const ComponentRegistry& registry)
        : registry_(registry), context_(registry), home_(std::make_unique<TemplateWorld>()) {}

    void ReadScene(const Json& json);
    void BindRefs();
    void Validate(std::string_view file, int buildIndex);
    SceneLoad Finish(const std::string& file);
    bool failed() const { return context_.failed(); }
    // The scene was expanded from a shorter form: refusals name the places of that form's file.
    void SetAliases(std::vector<PlaceAlias> aliases) { aliases_ = std::move(aliases); }

private:
    void ReadObjectList(const Json& json, Object* parent, const std::string& parentPath);
    std::unique_ptr<Object> ReadObject(const Json& json, const std::string& parentPath);
    bool CheckName(const Json& json, const std::string& name);
    void ReadScale(const Json& json, Object& object);
    void ReadComponents(const Json& json, Object& object);
    void ReadComponent(const Json& json, Object& object);
    const ComponentType* FindType(const Json& type);
    std::string PlaceOf(const SceneProblem& problem) const;
    const std::string& PlaceRead(const Object& object) const {
        const auto found = placeIndex_.find(&object);
        return places_[found == placeIndex_.end() ? 0 : found->second];
    }

    const ComponentRegistry& registry_;
    ReadContext context_;
    // Declared before roots_, so that it is destroyed after them: the objects are built in
    // home_->world, and a failed read drops them together with the reader.
    std::unique_ptr<TemplateWorld> home_;
    SceneRoots roots_;
    std::vector<std::string> places_;                    // of the objects, in reading order
    std::unordered_map<const Object*, std::size_t> placeIndex_;  // an object's place in places_
    SceneTemplate::Remaps remaps_;
    std::vector<PlaceAlias> aliases_;
};

// `place` ("/objects/0/children/1 (Level/Board)") with its expanded prefix turned into the file's
// place: the longest alias that ends at a segment boundary.
std::string FilePlace(const std::string& place, const std::vector<PlaceAlias>& aliases) {
    // Example: with an alias from "/objects/0/children/2" to "/objects/0", the place
    // "/objects/0/children/2/components/0 (Level/Board)" becomes "/objects/0 (Level/Board)", or
    // "/objects/0/components/0 (Level/Board)" if the alias keeps its inside.
    const PlaceAlias* best = nullptr;
    for (const auto& alias : aliases) {
        if (place.compare(0, alias.expanded.size(), alias.expanded) != 0) continue;
        // The character after the prefix must end a segment, or "/objects/1" would also claim
        // "/objects/10". When the place is exactly the alias, the blank stands in for that end.
        const char next = place.size() > alias.expanded.size() ? place[alias.expanded.size()] : ' ';
        if ((next == '/' || next == ' ') && (!best || alias.expanded.size() > best->expanded.size())) best = &alias;
    }
    if (!best) return place;
    const std::string rest = place.substr(best->expanded.size());
    // What follows an object that the form writes in its own way (a dot in a row of letters) is
    // not a place in the file; the object's path after it still says which one.
    if (best->keepsInside || rest.empty() || rest[0] != '/') return best->file + rest;
    const std::size_t path = rest.find(" (");
    return best->file + (path == std::string::npos ? "" : rest.substr(path));
}

void SceneReader::ReadScene(const Json& json) {
    if (!json.is_object()) return context_.Fail(Expected("an object {\"objects\": [...]}", json));
    const std::string_view known[] = {kObjectsKey};
    if (const std::string* key = FirstUnknownKey(json, known)) {
        PlaceStep step(context_, *key);
        return context_.Fail(UnknownKey(*key, known));
    }
    const auto objects = json.find(kObjectsKey);
    if (objects == json.end()) return context_.Fail("a scene file needs a list of \"objects\"");
    PlaceStep step(context_, kObjectsKey);
    ReadObjectList(*objects, nullptr, "");
}

// Reads the siblings in file order and hands them to parent, or to roots_ when parent is null.
// Stops at the first object that fails. parentPath serves only the message about a repeated name.
void SceneReader::ReadObjectList(const Json& json, Object* parent, const std::string& parentPath) {
    if (!json.is_array()) return context_.Fail(Expected("an array of objects", json));
    std::unordered_map<std::string_view, const Object*> siblings;  // keyed by the objects' own names, which stay put
    for (std::size_t i = 0; i < json.size(); ++i) {
        PlaceStep step(context_, i);
        auto object = ReadObject(json[i], parentPath);
        if (!object) return;
        const auto [first, fresh] = siblings.emplace(object->name, object.get());
        if (!fresh) {
            PlaceStep nameStep(context_, "name");
            const std::string where = parent ? "under " + Quote(parentPath) : "at the top of the scene";
            return context_.Fail("another object " + where + " is already named " + Quote(object->name) + " (" +
                                 PlaceRead(*first->second) + "); sibling names must differ so that paths name one object");
        }
        if (parent)
            parent->AddChild(std::move(object));
        else
            roots_.push_back(std::move(object));
    }
}

// Settings come first, because the object is built with its name; then scale, components and
// children, the last two skipped once something has failed. Returns null on a failure, which frees
// the half-read object and whatever was attached to it.
std::unique_ptr<Object> SceneReader::ReadObject(const Json& json, const std::string& parentPath) {
    ObjectSettings settings;
    ReadFields(json, settings, context_, {kScaleKey, kComponentsKey, kChildrenKey});
    if (context_.failed() || !CheckName(json, settings.name)) return nullptr;
    auto object = std::make_unique<Object>(home_->world, settings.name);
    settings.ApplyTo(*object);
    // Recorded before the children are read, so places_ has a parent ahead of its children. The
    // place is stored now because the steps that make it up are gone by the time a validator
    // reports.
    placeIndex_.emplace(object.get(), places_.size());
    places_.push_back(context_.place());
    if (const auto scale = json.find(kScaleKey); scale != json.end()) {
        PlaceStep step(context_, kScaleKey);
        ReadScale(*scale, *object);
    }
    if (const auto components = json.find(kComponentsKey); components != json.end() && !context_.failed()) {
        PlaceStep step(context_, kComponentsKey);
        ReadComponents(*components, *object);
    }
    if (const auto children = json.find(kChildrenKey); children != json.end() && !context_.failed()) {
        PlaceStep step(context_, kChildrenKey);
        // The path of this object: a root "Level" gives "Level", its child "Board" gives
        // "Level/Board".
        ReadObjectList(*children, object.get(), parentPath.empty() ? settings.name : parentPath + "/" + settings.name);
    }
    if (context_.failed()) return nullptr;
    return object;
}

bool SceneReader::CheckName(const Json& json, const std::string& name) {
    if (!json.contains("name")) {
        context_.Fail("an object needs a \"name\"");
        return false;
    }
    PlaceStep step(context_, "name");
    if (name.empty()) context_.Fail("an object's name cannot be empty");
    if (name.find('/') != std::string::npos)
        context_.Fail("an object's name cannot contain '/', which separates the names in a path");
    return !context_.failed();
}

// A single number scales the three axes alike, so 2 gives {2, 2, 2}; an array sets them one by
// one.
void SceneReader::ReadScale(const Json& json, Object& object) {
    if (json.is_number()) {
        float scale = 1;
        ReadScalar(json, scale, context_);
        object.localScale = {scale, scale, scale};
    } else if (json.is_array()) {
        ReadScalar(json, object.localScale, context_);
    } else {
        context_.Fail(Expected("a number or an array [x, y, z]", json));
    }
}

void SceneReader::ReadComponents(const Json& json, Object& object) {
    if (!json.is_array()) return context_.Fail(Expected("an array of components", json));
    for (std::size_t i = 0; i < json.size() && !context_.failed(); ++i) {
        PlaceStep step(context_, i);
        ReadComponent(json[i], object);
    }
}

// The component joins the object only once its fields have been read without a failure, so the
// components of an accepted object match the file's list with no gaps. PlaceOf counts on that.
void SceneReader::ReadComponent(const Json& json, Object& object) {
    if (!json.is_object()) return context_.Fail(Expected("a component {\"type\": ...}", json));
    const auto type = json.find(kComponentTypeKey);
    if (type == json.end()) return context_.Fail("a component needs a \"type\"");
    const ComponentType* registered = FindType(*type);
    if (!registered) return;
    auto component = registered->create();
    registered->read(json, *component, context_);
    if (context_.failed()) return;
    // Keyed by the template component's address, which stays the same when ownership moves to the
    // object on the next line. SceneTemplate looks the function up by that address when it copies
    // the scene.
    remaps_.emplace(component.get(), registered->remap);
    object.AddComponent(std::move(component));
}

const ComponentType* SceneReader::FindType(const Json& type) {
    PlaceStep step(context_, kComponentTypeKey);
    if (!type.is_string()) {
        context_.Fail(Expected("a component type name", type));
        return nullptr;
    }
    const auto& typeName = type.get_ref<const std::string&>();
    const ComponentType* registered = registry_.Find(typeName);
    if (!registered)
        context_.Fail("unknown component type " + Quote(typeName) + DidYouMean(typeName, registry_.TypeNames()));
    return registered;
}

// Runs after the whole tree exists, since a path may name an object further down the file. The
// steps of the read are gone by now, so a refusal uses the place stored with the reference.
void SceneReader::BindRefs() {
    for (const auto& ref : context_.refs()) {
        Object* target = FindByScenePath(roots_, ref.path);
        if (!target) return context_.FailAt(ref.place, "no object has the path " + Quote(ref.path));
        if (!ref.bind(*target)) return context_.FailAt(ref.place, Quote(ref.path) + " has no " + ref.targetType);
    }
}

void SceneReader::Validate(std::string_view file, int buildIndex) {
    const SceneCandidate candidate{roots_, file, buildIndex};
    for (const auto& validator : registry_.sceneValidators()) {
        if (const auto problem = validator(candidate)) return context_.FailAt(PlaceOf(*problem), problem->reason);
    }
}

// Example: field "markers/1" of the second component of Level/Board, read at
// "/objects/0/children/1", gives "/objects/0/children/1/components/1/markers/1 (Level/Board)". A
// problem of the whole scene, or of an object this reader did not read, gives "/".
std::string SceneReader::PlaceOf(const SceneProblem& problem) const {
    const Object* object = problem.component ? &problem.component->object() : problem.object;
    const auto known = object ? placeIndex_.find(object) : placeIndex_.end();
    if (known == placeIndex_.end()) return "/";
    std::string place = places_[known->second];
    if (problem.component) {
        const auto& components = object->components();
        const auto it = std::find_if(components.begin(), components.end(),
                                     [&](const auto& c) { return c.get() == problem.component; });
        place.append("/").append(kComponentsKey).append("/").append(std::to_string(it - components.begin()));
        if (!problem.field.empty()) place.append("/").append(problem.field);
    }
    // FilePlace looks for this " (" to find the object's path again.
    return place + " (" + object->Path() + ")";
}

SceneLoad SceneReader::Finish(const std::string& file) {
    if (const auto& error = context_.error())
        return {nullptr, ContentError{FilePlace(error->place, aliases_), error->reason}.Message(file)};
    return {std::make_shared<const SceneTemplate>(std::move(home_), std::move(roots_), std::move(remaps_)), ""};
}

// The first registered form whose key is in the top-level object wins. Null means the general
// form, also for JSON that is not an object, which SceneReader::ReadScene then refuses.
const SceneForm* FormOf(const Json& json, const ComponentRegistry& registry) {
    if (!json.is_object()) return nullptr;
    for (const auto& form : registry.sceneForms())
        if (json.contains(form.key)) return &form;
    return nullptr;
}

SceneLoad ReadGeneralForm(const Json& json, const std::string& file, const ComponentRegistry& registry,
                          const SceneReadOptions& options, std::vector<PlaceAlias> aliases) {
    SceneReader reader(registry);
    reader.SetAliases(std::move(aliases));
    reader.ReadScene(json);
    // References are bound only into a scene that was read in full: a failed read may leave
    // them waiting on values that are gone.
    if (!reader.failed()) reader.BindRefs();
    if (!reader.failed() && options.runValidators) reader.Validate(file, options.buildIndex);
    return reader.Finish(file);
}

SceneLoad ReadSceneJson(const Json& json, const std::string& file, const ComponentRegistry& registry,
                        const SceneReadOptions& options, bool onDisk) {
    const SceneForm* form = FormOf(json, registry);
    if (!form) {
        // ReadScene passes false here, so text such as the one WriteSceneText reads back is not
        // put to this check. A form without a refuseObjectForm is passed over.
        if (onDisk)
            for (const auto& other : registry.sceneForms())
                if (auto refusal = other.refuseObjectForm ? other.refuseObjectForm(json, file) : std::nullopt)
                    return {nullptr, refusal->Message(file)};
        return ReadGeneralForm(json, file, registry, options, {});
    }
    // The form reports to its own tracker, in places of the file itself, so no aliases are needed.
    // expand must have failed there before it returns nullopt, because the error is dereferenced
    // without a check.
    PlaceTracker place;
    std::optional<SceneExpansion> expanded = form->expand(json, place);
    if (!expanded) return {nullptr, place.error()->Message(file)};
    return ReadGeneralForm(expanded->scene, file, registry, options, std::move(expanded->aliases));
}

SceneLoad ReadSceneText(std::string_view text, const std::string& file, const ComponentRegistry& registry,
                        const SceneReadOptions& options, bool onDisk) {
    const JsonParse parsed = ParseJson(text);
    if (parsed.error) return {nullptr, parsed.error->Message(file)};
    return ReadSceneJson(parsed.value, file, registry, options, onDisk);
}

}  // namespace

SceneLoad ReadScene(std::string_view text, const std::string& file, const ComponentRegistry& registry,
                    const SceneReadOptions& options) {
    return ReadSceneText(text, file, registry, options, false);
}

SceneLoad LoadScene(const std::string& path, const ComponentRegistry& registry,
                    const SceneReadOptions& options) {
    const std::string file = ShownPath(path);
    std::string text, error;
    if (!ReadTextFile(path, text, error)) return {nullptr, file + ": " + error};
    return ReadSceneText(text, file, registry, options, true);
}

}  // namespace qv
