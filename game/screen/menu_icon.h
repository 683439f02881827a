// The picture of a menu button whose own element is its label (Reset, Hint): it takes the skin's
// logo colour, as the pictures of the menu's other buttons do. It runs only while the menu shows,
// so a skin changed with the menu closed is taken on opening it.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace qv {

class MenuIcon : public ComponentOf<MenuIcon> {
public:
    Ref<UIImage> Logo;

    void OnFrame() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("Logo", Logo);
    }
};

}  // namespace qv
