// One dot of a level: a square dot, or a moving dot when its object carries a MoveDot.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/renderers.h"
#include "game/dots/dot_color.h"

namespace qv {

class Dot : public ComponentOf<Dot> {
public:
    DotColor MyColor = DotColor::Red;
    qv::Color Color{0, 0, 0, 0};
    bool ColorMatch = false;
    bool SolvedAnimation = false;
    Material DotMaterial;

    void OnLoad() override;       // colour recognition, then UpdateDotColor()
    void OnFrame() override;      // scale rules in play
    void OnEditorFrame() override;  // recolour when MyColor changed
    void UpdateDotColor();

    bool isMoving() const { return isMovingDot; }
    MeshRenderer* renderer() const { return myMeshRenderer.get(); }

    template <class V>
    void VisitFields(V& visit) {
        visit("MyColor", MyColor);
        visit("Color", Color);
        visit("DotMaterial", DotMaterial);
    }

private:
    void MovingDotFrame();
    void SquareDotFrame();

    DotColor old_MyColor = DotColor::Red;
    Ref<MeshRenderer> myMeshRenderer;
    bool isMovingDot = false;
    static constexpr float thinLineScale = 0.29f;
    static constexpr float thickLineScale = 0.26f;
    static constexpr float outsideCircleNormalScale = 0.5f;
    static constexpr float outsideCirclePuzzleSolvedScale = 0.7f;
    static constexpr float puzzleSolvedAnimationSpeed = 2;
};

}  // namespace qv
