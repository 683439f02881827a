// The registry that reads levels as the game checks them: engine, dots and board components, with
// the level rules and the level file form. Shared by the content benchmarks.
#pragma once

#include <memory>

#include "content/component_registry.h"
#include "content/engine_components.h"
#include "game/board/board_components.h"
#include "game/dots/dots_components.h"

namespace qv::bench {

inline const ComponentRegistry& LevelRegistry() {
    static const std::unique_ptr<ComponentRegistry> registry = [] {
        auto made = std::make_unique<ComponentRegistry>();
        RegisterEngineComponents(*made);
        RegisterDotsComponents(*made);
        RegisterBoardComponents(*made);
        return made;
    }();
    return *registry;
}

}  // namespace qv::bench
