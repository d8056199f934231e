/*
 * Draws outlines and fills for highlighted objects over a finished picture. For each pass
 * highlights() bounds the object on screen, draws its silhouette into a mask texture, then
 * composites outline and fill from that mask onto the target. The depth that decides what is in
 * view comes from a render texture or from a copy of the window's depth buffer, refreshed for each
 * pass. init() must succeed first, and the steps rely on scissor, blend and framebuffer state set
 * by the ones before, so their order matters.
 */
#include "engine/render/gl/gl_screen_passes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/gl/effect_shaders.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace eng {

GlScreenPasses::~GlScreenPasses() {
  glDeleteProgram(mask_);
  glDeleteProgram(outline_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &instances_);
  glDeleteFramebuffers(1, &maskFramebuffer_);
  glDeleteRenderbuffers(1, &windowDepth_);
}

bool GlScreenPasses::init(gl::Liveness alive) {
  alive_ = std::move(alive);
  mask_ = gl::buildProgram("highlight mask", gl::kMaskVertex, gl::kMaskFragment);
  outline_ = gl::buildProgram("highlight", gl::kFullScreenVertex, gl::kOutlineFragment);
  if (!mask_ || !outline_) return false;
  maskViewProj_ = glGetUniformLocation(mask_, "uViewProj");
  maskColor_ = glGetUniformLocation(mask_, "uColor");
  outlineMask_ = glGetUniformLocation(outline_, "uMask");
  outlineTexel_ = glGetUniformLocation(outline_, "uTexel");
  outlineWidth_ = glGetUniformLocation(outline_, "uWidth");
  outlineColor_ = glGetUniformLocation(outline_, "uOutline");
  outlineFill_ = glGetUniformLocation(outline_, "uFill");
  outlineThrough_ = glGetUniformLocation(outline_, "uThrough");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &instances_);
  glGenFramebuffers(1, &maskFramebuffer_);
  return true;
}

// Part i reads instance i, so drawMask() must have uploaded the parts in this same order; skipping
// an empty mesh leaves the numbering intact.
void GlScreenPasses::drawParts(const HighlightPass& pass, RenderStats& stats) {
  for (size_t i = 0; i < pass.parts.size(); ++i) {
    const Mesh& mesh = *pass.parts[i].mesh;
    if (mesh.indices.empty()) continue;
    // Fetched before the VAO is bound, since an upload ends with none bound.
    const gl::MeshObjects& mo = gl::meshObjects(mesh, alive_, instances_);
    glBindVertexArray(mo.vao);
    // The mesh's VAO may still point at another instance buffer, so this one is bound and the
    // pointers are set again for each draw.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    gl::setInstanceOffset(i * sizeof(gl::InstanceData));
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_INT, nullptr, 1);
    ++stats.drawCalls;
  }
  glBindVertexArray(0);
}

