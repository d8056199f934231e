// What a windowed player sees when a scene's content was refused: the reason, on a plain screen.
#pragma once

#include <string>

namespace eng {
class Runtime;
}

namespace app {

// Adds a camera and a full-screen message naming the refused content to the current scene.
void showRefusal(eng::Runtime& rt, const std::string& message);

}  // namespace app
