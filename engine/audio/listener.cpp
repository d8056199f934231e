/*
 * Registers the listener with the AudioSystem while it is enabled; re-enabling puts it behind
 * those already registered.
 */
#include "engine/audio/listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"

namespace eng {

void AudioListener::onEnable() { runtime().system<AudioSystem>().addListener(*this); }

void AudioListener::onDisable() { runtime().system<AudioSystem>().removeListener(*this); }

}  // namespace eng
