#include "game/dots/dot.h"

#include <array>
#include <utility>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/dots/dot_marks.h"
#include "game/dots/game_colors.h"
#include "game/dots/move_dot.h"
#include "game/screen/screen_view.h"

namespace qv {

namespace {

// The colours a level may have been authored in, Light before Dark within each identity. Only these
// two skins count: a dot saved in a Solarized or Google colour keeps its authored identity.
const std::array<std::pair<const Color*, DotColor>, 12> kRecognisedColors{{
    {&GameColors::Light_Red, DotColor::Red},
    {&GameColors::Dark_Red, DotColor::Red},
    {&GameColors::Light_Blue, DotColor::Blue},
    {&GameColors::Dark_Blue, DotColor::Blue},
    {&GameColors::Light_Yellow, DotColor::Yellow},
    {&GameColors::Dark_Yellow, DotColor::Yellow},
    {&GameColors::Light_Green, DotColor::Green},
    {&GameColors::Dark_Green, DotColor::Green},
    {&GameColors::Light_Pink, DotColor::Pink},
    {&GameColors::Dark_Pink, DotColor::Pink},
    {&GameColors::Light_Purple, DotColor::Purple},
    {&GameColors::Dark_Purple, DotColor::Purple},
}};

Color SkinColorOf(DotColor color) {
    switch (color) {
        case DotColor::Red: return GameColors::GetRed();
        case DotColor::Blue: return GameColors::GetBlue();
        case DotColor::Yellow: return GameColors::GetYellow();
        case DotColor::Green: return GameColors::GetGreen();
        case DotColor::Pink: return GameColors::GetPink();
        case DotColor::Purple: return GameColors::GetPurple();
    }
    return {0.5f, 0.5f, 0.5f, 1};  // an identity outside the six is drawn grey
}

}  // namespace

void Dot::OnLoad() {
    isMovingDot = object().GetComponent<MoveDot>() != nullptr;
    myMeshRenderer = object().GetComponent<MeshRenderer>();
    if (MeshRenderer* r = myMeshRenderer.get()) {
        r->material = DotMaterial;
        unmarkedMesh = r->mesh;
    }
    RecogniseColor();
    UpdateDotColor();
}

void Dot::RecogniseColor() {
    for (const auto& [entry, identity] : kRecognisedColors) {
        if (GameColors::SameColor(Color, *entry)) {
            MyColor = identity;
            return;
        }
    }
}

void Dot::UpdateDotColor() {
    old_MyColor = MyColor;
    // In the editor the saved colour is always opaque; in play the dot keeps its own alpha.
    const float alpha = world().isPlaying() ? Color.a : 1.0f;
    Color = SkinColorOf(MyColor).WithAlpha(alpha);
    if (MeshRenderer* r = myMeshRenderer.get()) r->material.color = Color;
    const ScreenState* screen = ScreenState::Current();
    ShowMark(screen && screen->ColorMarks);
}

void Dot::ShowMark(bool marked) {
    MeshRenderer* r = myMeshRenderer.get();
    if (!r) return;
    r->mesh = marked ? MarkMeshOf(MyColor, isMovingDot) : unmarkedMesh;
    if (marked && !markBackdrop) {
        const float scale = isMovingDot ? kMarkRimScale : kMarkBackdropScale;
        Object& backdrop = world().CreateObject("MarkBackdrop", &object());
        backdrop.localScale = {scale, scale, scale};
        markBackdrop = &backdrop.AddComponent<MeshRenderer>();
    }
    if (!markBackdrop) return;
    markBackdrop->mesh = MarkMeshOf(MyColor, true);
    markBackdrop->object().SetActive(marked);
    FollowMarkBackdrop();
}

// The backing stands just behind its dot (in front of the moving dot that comes to rest on a
// square dot), takes the background as it is now (it flashes when a level is solved) and fades
// with its dot. A moving dot has one only while its colour stands out too little.
void Dot::FollowMarkBackdrop() {
    MeshRenderer* backdrop = markBackdrop.get();
    if (!backdrop || !backdrop->object().activeSelf()) return;
    const Camera* camera = world().mainCamera();
    const qv::Color background = camera ? camera->backgroundColor : GameColors::GetMainBackgroundColor();
    const float alpha = myMeshRenderer ? myMeshRenderer->material.color.a : Color.a;
    const bool shown = !isMovingDot || LowContrast(Color, background);
    backdrop->material.color = MarkBackingColor(Color, background, GameColors::GetTextColor()).WithAlpha(shown ? alpha : 0);
    backdrop->object().position = object().position + Vec3{0, 0, 0.5f};
}

void Dot::OnFrame() {
    if (isMovingDot)
        MovingDotFrame();
    else
        SquareDotFrame();
}

#ifndef QUORVEL_PLAYER_ONLY
void Dot::OnEditorFrame() {
    if (MyColor != old_MyColor) UpdateDotColor();
}
#endif

void Dot::MovingDotFrame() {
    FollowMarkBackdrop();
    if (SolvedAnimation) {
        SetScale(outsideCirclePuzzleSolvedScale);
        SolvedAnimation = false;
        return;
    }
    Vec3& scale = object().localScale;
    if (scale.x == outsideCircleNormalScale) return;
    const Vec3 rest{outsideCircleNormalScale, outsideCircleNormalScale, outsideCircleNormalScale};
    scale = StepToward(scale, rest, puzzleSolvedAnimationSpeed * world().clock().deltaTime());
}

void Dot::SquareDotFrame() {
    FollowMarkBackdrop();
    // While the level is reported solved the board's solved wave owns the square dots' scale.
    const ScreenState* screen = ScreenState::Current();
    if (!screen || screen->puzzleSolved) return;
    const float scale = ColorMatch ? thinLineScale : thickLineScale;
    if (object().localScale.x != scale) SetScale(scale);
}

void Dot::SetScale(float scale) { object().localScale = {scale, scale, scale}; }

}  // namespace qv
