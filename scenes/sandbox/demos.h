// One demonstration per engine module, each building its part of the "Sandbox" scene.
#pragma once

namespace eng {
class Runtime;
}

namespace scenes {

void buildRenderDemo(eng::Runtime& rt);   // the night yard, lights, fog, a render texture, text
void buildUiDemo(eng::Runtime& rt);       // the panel of widgets and the screen effects
void buildPhysicsDemo(eng::Runtime& rt);  // falling boxes, a trigger lamp, a walking agent
void buildAudioDemo(eng::Runtime& rt);    // sounds and a speaking voice
void buildAnimDemo(eng::Runtime& rt);     // a humanoid walking a loop and gesturing

}  // namespace scenes
