// Icons of 3D models: a model photographed into a render texture on a stage of its own far below the
// level, so every tool and symptom can have an icon made from its mesh. A still icon is taken once
// (the camera switches off after its first picture); a live one keeps turning.
//
//   eng::IconShot shot{toolMesh, {toolMaterial}};
//   image.setTexture(eng::UiTexture::of(rt.system<eng::IconStudio>().shoot(shot)));
#pragma once

#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace eng {

struct IconShot {
  MeshPtr mesh;
  std::vector<MaterialPtr> materials;
  Vec3 eulerAngles{-20, 35, 0};   // degrees: how the model is turned toward the camera
  Color background{0, 0, 0, 0};   // transparent by default
  int width = 128, height = 128;  // pixels
  bool live = false;              // keep photographing, turning the model
  float turnSpeed = 45;           // degrees per second for live icons
};

class IconStudio : public System {
 public:
  static constexpr float kStageDepth = -1000;  // metres: the stages' height, beyond any camera's reach
  static constexpr float kStageSpacing = 20;   // metres between stages

  explicit IconStudio(Runtime& runtime) : runtime_(runtime) {}
  // Builds a stage for the shot and returns the texture its camera draws into.
  RenderTexturePtr shoot(const IconShot& shot);
  void sceneUnloaded() override { stages_ = 0; }

 private:
  Runtime& runtime_;
  int stages_ = 0;
};

}  // namespace eng
