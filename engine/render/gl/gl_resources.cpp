/*
 * Builds the GL objects behind meshes and textures lazily, refreshes them when the resource's
 * version moves on, and compiles shader programs. A lookup takes the slot's objects through
 * current(), makes and tracks new ones when there are none from this renderer, then uploads if the
 * versions differ. The slot owns the objects; RendererObjects holds weak references, so release()
 * can delete the survivors without keeping them alive. An upload changes bindings: a mesh's ends
 * with no VAO bound, a render texture's with framebuffer 0.
 */
#include "engine/render/gl/gl_resources.h"

#include <cstddef>
#include <vector>

#include "engine/core/log.h"

namespace eng::gl {

namespace {

template <class T>
T* current(const GpuSlot& slot, const Liveness& alive) {
  // The cast is unchecked, so T must be the type stored in this slot. An empty slot and one filled
  // by another renderer both give null, which makes the caller build new objects.
  auto* objects = static_cast<T*>(slot.data.get());
  return objects && objects->alive == alive ? objects : nullptr;
}

// Whether a shader compiled or a program linked; logs the driver's message when not.
template <class GetIv, class GetLog>
bool succeeded(GLuint object, GLenum status, GetIv getIv, GetLog getLog, const std::string& what) {
  GLint ok = 0;
  getIv(object, status, &ok);
  if (ok) return true;
  char info[2048];
  getLog(object, GLsizei(sizeof info), nullptr, info);
  logError("render: ", what, ": ", info);
  return false;
}

GLuint compile(const std::string& name, GLenum stage, const char* body) {
  const GLuint shader = glCreateShader(stage);
  // GL joins the two strings, so a body must not carry its own #version line.
  const char* parts[] = {shaderHeader(), body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  const std::string what = "shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)");
  if (succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, what)) return shader;
  glDeleteShader(shader);
  return 0;
}

void uploadMesh(const Mesh& mesh, MeshObjects& o, GLuint instanceBuffer) {
  // Bound first because the VAO records the attribute layout and the index buffer. An attribute
  // takes the array buffer bound when its pointer is set, hence the vertex buffer before locations
  // 0 to 3 and the instance buffer before setInstanceOffset().
  glBindVertexArray(o.vao);
  glBindBuffer(GL_ARRAY_BUFFER, o.vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  const auto stride = GLsizei(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, o.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint loc = 4; loc <= 9; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  setInstanceOffset(0);
  glBindVertexArray(0);
}

void uploadTexture(const Texture& t, TextureObjects& o) {
  glBindTexture(GL_TEXTURE_2D, o.texture);
  const bool linear = t.filter() == TextureFilter::Linear;
  const bool mipmaps = !t.isRenderTarget() && linear && t.wrap() == TextureWrap::Repeat;
  const GLint wrap = t.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_NEAREST : (linear ? GL_LINEAR : GL_NEAREST));
  // Rows are tightly packed. With the default alignment of 4, a one-channel image 5 pixels wide
  // would be read as 8 bytes a row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Coverage is stored as one red channel and read back as white with that channel as alpha, so
  // every shader samples it like an RGBA image.
  const bool coverage = !t.isRenderTarget() && t.format() == TextureFormat::Coverage8;
  // (One parameter per channel: OpenGL ES has no four-channel form.)
  const GLenum channels[] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A};
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  const GLint identity[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
  for (int c = 0; c < 4; ++c) glTexParameteri(GL_TEXTURE_2D, channels[c], coverage ? swizzle[c] : identity[c]);
  const GLint inner = coverage ? GL_R8 : GL_RGBA8;
  const GLenum layout = coverage ? GL_RED : GL_RGBA;
  // Storage is reallocated when the size or channel layout changes; otherwise the pixels are
  // replaced in place. New objects start at 0 x 0, so the first upload of a non-empty image
  // allocates.
  const bool resized = o.width != t.width() || o.height != t.height() || o.coverage != coverage;
  const void* data = t.isRenderTarget() ? nullptr : t.pixels().data();
  if (resized || t.isRenderTarget())
    glTexImage2D(GL_TEXTURE_2D, 0, inner, t.width(), t.height(), 0, layout, GL_UNSIGNED_BYTE, data);
  else
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), layout, GL_UNSIGNED_BYTE, data);
  o.coverage = coverage;
  // Both upload paths write level 0 only, so the smaller levels must be rebuilt.
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  o.width = t.width();
  o.height = t.height();
  if (!t.isRenderTarget()) return;
  if (!o.framebuffer) glGenFramebuffers(1, &o.framebuffer);
  if (!o.depth) glGenRenderbuffers(1, &o.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, o.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width(), t.height());
  glBindFramebuffer(GL_FRAMEBUFFER, o.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, o.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, o.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    logError("render: a render texture of ", t.width(), "x", t.height(), " is not usable");
  // Storage allocated without data has undefined contents, so the target starts opaque black with
  // its depth cleared. A new version of a render texture therefore loses its earlier picture.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

void MeshObjects::free() {
  if (!alive || !alive->live) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vertices);
  glDeleteBuffers(1, &indices);
  // Zeroed because free() can run twice, from release() and again from the destructor; GL ignores
  // deleting 0.
  vao = vertices = indices = 0;
}

void TextureObjects::free() {
  if (!alive || !alive->live) return;
  glDeleteTextures(1, &texture);
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (depth) glDeleteRenderbuffers(1, &depth);
  texture = framebuffer = depth = 0;
}

namespace {

// Adds o, first dropping the entries of objects already gone once the list has doubled since.
template <class T>
void remember(std::vector<std::weak_ptr<T>>& list, const std::shared_ptr<T>& o) {
  // Sweeps only when the next push would reallocate. With capacity 64 and 40 entries expired, 24
  // remain and 40 pushes fit before the next sweep.
  if (list.size() >= 64 && list.size() == list.capacity())
    std::erase_if(list, [](const std::weak_ptr<T>& w) { return w.expired(); });
  list.push_back(o);
}

template <class T>
void freeAll(std::vector<std::weak_ptr<T>>& list) {
  for (const auto& w : list)
    if (auto o = w.lock()) o->free();
  list.clear();
}

}  // namespace

void RendererObjects::track(const std::shared_ptr<MeshObjects>& o) { remember(meshes, o); }
void RendererObjects::track(const std::shared_ptr<TextureObjects>& o) { remember(textures, o); }

void RendererObjects::release() {
  freeAll(meshes);
  freeAll(textures);
  // Must come last, as free() does nothing once this is false. Objects destroyed later see it
  // through their shared Liveness and make no GL calls.
  live = false;
}

const char* shaderHeader() {
  return epoxy_is_desktop_gl() ? "#version 330 core\n"
                               : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

GLuint buildProgram(const std::string& name, const char* vertex, const char* fragment) {
  const GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
  const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment);
  // Both stages are compiled before this check, so errors in either reach the log in one run.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "program " + name)) return program;
  glDeleteProgram(program);
  return 0;
}

// instanceBuffer is used only when an upload happens, so an existing VAO may point at another
// buffer. A caller with its own must bind it and call setInstanceOffset() before drawing, as
// GlScreenPasses does.
MeshObjects& meshObjects(const Mesh& mesh, const Liveness& alive, GLuint instanceBuffer) {
  GpuSlot& slot = mesh.gpu();
  MeshObjects* o = current<MeshObjects>(slot, alive);
  if (!o) {
    auto owned = std::make_shared<MeshObjects>();
    owned->alive = alive;
    glGenVertexArrays(1, &owned->vao);
    glGenBuffers(1, &owned->vertices);
    glGenBuffers(1, &owned->indices);
    alive->track(owned);
    o = owned.get();
    slot.data = owned;
    slot.version = 0;
  }
  // Version 0 marks objects with nothing uploaded yet, so they count as stale even if the mesh's
  // own version is 0.
  if (slot.version != mesh.version() || slot.version == 0) {
    uploadMesh(mesh, *o, instanceBuffer);
    slot.version = mesh.version();
  }
  return *o;
}

TextureObjects& textureObjects(const Texture& texture, const Liveness& alive) {
  GpuSlot& slot = texture.gpu();
  TextureObjects* o = current<TextureObjects>(slot, alive);
  if (!o) {
    auto owned = std::make_shared<TextureObjects>();
    owned->alive = alive;
    glGenTextures(1, &owned->texture);
    alive->track(owned);
    o = owned.get();
    slot.data = owned;
    slot.version = 0;
  }
  if (slot.version != texture.version()) {
    uploadTexture(texture, *o);
    slot.version = texture.version();
  }
  return *o;
}

// Needs the mesh's VAO and the instance buffer bound. InstanceData is 96 bytes, so instance 2
// starts at 192: its matrix columns lie at 192, 208, 224 and 240, tint at 256, extra at 272.
// Moving the pointers stands in for a base instance, which GL 3.3 and GLES 3 draws lack.
void setInstanceOffset(size_t offset) {
  const auto stride = GLsizei(sizeof(InstanceData));
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          (void*)(offset + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, (void*)(offset + offsetof(InstanceData, tint)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, (void*)(offset + offsetof(InstanceData, extra)));
}

}  // namespace eng::gl
