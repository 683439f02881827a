#include "game/screen/skin_color.h"

#include <vector>

#include "engine/object_tree.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace qv {
namespace {

Color* ColorOf(Object& o) {
    if (auto* text = o.GetComponent<UIText>()) return &text->color;
    if (auto* image = o.GetComponent<UIImage>()) return &image->color;
    return nullptr;
}

float AlphaOf(Object* o) {
    Color* color = o ? ColorOf(*o) : nullptr;
    return color ? color->a : 0.0f;
}

struct Paint {
    Color* target;
    Color color;
};

}  // namespace

void PaintBySkinRoles(const World& world) {
    std::vector<Paint> paints;
    auto plan = [&paints](Object& o) {
        const SkinColor* role = o.GetComponent<SkinColor>();
        Color* target = role ? ColorOf(o) : nullptr;
        if (!target) return;
        const Color color = SkinRoleColor(role->role);
        switch (role->alpha) {
            case SkinAlpha::Own: paints.push_back({target, color.WithAlpha(target->a)}); break;
            case SkinAlpha::Whole: paints.push_back({target, color}); break;
            case SkinAlpha::Shared: paints.push_back({target, color.WithAlpha(AlphaOf(role->alphaOf.get()))}); break;
        }
    };
    VisitTrees<Object>(world.roots(), plan);
    for (const Paint& paint : paints) *paint.target = paint.color;
}

}  // namespace qv
