// Materials: how a surface is shaded. Base colour (times vertex colour and texture), emission,
// transparency, a procedural or render texture, a render-queue order, and named float properties
// that effects read (for example "_CircleStrength").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

class Material {
 public:
  // Queue orders: lower queues draw first; transparent materials should use kQueueTransparent and up.
  static constexpr int kQueueGeometry = 2000;
  static constexpr int kQueueTransparent = 3000;

  Material() = default;
  explicit Material(const Color& base) : baseColor(base) {}

  Color baseColor{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};  // added after lighting; rgb may exceed 1 for glowing parts
  bool transparent = false;    // blended with alpha, drawn after opaque surfaces, no depth writes
  bool unlit = false;          // ignores lights and fog (screens, sky props)
  bool doubleSided = false;
  // Holes by the texture's alpha instead of blending: drawn with the opaque surfaces, writing depth,
  // which is far cheaper than a blended layer on a software renderer (wire mesh, foliage). Leave
  // transparent off and the queue at geometry for these.
  bool alphaTest = false;
  TexturePtr texture;       // multiplied with the base colour; null: white
  Vec2 textureScale{1, 1};  // repeats of the texture across the mesh's UV range
  float smoothness = 0.2f;  // 0..1: strength and tightness of highlights
  int renderQueue = kQueueGeometry;

  // Named float properties; missing names read fallback.
  float getFloat(std::string_view name, float fallback = 0) const;
  void setFloat(std::string_view name, float value);
  bool hasFloat(std::string_view name) const;
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

  // Convenience for see-through effects: transparent with this alpha.
  void setTransparent(float alpha);

 private:
  std::map<std::string, float, std::less<>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

// A new shared material of this colour.
MaterialPtr makeMaterial(const Color& base, TexturePtr texture = nullptr);

}  // namespace eng
