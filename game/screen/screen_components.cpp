/*
 * Registers the screen's component types and checks scenes that use them. The validator walks the
 * objects of a scene for references left empty, then, if the scene holds the screen or one of its
 * pages, walks them again for texts and pictures without a colour role. Both walks keep only the
 * first problem they meet, and no problem means the scene passes.
 */
#include "game/screen/screen_components.h"

#include <string>

#include "content/component_registry.h"
#include "engine/object.h"
#include "engine/object_tree.h"
#include "game/progress/no_more_levels_page.h"
#include "game/screen/daily_button.h"
#include "game/screen/leaderboard_manager.h"
#include "game/screen/leaderboard_page.h"
#include "game/screen/level_list_button.h"
#include "game/screen/landscape_place.h"
#include "game/screen/level_list_page.h"
#include "game/screen/menu_icon.h"
#include "game/screen/menu_page.h"
#include "game/screen/name_page.h"
#include "game/screen/settings_button.h"
#include "game/screen/settings_page.h"
#include "game/screen/skin_color.h"
#include "game/screen/tutorial.h"
#include "game/screen/ui_manager.h"

namespace qv {
namespace {

// The first reference or picture name left empty, by field name.
struct FirstUnconnected {
    // Empty means that nothing unconnected has been found yet.
    std::string field;
    // Handed to a component's VisitFields, which calls it once per field, so overload resolution
    // picks the check by the field's type. The order of the visit decides what is reported: a
    // NamePage lacking both Message and CancelButton is reported for Message.
    template <class T>
    void operator()(const char* name, Ref<T>& ref) {
        if (field.empty() && !ref) field = name;
    }
    void operator()(const char* name, std::string& picture) {
        if (field.empty() && picture.empty()) field = name;
    }
    // Fields of other types, such as numbers and flags, land here and are accepted with whatever
    // value they hold.
    template <class T>
    void operator()(const char*, T&) {}
};

// A problem at the first field of `component` left unconnected, if one is.
template <class C>
std::optional<SceneProblem> Unconnected(C* component, const char* why) {
    // GetComponent gives null on an object without this component, so callers can pass its result
    // straight in.
    if (!component) return std::nullopt;
    FirstUnconnected check;
    component->VisitFields(check);
    if (check.field.empty()) return std::nullopt;
    return SceneProblem::At(*component, check.field, why);
}

// The screen's scene, the end page and the pages paint every text and picture by its role; one
// without a role would keep the colour it was authored in, whatever the skin.
bool PaintedByRole(const SceneRoots& roots) {
    // Stays true once one object matches, whatever the later ones hold.
    bool painted = false;
    auto find = [&painted](const Object& o) {
        painted = painted || o.GetComponent<UIManager>() || o.GetComponent<NoMoreLevelsPage>() ||
                  o.GetComponent<SettingsPage>() || o.GetComponent<LevelListPage>() ||
                  o.GetComponent<LeaderboardPage>() || o.GetComponent<NamePage>();
    };
    VisitTrees<const Object>(roots, find);
    return painted;
}

// Reports the first text or image that has no SkinColor, or whose shared alpha names no element to
// share with.
std::optional<SceneProblem> UnpaintedElement(const SceneRoots& roots) {
    std::optional<SceneProblem> problem;
    auto check = [&problem](const Object& o) {
        // The visitor returns nothing and so cannot end the walk; after the first problem it skips
        // the remaining objects.
        if (problem || (!o.GetComponent<UIText>() && !o.GetComponent<UIImage>())) return;
        const SkinColor* role = o.GetComponent<SkinColor>();
        if (!role)
            problem = SceneProblem::At(o, "every text and picture of the screen names its colour role (a SkinColor)");
        else if (role->alpha == SkinAlpha::Shared && !role->alphaOf)
            problem = SceneProblem::At(*role, "alphaOf", "a shared alpha names the element it is shared with");
    };
    VisitTrees<const Object>(roots, check);
    return problem;
}

}  // namespace

// Within one object the checks run in a fixed order and each waits for the earlier ones to pass,
// so a later check never overwrites the problem already found.
std::optional<SceneProblem> ValidateScreenScene(const SceneRoots& roots) {
    std::optional<SceneProblem> problem;
    auto check = [&](const Object& o) {
        if (problem) return;
        problem = Unconnected(o.GetComponent<UIManager>(), "every element of the screen must be connected");
        if (!problem) problem = Unconnected(o.GetComponent<LevelListPage>(), "every element of the level list must be connected");
        if (!problem) problem = Unconnected(o.GetComponent<NamePage>(), "every element of the name page must be connected");
        if (!problem) problem = Unconnected(o.GetComponent<LevelListButton>(), "the level list's button needs the screen it hides");
        if (problem) return;
        // Only this one reference of the end page is required; its other fields are not looked at
        // here.
        if (auto* page = o.GetComponent<NoMoreLevelsPage>(); page && !page->PreviousPuzzleButton)
            problem = SceneProblem::At(*page, "PreviousPuzzleButton", "the end page needs its way back to the last level");
    };
    VisitTrees<const Object>(roots, check);
    // Roles are looked at only once the connections hold, and a scene with none of the screen's
    // pages may leave its elements without one.
    if (!problem && PaintedByRole(roots)) problem = UnpaintedElement(roots);
    return problem;
}

void RegisterScreenComponents(ComponentRegistry& registry) {
    // The name is text separate from the type, so renaming a class leaves its registered name as
    // it was until the string is changed too.
    registry.Register<UIManager>("UIManager");
    registry.Register<LeaderboardManager>("LeaderboardManager");
    registry.Register<Tutorial>("Tutorial");
    registry.Register<NoMoreLevelsPage>("NoMoreLevelsPage");
    registry.Register<LevelListPage>("LevelListPage");
    registry.Register<LevelListButton>("LevelListButton");
    registry.Register<DailyButton>("DailyButton");
    registry.Register<SettingsPage>("SettingsPage");
    registry.Register<LeaderboardPage>("LeaderboardPage");
    registry.Register<MenuPage>("MenuPage");
    registry.Register<SettingsButton>("SettingsButton");
    registry.Register<NamePage>("NamePage");
    registry.Register<MenuIcon>("MenuIcon");
    registry.Register<LandscapePlace>("LandscapePlace");
    registry.Register<SkinColor>("SkinColor");
    // The candidate is cut down to its roots, the only part these checks read.
    registry.AddSceneValidator([](const SceneCandidate& scene) { return ValidateScreenScene(scene.roots); });
}

}  // namespace qv