// Red: the whole silhouette, depth ignored. Green: the part the scene's depth shows (or all of it
// when there is no depth to test against).
void GlScreenPasses::drawMask(const HighlightPass& pass, bool depthTested, float scale, RenderStats& stats) {
  const Rect2D& v = pass.viewport;
  glViewport(GLint(std::lround(v.x * scale)), GLint(std::lround(v.y * scale)), GLsizei(std::lround(v.width * scale)),
             GLsizei(std::lround(v.height * scale)));
  glUseProgram(mask_);
  glUniformMatrix4fv(maskViewProj_, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  instanceData_.resize(pass.parts.size());
  for (size_t i = 0; i < pass.parts.size(); ++i)
    std::copy_n(glm::value_ptr(pass.parts[i].model), 16, instanceData_[i].model);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData_.size() * sizeof(gl::InstanceData)), instanceData_.data(),
               GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glUniform4f(maskColor_, 1, depthTested ? 0.f : 1.f, 0, 0);
  drawParts(pass, stats);
  if (!depthTested) return;
  glEnable(GL_DEPTH_TEST);
  // The object's own surface is normally in this depth already, so equal values must pass. Depth
  // writes stay off because the buffer may be the scene's own and later passes test against it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);  // the scene drew these surfaces with another program
  // Only green is written, so the red silhouette from the first draw survives.
  glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_FALSE);
  glUniform4f(maskColor_, 0, 1, 0, 0);
  drawParts(pass, stats);
  // glClear obeys the colour mask: left as it was, the next pass would clear only green and keep
  // this pass's red.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void GlScreenPasses::composite(const HighlightPass& pass, const RenderTexture* target, int width, int height,
                               float scale) {
  const GLuint mask = gl::textureObjects(*maskTarget_, alive_).texture;
  // The target's objects are looked up while the argument is evaluated, so an upload, which ends
  // on framebuffer 0, cannot undo this bind. Leaving the mask framebuffer also lets its texture be
  // sampled without a feedback loop.
  glBindFramebuffer(GL_FRAMEBUFFER, target ? gl::textureObjects(*target, alive_).framebuffer : 0);
  glViewport(0, 0, width, height);
  // A screen-wide layer: the target's own depth (none worth testing after the night-vision look) is
  // not consulted; the mask already holds what the scene hides.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 x 0.5 =
  // 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(outline_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, mask);
  glUniform1i(outlineMask_, 0);
  glUniform2f(outlineTexel_, 1.f / float(width), 1.f / float(height));
  // Thin outlines keep at least one pixel: width 3 at scale 0.25 would be 0.75 and becomes 1.
  glUniform1f(outlineWidth_, std::max(pass.outlineWidth * scale, 1.f));
  glUniform4f(outlineColor_, pass.outline.r, pass.outline.g, pass.outline.b, pass.outline.a);
  glUniform4f(outlineFill_, pass.fill.r, pass.fill.g, pass.fill.b, pass.fill.a);
  glUniform1f(outlineThrough_, pass.seeThrough);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

// Returns a renderbuffer in the window's depth format, or 0 when no copy can be made. A failure is
// remembered, so the driver is asked and the log written once. New or resized storage has
// undefined contents until copyWindowDepth() fills the part a pass needs.
GLuint GlScreenPasses::windowDepth(int width, int height) {
  if (windowDepthFailed_) return 0;
  if (!windowDepth_) {
    // A depth copy needs the same format on both sides: the back buffer's is asked for.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint depthBits = 0, stencilBits = 0, type = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    // Empties the error queue, so the check after the allocation does not report a failed query
    // from here.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLenum format = 0;
    if (depthBits == 24)
      format = stencilBits > 0 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
    else if (depthBits == 16 && stencilBits == 0)
      format = GL_DEPTH_COMPONENT16;
    else if (depthBits == 32 && stencilBits == 0)
      format = type == GL_FLOAT ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT32;
    if (!format) {
      logInfo("render: the window's depth (", depthBits, " bits, stencil ", stencilBits,
              ") cannot be copied; highlights go through an off-screen picture");
      windowDepthFailed_ = true;
      return 0;
    }
    glGenRenderbuffers(1, &windowDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, windowDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    windowDepthWidth_ = width;
    windowDepthHeight_ = height;
    if (glGetError() != GL_NO_ERROR) {
      logInfo("render: no copy of the window's depth (", depthBits,
              " bits) can be made; highlights go through an off-screen picture");
      windowDepthFailed_ = true;
      return 0;
    }
  } else if (windowDepthWidth_ != width || windowDepthHeight_ != height) {
    // The format was settled at creation, so a resize reads it back from the renderbuffer instead
    // of asking the window again.
    GLint format = GL_DEPTH_COMPONENT24;
    glBindRenderbuffer(GL_RENDERBUFFER, windowDepth_);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    glRenderbufferStorage(GL_RENDERBUFFER, GLenum(format), width, height);
    windowDepthWidth_ = width;
    windowDepthHeight_ = height;
  }
  return windowDepth_;
}

// Copies one rectangle of the window's depth into the renderbuffer attached to maskFramebuffer_,
// and leaves that framebuffer bound. The ends are clamped to the buffer: x -5 with width 50 copies
// 0 to 45. An empty rectangle counts as success, and only the first real copy is checked for
// errors.
bool GlScreenPasses::copyWindowDepth(int x, int y, int width, int height) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, windowDepthWidth_), y1 = std::min(y + height, windowDepthHeight_);
  if (x1 <= x0 || y1 <= y0) return true;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, maskFramebuffer_);
  glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, maskFramebuffer_);
  if (windowDepthChecked_) return true;
  windowDepthChecked_ = true;
  if (glGetError() == GL_NO_ERROR) return true;
  while (glGetError() != GL_NO_ERROR) {
  }
  logInfo("render: the window's depth could not be copied; highlights go through an off-screen picture");
  windowDepthFailed_ = true;
  return false;
}

