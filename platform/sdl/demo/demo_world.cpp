/*
 * Builds the demo scene in a world: a camera framing the board, a backdrop, two layers of dots and
 * a canvas of texts and pictures. The layout's columns and rows drive the framing, the lattice and
 * the dot count shown on screen. The camera has to be added before the backdrop, which reads its
 * colour through the main camera without a null check. Canvas elements all pass through one helper
 * that parents them to the canvas, and the screen code then reaches the newest one as the last
 * child.
 */
#include "platform/sdl/demo/demo_world.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/camera.h"
#include "engine/renderers.h"
#include "engine/ui.h"

namespace qv::demo {

namespace {

constexpr std::array<Color, 6> kColors{{
    {0.91f, 0.30f, 0.24f, 1},
    {0.20f, 0.47f, 0.85f, 1},
    {0.96f, 0.77f, 0.19f, 1},
    {0.30f, 0.69f, 0.31f, 1},
    {0.93f, 0.45f, 0.68f, 1},
    {0.56f, 0.35f, 0.73f, 1},
}};
constexpr Color kInk{0.13f, 0.13f, 0.15f, 1};

// Takes the larger of the half height the rows need and the half height at which the columns fit
// across. For 4 x 4 on 540 x 960 both halves are 2.25 and the aspect is 0.5625, giving 3.6 against
// 4.0, so the width decides; on a square screen 3.6 would win over 2.25.
void AddCamera(World& world, const DemoLayout& layout) {
    Object& object = world.CreateObject("Main Camera");
    object.tag = "MainCamera";
    Camera& camera = object.AddComponent<Camera>();
    camera.backgroundColor = {0.969f, 0.992f, 0.957f, 1};
    // The lower bound of 1 keeps a zero screen height from dividing by zero.
    const float aspect = world.screenWidth() / std::max(1.0f, world.screenHeight());
    const float halfWidth = static_cast<float>(layout.columns) * 0.5f + 0.25f;
    const float halfHeight = static_cast<float>(layout.rows) * 0.5f + 0.25f;
    // Room above and below for the texts.
    camera.orthographicSize = std::max(halfHeight * 1.6f, halfWidth / aspect);
    // Cells sit at 0 to n - 1, so the middle of 4 columns is 1.5, not 2.
    object.position = {static_cast<float>(layout.columns - 1) * 0.5f, static_cast<float>(layout.rows - 1) * 0.5f, -10};
}

// A flat backdrop behind the board, as the game's main scene has.
void AddBackdrop(World& world, const Color& color) {
    Object& backdrop = world.CreateObject("Background");
    // Farther from the camera at z -10 than either layer of dots, so it stays behind them.
    backdrop.position = {0, 0, 20};
    backdrop.localScale = {400, 400, 1};
    auto& renderer = backdrop.AddComponent<MeshRenderer>();
    renderer.mesh = Mesh::Quad;
    renderer.material.color = color;
}

// Square dots lie at z -4, nearer the camera than the moving ones at 0. The name matters: the
// demo's controls and the benchmark find the dots to resize by "MovingDot".
void AddDot(World& world, Object& board, int i, int j, bool moving, Color color, float scale) {
    Object& dot = world.CreateObject(moving ? "MovingDot" : "SquareDot", &board);
    dot.position = {static_cast<float>(i), static_cast<float>(j), moving ? 0.0f : -4.0f};
    dot.localScale = {scale, scale, scale};
    auto& renderer = dot.AddComponent<MeshRenderer>();
    renderer.mesh = moving ? Mesh::Disc : Mesh::Ring;
    renderer.material.color = color;
}

void AddBoard(World& world, const DemoLayout& layout) {
    Object& board = world.CreateObject("Board");
    // Square dots first in the hierarchy: depth, not order, must put them in front.
    for (int i = 0; i < layout.columns; ++i)
        for (int j = 0; j < layout.rows; ++j) {
            // Every third diagonal is shown as matched, with a slightly larger square dot. The
            // second pass must use the same test, or sizes and colours would disagree.
            const bool matched = (i + j) % 3 == 0;
            const Color home = kColors[static_cast<size_t>((i + 2 * j) % 6)];
            AddDot(world, board, i, j, false, home, matched ? 0.29f : 0.26f);
        }
    for (int i = 0; i < layout.columns; ++i)
        for (int j = 0; j < layout.rows; ++j) {
            const bool matched = (i + j) % 3 == 0;
            // One step further round the palette always differs from the home colour. Cell (1, 0)
            // has home 1 and mover 2; cell (1, 2) is matched, and both its dots use colour 5.
            const Color mover = matched ? kColors[static_cast<size_t>((i + 2 * j) % 6)]
                                        : kColors[static_cast<size_t>((i + 2 * j + 1) % 6)];
            // 0.5 is also the resting scale that the demo's controls ease back to, so change both
            // together.
            AddDot(world, board, i, j, true, mover, 0.5f);
        }
}

// Both anchors are one point, so the element keeps its given size instead of stretching with the
// canvas. The returned reference lets callers add the component that draws.
Object& AddElement(World& world, Object& canvas, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    Object& object = world.CreateObject(name, &canvas);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

// The text doubles as the object's name, so names can repeat: both arrows are called ">".
UIText& AddText(World& world, Object& canvas, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size,
                float fontSize, bool bold = false) {
    auto& label = AddElement(world, canvas, text, anchor, position, size).AddComponent<UIText>();
    label.text = text;
    label.color = kInk;
    label.fontSize = fontSize;
    label.bold = bold;
    return label;
}

void AddImage(World& world, Object& canvas, const std::string& sprite, Vec2 position, float size) {
    auto& image = AddElement(world, canvas, sprite, {0.5f, 0}, position, {size, size}).AddComponent<UIImage>();
    image.sprite = sprite;
    image.color = kInk;
}

void AddScreen(World& world, const DemoLayout& layout) {
    Object& canvas = world.CreateObject("Canvas");
    auto& full = canvas.AddComponent<RectTransform>();
    // Anchored to opposite corners with no extra size, the canvas spans the whole screen.
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};
    AddText(world, canvas, "#12", {0.5f, 1}, {0, -150}, {560, 140}, 104, true);
    // Each cell holds a moving and a square dot, so 4 x 4 reads "32 dots".
    AddText(world, canvas, std::to_string(layout.columns * layout.rows * 2) + " dots - 6 colors", {0.5f, 1}, {0, -262},
            {860, 70}, 44);
    AddText(world, canvas, "Moves: 17", {0.5f, 1}, {-210, -352}, {400, 76}, 52);
    AddText(world, canvas, "Best: 12", {0.5f, 1}, {210, -352}, {400, 76}, 52);
    AddText(world, canvas, ">", {0.5f, 0}, {400, 180}, {120, 120}, 110, true);
    // The previous-level arrow is the next one mirrored.
    AddText(world, canvas, ">", {0.5f, 0}, {-400, 180}, {120, 120}, 110, true);
    // The arrow just added is the last child, so this line must directly follow its AddText, as
    // must the rotation below.
    canvas.children().back()->GetComponent<RectTransform>()->scale = {-1, 1};
    AddText(world, canvas, "New best!", {0.5f, 1}, {330, -470}, {320, 80}, 48, true);
    canvas.children().back()->rotation = 20;
    AddText(world, canvas, "A longer line that wraps inside its box", {0.5f, 0}, {0, 340}, {520, 140}, 40);
    AddImage(world, canvas, "leaderboard", {-240, 180}, 110);
    AddImage(world, canvas, "signed-in", {-80, 180}, 110);
    AddImage(world, canvas, "signed-out", {80, 180}, 110);
    AddImage(world, canvas, "skin", {240, 180}, 110);
    // Lines climb in steps of 30 from 60, so twelve of them end at 390; a count of zero adds none.
    for (int k = 0; k < layout.extraTexts; ++k)
        AddText(world, canvas, "Line " + std::to_string(k + 1), {0.5f, 0}, {0, 60.0f + 30.0f * static_cast<float>(k)},
                {300, 30}, 24);
}

}  // namespace

void BuildDemoWorld(World& world, const DemoLayout& layout) {
    AddCamera(world, layout);
    AddBackdrop(world, world.mainCamera()->backgroundColor);
    AddBoard(world, layout);
    AddScreen(world, layout);
}

}  // namespace qv::demo
