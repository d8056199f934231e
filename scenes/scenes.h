// Registers every scene builder and template of the game with the runtime.
#pragma once

namespace eng {
class Runtime;
}

namespace scenes {

void registerAll(eng::Runtime& runtime);

}  // namespace scenes