namespace {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Target pixels that can hold the silhouette and its outline: the projected bounds of the parts,
// grown by the outline width. The whole viewport when a part reaches behind the camera.
PixelRect outlineRect(const HighlightPass& pass, float scale, int width, int height) {
  const Rect2D& v = pass.viewport;
  const float vx = v.x * scale, vy = v.y * scale, vw = v.width * scale, vh = v.height * scale;
  PixelRect whole{int(vx), int(vy), int(std::ceil(vw)), int(std::ceil(vh))};
  // Starts inverted, so a pass without parts yields a negative size, which highlights() skips.
  Vec2 lo(1e9f), hi(-1e9f);
  for (const HighlightPass::Part& part : pass.parts) {
    if (!part.mesh) continue;
    const Bounds& b = part.mesh->bounds();
    const Mat4 m = pass.viewProjection * part.model;
    for (int i = 0; i < 8; ++i) {
      // The bits of i pick a corner: i = 5 takes max x, min y and max z.
      const Vec4 clip = m * Vec4(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z, 1);
      // A corner at or behind the eye has no usable projection; dividing by such a w would mirror
      // the point or throw it far off.
      if (clip.w <= 1e-4f) return whole;
      const Vec2 ndc = Vec2(clip) / clip.w;
      // Maps -1..1 to target pixels: ndc.x 0.5 in a viewport 800 wide at 0 gives 0.75 x 800 = 600.
      const Vec2 px(vx + (ndc.x * 0.5f + 0.5f) * vw, vy + (ndc.y * 0.5f + 0.5f) * vh);
      lo = glm::min(lo, px);
      hi = glm::max(hi, px);
    }
  }
  // Width 3 at scale 0.5 pads by 3.5. The extra 2 pixels also cover composite()'s minimum width of
  // 1.
  const float pad = pass.outlineWidth * scale + 2;
  // Clamped to the viewport, then to the image. An object well outside gets an end before its
  // start, again a size highlights() skips.
  const int x0 = std::max(int(std::floor(std::max(lo.x - pad, vx))), 0);
  const int y0 = std::max(int(std::floor(std::max(lo.y - pad, vy))), 0);
  const int x1 = std::min(int(std::ceil(std::min(hi.x + pad, vx + vw))), width);
  const int y1 = std::min(int(std::ceil(std::min(hi.y + pad, vy + vh))), height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void GlScreenPasses::highlights(const std::vector<HighlightPass>& passes, const RenderTexture* target,
                                const RenderTexture* depth, int width, int height, float scale, RenderStats& stats) {
  if (passes.empty() || width <= 0 || height <= 0) return;
  if (!maskTarget_) {
    maskTarget_ = std::make_unique<RenderTexture>(width, height);
    maskTarget_->setWrap(TextureWrap::Clamp);
  } else if (maskTarget_->width() != width || maskTarget_->height() != height) {
    maskTarget_->resize(width, height);
  }
  // Scissoring would also limit the clear that ends a render texture's upload, so it goes off
  // before the lookups.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  // Looked up first: uploading a render texture binds its own framebuffer.
  const bool fromWindow = !target && !depth;
  // A target given without depth leaves this 0: no depth is attached and the whole object counts
  // as in view.
  GLuint sceneDepth = depth ? gl::textureObjects(*depth, alive_).depth : fromWindow ? windowDepth(width, height) : 0;
  const GLuint mask = gl::textureObjects(*maskTarget_, alive_).texture;
  glBindFramebuffer(GL_FRAMEBUFFER, maskFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mask, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
  for (const HighlightPass& pass : passes) {
    // The outline shader samples the mask many times per pixel: run it only where the object can be.
    const PixelRect area = outlineRect(pass, scale, width, height);
    if (area.width <= 0 || area.height <= 0) continue;
    // The outline's taps read up to one width beyond the area: clear that much of the mask too.
    const int reach = int(std::ceil(pass.outlineWidth * scale)) + 1;
    glEnable(GL_SCISSOR_TEST);
    // Width 3 at scale 0.5 gives a reach of 3. The depth blit obeys the scissor too, and this box
    // is the rectangle it copies.
    glScissor(area.x - reach, area.y - reach, area.width + 2 * reach, area.height + 2 * reach);
    glBindFramebuffer(GL_FRAMEBUFFER, maskFramebuffer_);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    // Colour only: the attached depth holds the scene.
    glClear(GL_COLOR_BUFFER_BIT);
    if (fromWindow && sceneDepth &&
        !copyWindowDepth(area.x - reach, area.y - reach, area.width + 2 * reach, area.height + 2 * reach)) {
      // Told nothing hidden this once; the next frames draw the picture off-screen.
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
      // Also keeps the later passes of this call from trying the copy again.
      sceneDepth = 0;
    }
    glDisable(GL_BLEND);
    drawMask(pass, sceneDepth != 0, scale, stats);
    // The margin served only the sampling; the outline itself is drawn within the area.
    glScissor(area.x, area.y, area.width, area.height);
    composite(pass, target, width, height, scale);
    glDisable(GL_SCISSOR_TEST);
    ++stats.drawCalls;
  }
  glEnable(GL_DEPTH_TEST);
  // The back buffer is left bound even when target was given, so further drawing into target must
  // bind it again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
