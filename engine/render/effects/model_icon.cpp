/*
 * Pictures a mesh by building a small stage in the running scene, with model, camera and lamp as
 * children of one entity. Each shot takes the next place along x, so stages stand apart from one
 * another. The texture is returned at once and gets its picture when the camera draws. A still
 * shot then switches its camera off, while a live one keeps drawing a turning model.
 */
#include "engine/render/effects/model_icon.h"

#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

namespace {

// Switches its camera off once the camera has drawn a picture.
class StillCamera : public Component {
 public:
  explicit StillCamera(Camera& camera) : camera_(&camera) {}
  void onLateUpdate() override {
    // Disabling the camera takes it off the render system's list; the texture keeps the finished
    // picture.
    if (camera_->targetTexture && camera_->targetTexture->renderedFrame() > 0) camera_->setEnabled(false);
  }

 private:
  Camera* camera_;
};

class Spin : public Component {
 public:
  explicit Spin(float speed) : speed_(speed) {}
  // Turning about the world's vertical axis keeps a tilted model's tilt. Unscaled time makes the
  // speed independent of the game's time scale.
  void onUpdate() override { transform().rotate({0, speed_ * time().unscaledDeltaTime(), 0}, Space::World); }

 private:
  float speed_;  // degrees per second
};

}  // namespace

RenderTexturePtr IconStudio::shoot(const IconShot& shot) {
  auto picture = std::make_shared<RenderTexture>(shot.width, shot.height);
  const Vec3 origin{kStageSpacing * static_cast<float>(stages_++), kStageDepth, 0};
  Entity& stage = runtime_.createEntity("Icon Stage");
  stage.transform().setPosition(origin);

  Entity& model = runtime_.createEntity("Icon Model", &stage);
  model.transform().setLocalEulerAngles(shot.eulerAngles);
  auto& renderer = model.addComponent<MeshRenderer>();
  renderer.mesh = shot.mesh;
  renderer.materials = shot.materials;
  if (shot.live) model.addComponent<Spin>(shot.turnSpeed);
  // Centre the model on the stage so it turns about its middle.
  const Bounds b = shot.mesh ? shot.mesh->bounds() : Bounds{};
  // Half the diagonal is the radius of a sphere around the box. The minimum keeps the camera
  // distance above zero for a missing or tiny mesh.
  const float radius = std::max(0.05f, glm::length(b.size()) * 0.5f);
  // The centre is rotated too, so the model's rotation must be set before this line.
  model.transform().setPosition(origin - model.transform().rotation() * b.center());

  Entity& eye = runtime_.createEntity("Icon Camera", &stage);
  auto& cam = eye.addComponent<Camera>();
  cam.targetTexture = picture;
  cam.clearMode = ClearMode::SolidColor;
  cam.background = shot.background;
  cam.fieldOfView = 30;
  // The bounding sphere fits the narrower of the two view angles.
  const float aspect = static_cast<float>(shot.width) / static_cast<float>(std::max(1, shot.height));
  const float halfV = glm::radians(cam.fieldOfView * 0.5f);
  // A picture 100 wide and 200 high has aspect 0.5, which narrows the 15 degree half angle to
  // about 7.6 degrees sideways; that one then decides the distance.
  const float half = std::min(halfV, std::atan(std::tan(halfV) * aspect));
  // Sine, not tangent, because the edge of the view touches the sphere's side. Radius 1 at 15
  // degrees gives about 3.86, and the 5 percent margin makes it 4.06.
  const float distance = radius / std::sin(half) * 1.05f;
  // The sphere spans one radius either side of the origin, so two radii leave slack at both clip
  // planes.
  cam.nearClip = std::max(0.01f, distance - radius * 2);
  cam.farClip = distance + radius * 2;
  eye.transform().setPosition(origin + Vec3(0, 0, -distance));
  eye.transform().lookAt(origin);
  if (!shot.live) eye.addComponent<StillCamera>(cam);

  Entity& lamp = runtime_.createEntity("Icon Light", &stage);
  lamp.transform().setPosition(origin + Vec3(-distance, distance, -distance));
  auto& light = lamp.addComponent<Light>(LightType::Point);
  light.intensity = 2.5f;
  // The lamp stands about 1.73 times distance from the origin, well within this range.
  light.range = distance * 4;
  return picture;
}

}  // namespace eng
