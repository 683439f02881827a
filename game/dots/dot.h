// One dot of a level: a square dot, or a moving dot when its object carries a MoveDot. The board
// compares and flags dots; the dot itself keeps its colour in the current skin and its drawn scale.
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
    qv::Color Color{0, 0, 0, 0};  // display colour: the skin's colour for MyColor, the dot's own alpha
    bool ColorMatch = false;       // square dots: the moving dot on this cell has the same MyColor
    bool SolvedAnimation = false;  // moving dots: pulse once, then the dot clears it
    Material DotMaterial;          // given to the renderer at the load step

    void OnLoad() override;         // colour recognition, then UpdateDotColor()
    void OnFrame() override;        // scale rules in play
#ifndef QUORVEL_PLAYER_ONLY
    void OnEditorFrame() override;  // recolour when MyColor changed
#endif
    // Takes the display colour from the current skin and shows it on the dot's material, in the
    // dot's colour mark when the screen shows marks (dot_marks.h).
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
    void RecogniseColor();
    void MovingDotFrame();
    void SquareDotFrame();
    void SetScale(float scale);
    void ShowMark(bool marked);
    void FollowMarkBackdrop();

    DotColor old_MyColor = DotColor::Red;
    Ref<MeshRenderer> myMeshRenderer;
    Mesh unmarkedMesh = Mesh::Disc;     // the renderer's mesh as the level gave it
    Ref<MeshRenderer> markBackdrop;     // square dots with marks: made on first use, then kept
    bool isMovingDot = false;
    static constexpr float thinLineScale = 0.29f;   // square dot, matched
    static constexpr float thickLineScale = 0.26f;  // square dot, unmatched
    static constexpr float outsideCircleNormalScale = 0.5f;
    static constexpr float outsideCirclePuzzleSolvedScale = 0.7f;
    static constexpr float puzzleSolvedAnimationSpeed = 2;  // scale units per second, straight line
};

}  // namespace qv
