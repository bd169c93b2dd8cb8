/*
 * Renders without a window by way of EGL's surfaceless platform and reads the result back as
 * pixels or a PNG. Create obtains the process-wide display, makes a context current on it, then
 * builds the framebuffer objects, so the GL calls come only once a context is current. Drawing
 * goes to one framebuffer; when that is multisampled, ReadPixels first resolves it into a second,
 * single-sampled one. Impl holds the handles, and its context field decides whether the object
 * counts as valid and whether Destroy has work to do.
 */
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>

#include "base/Files.h"
#include "platform/OffscreenContext.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace cc {

namespace {

// The EGL display is shared by every offscreen context of the process and never terminated: terminating it
// would pull the ground from under another context still alive.
EGLDisplay SurfacelessDisplay(std::string* error) {
  // Only a display that initialised is stored here, so a failed attempt is tried afresh by the
  // next call.
  static EGLDisplay display = EGL_NO_DISPLAY;
  if (display != EGL_NO_DISPLAY) return display;
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    *error = "offscreen rendering: EGL has no eglGetPlatformDisplayEXT";
    return EGL_NO_DISPLAY;
  }
  EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) {
    *error = "offscreen rendering: cannot open EGL's surfaceless display";
    return EGL_NO_DISPLAY;
  }
  display = d;
  return display;
}

}  // namespace

// Zero names mean "not made", which lets Destroy clean up after a Create that stopped partway. The
// resolve pair exists only while samples is above 0.
struct OffscreenContext::Impl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  GLuint fbo = 0, color = 0, depth = 0;
  GLuint resolveFbo = 0, resolveColor = 0;
  int width = 0, height = 0, samples = 0;
};

OffscreenContext::OffscreenContext() : impl_(std::make_unique<Impl>()) {}
OffscreenContext::~OffscreenContext() { Destroy(); }

bool OffscreenContext::Create(int width, int height, int samples, std::string* error) {
  // A second Create replaces the first context and its framebuffers.
  Destroy();
  std::string scratch;
  // With a null error the messages go to scratch, so the code below can write through the pointer
  // unchecked.
  if (!error) error = &scratch;
  Impl& c = *impl_;
  c.display = SurfacelessDisplay(error);
  if (c.display == EGL_NO_DISPLAY) return false;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    *error = "offscreen rendering: EGL cannot bind OpenGL ES";
    return false;
  }
  // No surface type: the surfaceless platform has no window configurations.
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config;
  EGLint count = 0;
  if (!eglChooseConfig(c.display, configAttribs, &config, 1, &count) || count == 0) {
    *error = "offscreen rendering: no EGL configuration for OpenGL ES 3";
    return false;
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, contextAttribs);
  if (c.context == EGL_NO_CONTEXT) {
    *error = "offscreen rendering: cannot create an OpenGL ES 3 context";
    return false;
  }
  if (!eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, c.context)) {
    *error = "offscreen rendering: cannot make the context current";
    // From here on a context exists, so failures must go through Destroy; the earlier returns had
    // none to release.
    Destroy();
    return false;
  }

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The limit can be queried only now that a context is current. With a maximum of 4, a request
  // for 16 gives 4; a request for 1 becomes 0, meaning plain storage and no resolve step.
  c.samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (c.samples <= 1) c.samples = 0;
  c.width = width;
  c.height = height;

  glGenRenderbuffers(1, &c.color);
  glBindRenderbuffer(GL_RENDERBUFFER, c.color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, c.samples, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &c.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, c.depth);
  // With a stencil, for the renderer's overdraw count.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, c.samples, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &c.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, c.color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, c.depth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // glReadPixels cannot read a multisampled framebuffer, so a single-sampled colour target of the
  // same size and format receives the resolved image. It needs no depth.
  if (c.samples > 0) {
    glGenRenderbuffers(1, &c.resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, c.resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &c.resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, c.resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, c.resolveColor);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  if (!complete) {
    *error = "offscreen rendering: the " + std::to_string(width) + "x" + std::to_string(height) +
             " framebuffer is incomplete";
    Destroy();
    return false;
  }
  // Making the resolve target left it bound; drawing must go to the main framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
  return true;
}

void OffscreenContext::Destroy() {
  Impl& c = *impl_;
  if (c.context == EGL_NO_CONTEXT) return;
  // GL deletes names in whichever context is current, so this one has to be current first, even if
  // another was in use. Afterwards none is current, and another OffscreenContext needs MakeCurrent
  // before it draws.
  eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, c.context);
  if (c.fbo) glDeleteFramebuffers(1, &c.fbo);
  if (c.resolveFbo) glDeleteFramebuffers(1, &c.resolveFbo);
  GLuint rbs[] = {c.color, c.depth, c.resolveColor};
  for (GLuint rb : rbs)
    if (rb) glDeleteRenderbuffers(1, &rb);
  eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(c.display, c.context);
  // Back to the empty state: a repeated Destroy returns at its first check and the size reads 0.
  c = Impl{};
}

bool OffscreenContext::valid() const { return impl_->context != EGL_NO_CONTEXT; }
int OffscreenContext::width() const { return impl_->width; }
int OffscreenContext::height() const { return impl_->height; }

void OffscreenContext::MakeCurrent() {
  Impl& c = *impl_;
  eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, c.context);
  glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
}

// Works on the current context, so call MakeCurrent first if another one has been used since.
// Without a context the size is 0 and the result is empty.
std::vector<uint8_t> OffscreenContext::ReadPixels() {
  Impl& c = *impl_;
  std::vector<uint8_t> rows(static_cast<size_t>(c.width) * c.height * 4);
  if (!valid()) return rows;
  if (c.samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, c.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, c.resolveFbo);
    glBlitFramebuffer(0, 0, c.width, c.height, 0, 0, c.width, c.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, c.resolveFbo);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, c.fbo);
  }
  // The stride below assumes rows of exactly width * 4 bytes, without padding.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // Restores the draw target, since the resolve above rebinds both the read and the draw
  // framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
  // GL's rows start at the bottom. The frame is opaque whatever blending left in the alpha channel.
  std::vector<uint8_t> out(rows.size());
  size_t stride = static_cast<size_t>(c.width) * 4;
  // Flips the rows: at height 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
  for (int y = 0; y < c.height; ++y)
    std::copy_n(rows.begin() + (c.height - 1 - y) * stride, stride, out.begin() + y * stride);
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

bool OffscreenContext::WritePng(const std::string& path, std::string* error) {
  return WritePngFile(path, impl_->width, impl_->height, ReadPixels(), error);
}

bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error) {
  std::string problem;
  int size = 0;
  // A pixel count that doesn't match width * height * 4 gives null rather than letting the encoder
  // read past the vector, and is reported like a failed encoding.
  unsigned char* png = rgba.size() == static_cast<size_t>(width) * height * 4
                           ? stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size)
                           : nullptr;
  // Encoded in memory first, so a file that cannot take it all is reported rather than left cut off.
  const bool ok =
      png ? WriteWholeFile(path, {reinterpret_cast<const char*>(png), static_cast<size_t>(size)}, problem)
          : (problem = path + ": cannot encode the PNG", false);
  // The encoder allocated this block, and WriteWholeFile reads from it, so it is freed only after
  // the write.
  STBIW_FREE(png);
  if (!ok && error) *error = problem;
  return ok;
}

}  // namespace cc
