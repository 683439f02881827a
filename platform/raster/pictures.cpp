#include "platform/raster/pictures.h"

#include <algorithm>

namespace qv::raster {

namespace {

// Icons are designed on a unit square, centred in the mask at the largest size that fits.
struct IconFrame {
    float left, top, side;
    explicit IconFrame(const Mask& mask) {
        side = static_cast<float>(std::min(mask.width(), mask.height()));
        left = (static_cast<float>(mask.width()) - side) * 0.5f;
        top = (static_cast<float>(mask.height()) - side) * 0.5f;
    }
    float X(float u) const { return left + u * side; }
    float Y(float v) const { return top + v * side; }
    float L(float length) const { return length * side; }
    Circle Dot(float u, float v, float r) const { return {X(u), Y(v), L(r)}; }
    RoundedBox Rect(float u0, float v0, float u1, float v1, float r) const {
        return {{X(u0), Y(v0), X(u1), Y(v1)}, L(r)};
    }
    Capsule Line(float u0, float v0, float u1, float v1, float r) const { return {X(u0), Y(v0), X(u1), Y(v1), L(r)}; }
};

// Three bars of a podium, the winner's in the middle.
void DrawLeaderboard(Mask& mask, float) {
    const IconFrame f(mask);
    mask.Fill(f.Rect(0.10f, 0.46f, 0.34f, 0.88f, 0.04f));
    mask.Fill(f.Rect(0.38f, 0.16f, 0.62f, 0.88f, 0.04f));
    mask.Fill(f.Rect(0.66f, 0.60f, 0.90f, 0.88f, 0.04f));
}

// Three linked nodes.
void DrawShare(Mask& mask, float) {
    const IconFrame f(mask);
    mask.Fill(f.Line(0.70f, 0.24f, 0.30f, 0.50f, 0.035f));
    mask.Fill(f.Line(0.30f, 0.50f, 0.70f, 0.76f, 0.035f));
    mask.Fill(f.Dot(0.70f, 0.24f, 0.13f));
    mask.Fill(f.Dot(0.30f, 0.50f, 0.13f));
    mask.Fill(f.Dot(0.70f, 0.76f, 0.13f));
}

// Head and shoulders, filled.
void FillPerson(Mask& mask, const IconFrame& f) {
    mask.Fill(f.Rect(0.16f, 0.58f, 0.84f, 1.20f, 0.30f));
    mask.Cut(f.Rect(0.0f, 0.90f, 1.0f, 1.3f, 0));
    mask.Cut(f.Dot(0.5f, 0.33f, 0.22f));  // a gap between head and shoulders
    mask.Fill(f.Dot(0.5f, 0.33f, 0.17f));
}

// The player, with a tick: signed in.
void DrawSignedIn(Mask& mask, float) {
    const IconFrame f(mask);
    FillPerson(mask, f);
    mask.Cut(f.Dot(0.80f, 0.76f, 0.22f));
    mask.Fill(f.Dot(0.80f, 0.76f, 0.17f));
    mask.Cut(f.Line(0.72f, 0.77f, 0.78f, 0.83f, 0.03f));
    mask.Cut(f.Line(0.78f, 0.83f, 0.89f, 0.70f, 0.03f));
}

// The player's outline: signed out.
void DrawSignedOut(Mask& mask, float) {
    const IconFrame f(mask);
    FillPerson(mask, f);
    mask.Cut(f.Rect(0.23f, 0.65f, 0.77f, 1.20f, 0.23f));
    mask.Fill(f.Rect(0.16f, 0.84f, 0.84f, 0.90f, 0));
    mask.Cut(f.Dot(0.5f, 0.33f, 0.11f));
}

// A painter's palette: paint wells and a thumb hole.
void DrawSkin(Mask& mask, float) {
    const IconFrame f(mask);
    mask.Fill(Ellipse{f.X(0.5f), f.Y(0.5f), f.L(0.44f), f.L(0.40f)});
    mask.Cut(f.Dot(0.64f, 0.70f, 0.09f));
    mask.Cut(f.Line(0.70f, 0.78f, 0.92f, 0.95f, 0.07f));
    mask.Cut(f.Dot(0.27f, 0.46f, 0.075f));
    mask.Cut(f.Dot(0.40f, 0.27f, 0.075f));
    mask.Cut(f.Dot(0.62f, 0.26f, 0.075f));
    mask.Cut(f.Dot(0.33f, 0.68f, 0.075f));
}

// The level list: three rows, each a dot and a line.
void DrawLevels(Mask& mask, float) {
    const IconFrame f(mask);
    for (const float v : {0.22f, 0.50f, 0.78f}) {
        mask.Fill(f.Dot(0.17f, v, 0.09f));
        mask.Fill(f.Line(0.40f, v, 0.86f, v, 0.06f));
    }
}

// A level solved: a disc with a tick cut out of it.
void DrawLevelSolved(Mask& mask, float) {
    const IconFrame f(mask);
    mask.Fill(f.Dot(0.5f, 0.5f, 0.42f));
    mask.Cut(f.Line(0.30f, 0.52f, 0.44f, 0.66f, 0.055f));
    mask.Cut(f.Line(0.44f, 0.66f, 0.71f, 0.36f, 0.055f));
}

// A level open to play, not solved yet: a ring.
void DrawLevelOpen(Mask& mask, float) {
    const IconFrame f(mask);
    mask.Fill(f.Dot(0.5f, 0.5f, 0.40f));
    mask.Cut(f.Dot(0.5f, 0.5f, 0.31f));
}

// A level out of reach: a padlock.
void DrawLevelLocked(Mask& mask, float) {
    const IconFrame f(mask);
    mask.Fill(f.Rect(0.30f, 0.16f, 0.70f, 0.62f, 0.20f));
    mask.Cut(f.Rect(0.38f, 0.24f, 0.62f, 0.62f, 0.12f));
    mask.Fill(f.Rect(0.20f, 0.46f, 0.80f, 0.88f, 0.07f));
    mask.Cut(f.Dot(0.5f, 0.64f, 0.06f));
    mask.Cut(f.Rect(0.47f, 0.64f, 0.53f, 0.76f, 0.02f));
}

// A cog: the settings.
void DrawSettings(Mask& mask, float) {
    const IconFrame f(mask);
    mask.Fill(f.Dot(0.5f, 0.5f, 0.30f));
    constexpr float kCos[] = {1, 0.7071068f, 0, -0.7071068f, -1, -0.7071068f, 0, 0.7071068f};
    for (int k = 0; k < 8; ++k) {
        const float c = kCos[k], s = kCos[(k + 6) % 8];
        mask.Fill(f.Line(0.5f + 0.28f * c, 0.5f + 0.28f * s, 0.5f + 0.38f * c, 0.5f + 0.38f * s, 0.075f));
    }
    mask.Cut(f.Dot(0.5f, 0.5f, 0.13f));
}

// Start again: a ring open at the top right, its arrowhead pointing round.
void DrawReset(Mask& mask, float) {
    const IconFrame f(mask);
    mask.Fill(f.Dot(0.5f, 0.54f, 0.34f));
    mask.Cut(f.Dot(0.5f, 0.54f, 0.24f));
    mask.Cut(f.Rect(0.5f, 0.0f, 1.0f, 0.50f, 0));
    mask.Fill(f.Line(0.50f, 0.20f, 0.68f, 0.08f, 0.06f));
    mask.Fill(f.Line(0.50f, 0.20f, 0.68f, 0.34f, 0.06f));
}
// A hint: a light bulb over its base.
void DrawHint(Mask& mask, float) {
    const IconFrame f(mask);
    mask.Fill(f.Dot(0.5f, 0.40f, 0.28f));
    mask.Fill(f.Rect(0.36f, 0.52f, 0.64f, 0.74f, 0.04f));
    mask.Cut(f.Line(0.30f, 0.78f, 0.70f, 0.78f, 0.025f));
    mask.Fill(f.Rect(0.40f, 0.80f, 0.60f, 0.90f, 0.05f));
}
// The menu's backing: the whole rectangle, corners rounded.
void DrawPanel(Mask& mask, float uiScale) {
    const float w = static_cast<float>(mask.width()), h = static_cast<float>(mask.height());
    const float radius = std::min(28.0f * uiScale, std::min(w, h) * 0.5f);
    mask.Fill(RoundedBox{{0, 0, w, h}, radius});
}

// The menu card's edge: a thin rounded outline just inside the card, so the card stands out from a
// background of almost its own colour. Drawn over the card in a faint dark tint.
void DrawPanelEdge(Mask& mask, float uiScale) {
    const float w = static_cast<float>(mask.width()), h = static_cast<float>(mask.height());
    const float radius = std::min(28.0f * uiScale, std::min(w, h) * 0.5f);
    const float line = std::max(1.0f, 3.0f * uiScale);
    mask.Fill(RoundedBox{{0, 0, w, h}, radius});
    mask.Cut(RoundedBox{{line, line, w - line, h - line}, std::max(0.0f, radius - line)});
}

}  // namespace

const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures{
        {"leaderboard", DrawLeaderboard}, {"share", DrawShare}, {"signed-in", DrawSignedIn},
        {"signed-out", DrawSignedOut},    {"skin", DrawSkin},   {"panel", DrawPanel},
        {"panel-edge", DrawPanelEdge},    {"levels", DrawLevels},         {"level-solved", DrawLevelSolved},
        {"level-open", DrawLevelOpen},    {"level-locked", DrawLevelLocked},
        {"settings", DrawSettings},       {"reset", DrawReset},           {"hint", DrawHint},
    };
    return pictures;
}

const Picture* FindPicture(std::string_view name) {
    for (const auto& picture : Pictures())
        if (picture.name == name) return &picture;
    return nullptr;
}

}  // namespace qv::raster
