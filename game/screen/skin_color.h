// The colour role of one drawn element, named in its scene file beside its text or picture. A skin
// change paints every element by its role, so a new element takes the skin by naming one; the
// screen's scenes refuse a text or picture that names none.
#pragma once

#include <array>
#include <string_view>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "game/dots/skin_roles.h"

namespace qv {

class World;

// What a repaint does with the element's alpha: most keep their own, so a fade under way goes on
// in the new colour; a few take the palette's whole colour; a few follow another element's.
enum class SkinAlpha { Own, Whole, Shared };

template <>
struct EnumNames<SkinAlpha> {
    static constexpr std::array<std::string_view, 3> names{"Own", "Whole", "Shared"};
};

class SkinColor : public ComponentOf<SkinColor> {
public:
    SkinRole role = SkinRole::Text;
    SkinAlpha alpha = SkinAlpha::Own;
    Ref<Object> alphaOf;  // with Shared: the element whose alpha this one takes

    template <class V>
    void VisitFields(V& visit) {
        visit("role", role);
        visit("alpha", alpha);
        visit("alphaOf", alphaOf);
    }
};

// Paints every text and picture of the world, or of `root` and what is under it, that names a role
// in the current skin. A shared alpha is read before any element changes.
void PaintBySkinRoles(const World& world);
void PaintBySkinRoles(Object& root);

}  // namespace qv
