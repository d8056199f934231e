// "Sandbox": the engine's own showcase scene; every engine module adds a demonstration of itself.
#pragma once

namespace eng {
class Runtime;
}

namespace scenes {

void registerSandbox(eng::Runtime& runtime);

}  // namespace scenes
