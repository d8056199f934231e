// engine/render: meshes, materials, lights, cameras, render textures, text, the 2D layer and
// screenshots.
//
// - Mesh and MeshBuilder, eng::meshes::box/sphere/capsule/cylinder/cone/plane (mesh.h).
// - Material with named float properties (material.h); procedural textures (procedural.h).
// - Components: MeshRenderer (mesh_renderer.h), Light (light.h), Camera (camera.h).
// - RenderTexture (texture.h): a camera's target, usable as a material texture or a 2D image.
// - RenderSystem (render_system.h): settings (ambient, fog, night sky), the 2D layer, drawing.
// - FrameEffects (frame_effects.h): this frame's post-process look, see-through spheres and
//   highlight passes, filled by engine/render/effects before the frame is drawn.
// - Fonts, Font, TextLayout (text.h): measurement works without a GL context.
// - Draw2D (draw2d.h): screen-space quads and text in pixels, drawn after the 3D cameras.
// - writePng (screenshot.h).
//
// Shading: up to 8 lights per camera (directional first, then the nearest), lit per vertex with
// fog, so surfaces that must show a lamp's pool need vertices there (plane cells, box cells).
// Front faces have cross(b - a, c - a) along the outward normal. Renderers sharing a mesh and a
// material draw in one instanced call; opaque batches go nearest first. Render-texture cameras can
// skip frames (Camera::frameInterval); RenderSystem::setResolutionScale trades 3D detail for speed.
// The 3D image goes through an off-screen target only when the resolution is scaled or a post-process
// pass is on; otherwise cameras draw straight into the back buffer.
//
// Nothing here exposes GL types; the GL code lives in engine/render/gl and runs only once the
// platform layer calls RenderSystem::attachGpu() with a context current.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/frame_effects.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"
