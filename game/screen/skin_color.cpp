/*
 * Repainting takes two passes: a walk over the object tree records a target and a finished colour
 * for each element that names a role, then one loop writes them all. Both entry points share this
 * and differ only in where the walk starts.
 */
#include "game/screen/skin_color.h"

#include <vector>

#include "engine/object_tree.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace qv {
namespace {

// A text wins over an image on the same object; with neither, the result is null and the element
// is not painted.
Color* ColorOf(Object& o) {
    if (auto* text = o.GetComponent<UIText>()) return &text->color;
    if (auto* image = o.GetComponent<UIImage>()) return &image->color;
    return nullptr;
}

// An unset reference, or an object with no text or image, gives 0, so a Shared element pointing at
// it turns fully transparent.
float AlphaOf(Object* o) {
    Color* color = o ? ColorOf(*o) : nullptr;
    return color ? color->a : 0.0f;
}

struct PlannedColor {
    Color* target;
    Color color;
};

// What each element becomes, planned in full before anything is written.
class RolePainter {
public:
    void operator()(Object& o) {
        const SkinColor* role = o.GetComponent<SkinColor>();
        Color* target = role ? ColorOf(o) : nullptr;
        if (!target) return;
        const Color color = SkinRoleColor(role->role);
        switch (role->alpha) {
            case SkinAlpha::Own: paints_.push_back({target, color.WithAlpha(target->a)}); break;
            case SkinAlpha::Whole: paints_.push_back({target, color}); break;
            // If the other element stands at 0.4 and is itself due to become 1, this one still
            // takes 0.4, whichever is visited first.
            case SkinAlpha::Shared: paints_.push_back({target, color.WithAlpha(AlphaOf(role->alphaOf.get()))}); break;
        }
    }
    void Write() const {
        for (const PlannedColor& planned : paints_) *planned.target = planned.color;
    }

private:
    std::vector<PlannedColor> paints_;
};

}  // namespace

void PaintBySkinRoles(const World& world) {
    RolePainter painter;
    VisitTrees<Object>(world.roots(), painter);
    painter.Write();
}

void PaintBySkinRoles(Object& root) {
    RolePainter painter;
    VisitTree<Object>(root, painter);
    painter.Write();
}

}  // namespace qv
