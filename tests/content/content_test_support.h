// Test-local components that hold every kind of field a scene file can carry, a registry that
// knows them, and small helpers for files and scenes.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "content/component_registry.h"
#include "content/scene_reader.h"
#include "engine/enum_names.h"

namespace qv::test {

enum class Shade { Light, Dark, Solarized };

}  // namespace qv::test

namespace qv {
template <>
struct EnumNames<test::Shade> {
    static constexpr std::array<std::string_view, 3> names{"Light", "Dark", "Solarized"};
};
}  // namespace qv

namespace qv::test {

struct Trim {
    std::string label;
    Color tint{1, 1, 1, 1};
    std::vector<int> marks;
    Ref<Object> anchor;

    template <class V>
    void VisitFields(V& visit) {
        visit("label", label);
        visit("tint", tint);
        visit("marks", marks);
        visit("anchor", anchor);
    }
};

class Marker : public ComponentOf<Marker> {
public:
    int id = 0;

    template <class V>
    void VisitFields(V& visit) {
        visit("id", id);
    }
};

class Gadget : public ComponentOf<Gadget> {
public:
    bool on = false;
    int count = 7;
    float speed = 1.5f;
    std::string label = "none";
    Vec2 size{1, 2};
    Vec3 offset;
    Color tint{0, 0, 0, 1};
    Shade shade = Shade::Light;
    Trim trim;
    std::vector<Vec2> path;
    std::vector<bool> flags;
    std::vector<Shade> shades;
    std::vector<Trim> trims;
    Ref<Object> anchor;
    Ref<Marker> marker;
    Ref<Gadget> partner;
    std::vector<Ref<Marker>> markers;

    // Whether every reference was bound when the load step ran.
    bool refsBoundAtLoad = false;
    void OnLoad() override { refsBoundAtLoad = anchor && marker && partner; }

    template <class V>
    void VisitFields(V& visit) {
        visit("on", on);
        visit("count", count);
        visit("speed", speed);
        visit("label", label);
        visit("size", size);
        visit("offset", offset);
        visit("tint", tint);
        visit("shade", shade);
        visit("trim", trim);
        visit("path", path);
        visit("flags", flags);
        visit("shades", shades);
        visit("trims", trims);
        visit("anchor", anchor);
        visit("marker", marker);
        visit("partner", partner);
        visit("markers", markers);
    }
};

// A component no registry knows.
class Stranger : public ComponentOf<Stranger> {
public:
    template <class V>
    void VisitFields(V&) {}
};

std::unique_ptr<ComponentRegistry> MakeTestRegistry();

// Reads `text` as "test.json".
SceneLoad Read(const ComponentRegistry& registry, std::string_view text);

// The template object at a scene path, or null.
Object* Find(const SceneTemplate& scene, std::string_view path);
Object* Find(const SceneRoots& roots, std::string_view path);

// A scene with every field kind set away from its defaults, references included.
extern const char* const kFullScene;

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Write(const std::string& relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);

// Names a parameterised case after its `label`: "two roots of one name" -> two_roots_of_one_name.
std::string TestName(const char* label);
struct NameByLabel {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return TestName(info.param.label);
    }
};

}  // namespace qv::test
