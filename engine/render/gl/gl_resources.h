// GL objects behind meshes, textures and render targets, created on first use and kept in the
// resource's GpuSlot. Each object remembers the renderer that made it, so a slot left over from an
// earlier context is rebuilt rather than used, and deleting it after the context is gone is a no-op.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace eng::gl {

struct MeshObjects;
struct TextureObjects;

// The objects one renderer has made, shared by each of them. When the renderer goes it deletes
// those a mesh or texture still holds (a context may outlive its renderer: a window kept for the
// next runtime), and the rest are never deleted again (their context may be gone as well).
struct RendererObjects {
  bool live = true;
  std::vector<std::weak_ptr<MeshObjects>> meshes;
  std::vector<std::weak_ptr<TextureObjects>> textures;

  void track(const std::shared_ptr<MeshObjects>& o);
  void track(const std::shared_ptr<TextureObjects>& o);
  // Deletes every object still held and marks the renderer gone; its context must be current.
  void release();
};
using Liveness = std::shared_ptr<RendererObjects>;

struct MeshObjects {
  Liveness alive;
  GLuint vao = 0, vertices = 0, indices = 0;
  void free();
  ~MeshObjects() { free(); }
};

struct TextureObjects {
  Liveness alive;
  GLuint texture = 0;
  GLuint framebuffer = 0, depth = 0;  // render targets only
  int width = 0, height = 0;
  bool coverage = false;  // stored as one channel
  void free();
  ~TextureObjects() { free(); }
};

// The shader header for the current context: desktop GL 3.3 core or GLES 3.
const char* shaderHeader();
// Compiles and links a program; 0 with a log line on failure.
GLuint buildProgram(const std::string& name, const char* vertex, const char* fragment);

// The VAO of the mesh, uploaded or refreshed when its version changed. Instance attributes
// (locations 4..8) read from instanceBuffer.
MeshObjects& meshObjects(const Mesh& mesh, const Liveness& alive, GLuint instanceBuffer);
// The texture object, uploaded or refreshed when the texture changed (render targets are allocated).
TextureObjects& textureObjects(const Texture& texture, const Liveness& alive);

// Points the per-instance attributes at byte offset first of the bound instance buffer.
void setInstanceOffset(size_t offsetBytes);

// Per-instance data: model matrix columns, tint, and in y of extra the bits of the batch's lights that
// reach the object.
struct InstanceData {
  float model[16];
  float tint[4];
  float extra[4];
};

}  // namespace eng::gl
