// Makes the dots' components known to scene files.
#pragma once

namespace qv {

class ComponentRegistry;

// Dot, MoveDot, DotTransparency.
void RegisterDotsComponents(ComponentRegistry& registry);

}  // namespace qv
