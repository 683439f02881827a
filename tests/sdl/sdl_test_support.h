// Small worlds for the frontend's tests: a camera over a screen of known size, and shapes and UI
// elements placed in it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/renderers.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace qv::test {

inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

// Names the cases of a parameterised test by their `name` field.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& p) {
    return p.param.name;
}

class SdlWorldTest : public ::testing::Test {
protected:
    // A 200 x 200 screen; the camera sees 10 world units across it: 20 pixels per unit, the world's
    // origin at the screen's centre.
    SdlWorldTest() : world({.store = &store, .screenWidth = 200, .screenHeight = 200}) {
        Object& eye = world.CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.position = {0, 0, -10};
        camera = &eye.AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = kBlue;
    }

    Object& AddShape(const std::string& name, Mesh mesh, Vec3 position, float scale, Color color,
                     Object* parent = nullptr) {
        Object& object = world.CreateObject(name, parent);
        object.position = position;
        object.localScale = {scale, scale, scale};
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.material.color = color;
        return object;
    }

    // A UI element centred at `center`, `size` across, both in screen pixels (turned here into the
    // reference pixels that layouts are written in).
    Object& AddElement(const std::string& name, Vec2 center, Vec2 size, Vec2 scale = {1, 1}, Object* parent = nullptr) {
        Object& object = world.CreateObject(name, parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        const float s = UIScaleFactor(world.screenWidth(), world.screenHeight());
        rect.anchoredPosition = {center.x / s, center.y / s};
        rect.sizeDelta = {size.x / s, size.y / s};
        rect.scale = scale;
        return object;
    }

    UIText& AddText(const std::string& name, const std::string& text, Vec2 center, Vec2 size, float fontPixels,
                    Color color = kBlack) {
        auto& label = AddElement(name, center, size).AddComponent<UIText>();
        label.text = text;
        label.color = color;
        label.fontSize = fontPixels / UIScaleFactor(world.screenWidth(), world.screenHeight());
        return label;
    }

    MemoryStore store;
    World world;
    Camera* camera = nullptr;
};

}  // namespace qv::test
