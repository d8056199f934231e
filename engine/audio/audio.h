// engine/audio: sound for the game, all of it made at run time.
//
// - AudioSystem (audio_system.h): the service, rt.system<AudioSystem>(): device or silence, the
//   per-frame mix, global pause, WAV capture, preset clips (clip("footstep_dirt", 2)), spoken lines
//   (speech("Brother", "...")), one-shots at a world position (playAt, footstep).
// - AudioSource (source.h): plays clips from an entity; AudioListener (listener.h): the ears.
// - AudioClip (clip.h): mono PCM with its length known before it plays.
// - synth/ (synth.h, presets.h): the generators and the registry of named sound recipes, which the
//   game folders fill with their own sounds.
// - Speech (speech.h): espeak-ng voices per speaker, from content/voices.json.
#pragma once

#include "engine/audio/audio_system.h"
#include "engine/audio/clip.h"
#include "engine/audio/listener.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/source.h"
#include "engine/audio/speech.h"
