// Renderer_gl: the GLES3 / WebGL2 backend of Renderer. All CPU work is in FrameBatches; this file uploads
// its arrays and issues one instanced draw per batch.
#include <GLES3/gl3.h>

#include <cassert>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "platform/Renderer.h"
#include "render/RenderBatches.h"
#include "render/RenderShaders.h"
#include "render/ShapeArt.h"

namespace cc {

namespace {

// A program whose shaders are compiling and linking. The driver may do that work while the caller goes on;
// asking for its status waits for it, so FinishLink is called only once the program is needed.
struct PendingProgram {
  // A zero name means nothing is held, so a default-constructed value can be dropped without any
  // GL call.
  GLuint program = 0, vertex = 0, fragment = 0;
};

// Asks for no status, so a compile or link error goes unnoticed here and comes out in FinishLink.
// GL copies the sources, so the strings need to live only until this returns.
PendingProgram StartLink(const char* vs, const char* fs) {
  PendingProgram p{glCreateProgram(), glCreateShader(GL_VERTEX_SHADER), glCreateShader(GL_FRAGMENT_SHADER)};
  glShaderSource(p.vertex, 1, &vs, nullptr);
  glShaderSource(p.fragment, 1, &fs, nullptr);
  glCompileShader(p.vertex);
  glCompileShader(p.fragment);
  glAttachShader(p.program, p.vertex);
  glAttachShader(p.program, p.fragment);
  glLinkProgram(p.program);
  return p;
}

// Works on a half-filled or empty value and zeroes it, so a second call does nothing.
void DropPending(PendingProgram& p) {
  for (GLuint shader : {p.vertex, p.fragment})
    if (shader) glDeleteShader(shader);
  if (p.program) glDeleteProgram(p.program);
  p = {};
}

// The linked program, or 0 with the first failure named in `error`.
GLuint FinishLink(PendingProgram& p, const char* name, std::string* error) {
  std::string problem;
  // Both shaders are asked before the program, because a failed compile also fails the link and
  // its log says more. Only the first failure is kept: if both shaders fail, the vertex shader is
  // named.
  for (GLuint shader : {p.vertex, p.fragment}) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok || !problem.empty()) continue;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    problem = std::string(shader == p.vertex ? "vertex" : "fragment") + " shader: " + log;
  }
  if (problem.empty()) {
    GLint ok = 0;
    glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(p.program, sizeof(log), nullptr, log);
      problem = std::string("program: ") + log;
    }
  }
  if (!problem.empty()) {
    DropPending(p);
    if (error) *error = std::string(name) + " " + problem;
    return 0;
  }
  // Takes the program out of p so that DropPending deletes only the two shaders. GL keeps them
  // alive while they are attached and frees them with the program.
  const GLuint program = std::exchange(p.program, 0);
  DropPending(p);
  return program;
}

// Points instanced vec4 attributes first..first+count-1 at consecutive vec4s of a record of `stride` bytes.
void InstanceAttributes(GLuint firstLocation, int count, GLsizei stride, size_t baseOffset) {
  // Reads from whatever is bound to GL_ARRAY_BUFFER and records into the bound vertex array, so
  // both must be bound first. baseOffset is where a batch's first record starts: with baseOffset
  // 0, attribute i = 2 begins at byte 32 of each record.
  for (int i = 0; i < count; ++i) {
    GLuint loc = firstLocation + static_cast<GLuint>(i);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(baseOffset + static_cast<size_t>(i) * 16));
  }
}

// Divisor 1 moves an attribute on once per instance instead of once per vertex. The setting stays
// in the bound vertex array, so it is made once; only the pointers change from batch to batch.
void EnableInstanceAttributes(GLuint firstLocation, int count) {
  for (int i = 0; i < count; ++i) {
    GLuint loc = firstLocation + static_cast<GLuint>(i);
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
}

// The source with `#define NAME 1` right after its #version line.
std::string WithDefine(const std::string& source, const char* name) {
  std::string text = source;
  // GLSL wants #version before anything else, so the define goes on the second line. For "#version
  // 300 es" the newline is at index 15 and the insertion at 16. Without a newline, npos + 1 wraps
  // to 0 and the define goes in front.
  const size_t lineEnd = text.find('\n') + 1;
  return text.insert(lineEnd, std::string("#define ") + name + " 1\n");
}

// How many vec4 attributes one instance record fills; a 64-byte record would give 4. The assertion
// below stops the build if a record is no whole number of vec4s, since the division would drop its
// tail.
constexpr int kMeshInstanceVec4s = sizeof(MeshInstanceData) / 16;
constexpr int kQuadInstanceVec4s = sizeof(QuadInstanceData) / 16;
static_assert(sizeof(MeshInstanceData) % 16 == 0 && sizeof(QuadInstanceData) % 16 == 0);

}  // namespace

// GL names are 0 while the object does not exist. Shutdown relies on that to release a set-up that
// stopped halfway.
struct Renderer::Impl {
  // vao doubles as the mark that the mesh has been uploaded.
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };

  RendererOptions options;
  // Not owned: the registries must outlive their use here, as meshes and images are fetched from
  // them during Draw.
  const MeshRegistry* meshes = nullptr;
  const ImageRegistry* images = nullptr;
  bool ready = false;
  // Never below 1, because DrawBatches divides by the height and FragmentsPerPixel by the area.
  int width = 1, height = 1;

  struct QuadProgram {
    GLuint program = 0;
    GLint viewProj = -1, pixel = -1, atlas = -1, image = -1, depth = -1;
  };

  // Programs started by Prepare and not yet finished by Init: the mesh, the quad, the rectangle quad and the
  // cover.
  PendingProgram pending[4];
  bool prepared = false;

  GLuint meshProgram = 0;
  GLint meshViewProj = -1, meshLightDir = -1, meshViewDir = -1, meshToon = -1;
  QuadProgram quads[2];  // every quad; rounded rectangles only (QuadBatch::rectsOnly)
  GLuint coverProgram = 0;
  GLint coverViewProj = -1;
  // quadVao serves both quads and covers, which share one record layout; each draw points its
  // attributes at the buffer it needs.
  GLuint meshInstanceBuffer = 0, quadInstanceBuffer = 0, coverInstanceBuffer = 0, quadVao = 0;
  GLuint fontTexture = 0, whiteTexture = 0;
  // Indexed by MeshId, with empty slots for meshes that no frame has used yet.
  std::vector<GpuMesh> gpuMeshes;
  std::unordered_map<ImageId, GLuint> imageTextures;

  // The overdraw count (SetOverdrawCounting): a program that fills the screen with one constant colour.
  bool countOverdraw = false;
  GLuint fillProgram = 0, fillVao = 0;

  FontAtlas font;
  FrameBatches batches;
  // SetRetained: the picture in the framebuffer was batched in `previous`, at this size (0: none kept).
  bool retained = false;
  // Width and height are at least 1, so 0 matches no real size and forces a full draw.
  int keptWidth = 0, keptHeight = 0;
  FrameBatches previous, regionBatches;
  RenderStats stats;
  ToonSettings toon;

  const GpuMesh* Mesh(MeshId id);
  GLuint ImageTexture(ImageId id);
  void DrawQuads(const QuadBatch& b);
  void DrawMeshes(const MeshBatch& b);
  void DrawBatches(const FrameBatches& fb, const RenderFrame& frame, const UiRect* region);
};

// Uploads the mesh on first use. An id the registry does not know gives null. The pointer is good
// only until the next call, which may grow the vector. An upload leaves no vertex array bound and
// the mesh's own buffer on GL_ARRAY_BUFFER.
const Renderer::Impl::GpuMesh* Renderer::Impl::Mesh(MeshId id) {
  if (id >= meshes->Count()) return nullptr;
  if (id >= gpuMeshes.size()) gpuMeshes.resize(meshes->Count());
  GpuMesh& g = gpuMeshes[id];
  if (g.vao) return &g;
  const MeshData& data = meshes->Get(id);
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glGenBuffers(1, &g.ibo);
  // The index buffer binding is part of the vertex array's state, so it has to be made while g.vao
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(data.indices.size());
  // Locations 0 and 1 advance per vertex, those from 2 on per instance. The instance pointers are
  // left to DrawMeshes, since they differ for each batch.
  EnableInstanceAttributes(2, kMeshInstanceVec4s);
  glBindVertexArray(0);
  return &g;
}

// Uploads on first use, into the texture unit active at the time. Id 0 and unknown ids give the
// white texture; an unknown id is not remembered, so an image registered later is picked up.
GLuint Renderer::Impl::ImageTexture(ImageId id) {
  if (id == 0) return whiteTexture;
  auto it = imageTextures.find(id);
  if (it != imageTextures.end()) return it->second;
  const ImageRegistry::Image* image = images->Get(id);
  if (!image) return whiteTexture;
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image->rgba.data());
  // The minifying filter below reads mipmaps; without them the texture would be incomplete and
  // sample as black.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  imageTextures[id] = tex;
  return tex;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
// If GL objects were made, the context must still be current here.
Renderer::~Renderer() { Shutdown(); }

void Renderer::Prepare(const RendererOptions& options) {
  // Releases what an earlier Prepare or Init made, so the renderer can be set up again, for
  // example with other options.
  Shutdown();
  Impl& r = *impl_;
  const std::string quadFragment =
      shaders::QuadFragment(options.art ? options.art->shader : ShapeArt::Shared().shader);
  const std::string rectFragment = WithDefine(quadFragment, "CC_RECTS_ONLY");
  r.pending[0] = StartLink(shaders::kMeshVertex, shaders::kMeshFragment);
  r.pending[1] = StartLink(shaders::kQuadVertex, quadFragment.c_str());
  r.pending[2] = StartLink(shaders::kQuadVertex, rectFragment.c_str());
  r.pending[3] = StartLink(shaders::kCoverVertex, shaders::kCoverFragment);
  glFlush();  // a browser sends its GPU process the commands only when flushed
  r.prepared = true;
}

bool Renderer::Init(const RendererOptions& options, std::string* error) {
  Impl& r = *impl_;
  // Prepare also does the shutting down, so a second Init starts from nothing. The flag is cleared
  // at once: an Init after a failed one compiles afresh instead of finishing programs already
  // taken.
  if (!r.prepared) Prepare(options);
  r.prepared = false;
  r.options = options;
  r.meshes = options.meshes ? options.meshes : &MeshRegistry::Shared();
  r.images = options.images ? options.images : &ImageRegistry::Shared();
  // All three get the same settings: batches and previous are swapped and compared with each
  // other, and regionBatches must draw the same picture as a full draw.
  for (FrameBatches* b : {&r.batches, &r.previous, &r.regionBatches}) {
    b->lighterBatching = options.lighterBatching;
    b->hideCovered = options.hideCovered;
    b->meshes = r.meshes;
  }
  // Comes before the first FinishLink, so the driver can go on compiling while the font loads. If
  // this fails, the pending programs stay until Shutdown or the next Prepare drops them.
  if (!r.font.Load(options.fontPath, error)) return false;

  r.meshProgram = FinishLink(r.pending[0], "mesh", error);
  if (!r.meshProgram) return false;
  for (int i = 0; i < 2; ++i) {
    Impl::QuadProgram& q = r.quads[i];
    q.program = FinishLink(r.pending[1 + i], i == 0 ? "quad" : "rectangle quad", error);
    if (!q.program) return false;
    q.viewProj = glGetUniformLocation(q.program, "uViewProj");
    q.pixel = glGetUniformLocation(q.program, "uPixel");
    q.atlas = glGetUniformLocation(q.program, "uAtlas");
    q.image = glGetUniformLocation(q.program, "uImage");
    q.depth = glGetUniformLocation(q.program, "uDepth");
  }
  r.coverProgram = FinishLink(r.pending[3], "cover", error);
  if (!r.coverProgram) return false;
  r.coverViewProj = glGetUniformLocation(r.coverProgram, "uViewProj");
  r.meshViewProj = glGetUniformLocation(r.meshProgram, "uViewProj");
  r.meshLightDir = glGetUniformLocation(r.meshProgram, "uLightDir");
  r.meshViewDir = glGetUniformLocation(r.meshProgram, "uViewDir");
  r.meshToon = glGetUniformLocation(r.meshProgram, "uToon");

  glGenBuffers(1, &r.meshInstanceBuffer);
  glGenBuffers(1, &r.quadInstanceBuffer);
  glGenBuffers(1, &r.coverInstanceBuffer);
  glGenVertexArrays(1, &r.quadVao);
  glBindVertexArray(r.quadVao);
  // Only enables the attributes. DrawQuads and the cover pass set the pointers before each draw.
  EnableInstanceAttributes(0, kQuadInstanceVec4s);
  glBindVertexArray(0);

  // The atlas has one byte per pixel, and by default GL expects rows padded to 4 bytes: a width of
  // 510 would be read as rows of 512 and come out slanted.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glGenTextures(1, &r.fontTexture);
  glBindTexture(GL_TEXTURE_2D, r.fontTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, r.font.width(), r.font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               r.font.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // Stands in for the image of quads that have none, so that their image unit always has a
  // complete texture.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &r.whiteTexture);
  glBindTexture(GL_TEXTURE_2D, r.whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  GLenum glError = glGetError();
  if (glError != GL_NO_ERROR) {
    if (error) *error = "renderer set-up: GL error " + std::to_string(glError);
    return false;
  }
  r.ready = true;
  return true;
}

// May be called repeatedly and after a failed Init. Pending programs are dropped before the early
// return, because they can exist when nothing else does.
void Renderer::Shutdown() {
  Impl& r = *impl_;
  for (PendingProgram& p : r.pending) DropPending(p);
  r.prepared = false;
  // Init creates the mesh program before any other lasting object, so without it there is nothing
  // further to release.
  if (!r.ready && !r.meshProgram && !r.quads[0].program && !r.quads[1].program) return;
  for (auto& m : r.gpuMeshes) {
    if (!m.vao) continue;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  r.gpuMeshes.clear();
  for (auto& [id, tex] : r.imageTextures) glDeleteTextures(1, &tex);
  r.imageTextures.clear();
  if (r.fontTexture) glDeleteTextures(1, &r.fontTexture);
  if (r.fillProgram) glDeleteProgram(r.fillProgram);
  if (r.fillVao) glDeleteVertexArrays(1, &r.fillVao);
  r.fillProgram = r.fillVao = 0;
  if (r.coverProgram) glDeleteProgram(r.coverProgram);
  if (r.coverInstanceBuffer) glDeleteBuffers(1, &r.coverInstanceBuffer);
  r.coverProgram = r.coverInstanceBuffer = 0;
  if (r.whiteTexture) glDeleteTextures(1, &r.whiteTexture);
  if (r.quadVao) glDeleteVertexArrays(1, &r.quadVao);
  if (r.meshInstanceBuffer) glDeleteBuffers(1, &r.meshInstanceBuffer);
  if (r.quadInstanceBuffer) glDeleteBuffers(1, &r.quadInstanceBuffer);
  if (r.meshProgram) glDeleteProgram(r.meshProgram);
  for (Impl::QuadProgram& q : r.quads) {
    if (q.program) glDeleteProgram(q.program);
    q = {};
  }
  // Names are zeroed because GL may hand out a deleted name again, and a second Shutdown would
  // then delete somebody else's object.
  r.fontTexture = r.whiteTexture = r.quadVao = r.meshInstanceBuffer = r.quadInstanceBuffer = 0;
  r.meshProgram = 0;
  r.ready = false;
}

bool Renderer::initialized() const { return impl_->ready; }
// A minimised window may report 0; it is taken as 1.
void Renderer::Resize(int width, int height) {
  impl_->width = width > 0 ? width : 1;
  impl_->height = height > 0 ? height : 1;
}
int Renderer::width() const { return impl_->width; }
int Renderer::height() const { return impl_->height; }
const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::SetOverdrawCounting(bool on) { impl_->countOverdraw = on; }

// Reads the stencil counts the last Draw left, so it must follow a Draw made with counting on.
// Returns -1 if its own program cannot be built.
double Renderer::FragmentsPerPixel() {
  Impl& r = *impl_;
  if (!r.fillProgram) {
    // One triangle over the whole screen, from the vertex index alone.
    static const char* kVertex = R"(#version 300 es
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
  gl_Position = vec4(p, 0.0, 1.0);
})";
    // Adds 1/255, exactly one level of an 8-bit red channel.
    static const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 outColor;
void main() { outColor = vec4(1.0 / 255.0, 0.0, 0.0, 0.0); })";
    PendingProgram p = StartLink(kVertex, kFragment);
    std::string error;
    r.fillProgram = FinishLink(p, "overdraw", &error);
    if (!r.fillProgram) return -1;
    glGenVertexArrays(1, &r.fillVao);
  }
  // Pass k adds one level of red wherever the count is at least k: red ends up as the count.
  glViewport(0, 0, r.width, r.height);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Adds source to target unscaled, so each passing draw raises red by one.
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_STENCIL_TEST);
  // The counts must stay as they are while the passes test against them.
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glUseProgram(r.fillProgram);
  glBindVertexArray(r.fillVao);
  for (int k = 1; k <= kMaxOverdrawCount; ++k) {
    // Passes where k <= count. A pixel drawn 3 times passes for k = 1, 2 and 3 and ends with red
    // 3; one drawn 40 times passes all 32 and ends with 32.
    glStencilFunc(GL_LEQUAL, k, 0xFF);
    // Vertices 0, 1 and 2 lie at (-1,-1), (3,-1) and (-1,3), a triangle that contains the whole
    // clip square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindVertexArray(0);
  glDisable(GL_STENCIL_TEST);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  std::vector<uint8_t> rgba(static_cast<size_t>(r.width) * r.height * 4);
  glReadPixels(0, 0, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  double total = 0;
  // Red alone holds the count; the step of 4 skips the other channels. Two pixels with counts 1
  // and 3 give a mean of 2.
  for (size_t i = 0; i < rgba.size(); i += 4) total += rgba[i];
  return total / (static_cast<double>(r.width) * r.height);
}
ToonSettings& Renderer::toon() { return impl_->toon; }
const FontAtlas& Renderer::font() const { return impl_->font; }

// Relies on quadPass for the program, the vertex array and the instance buffer. Every attribute is
// per instance, so the strip's four corners differ only in their vertex index.
void Renderer::Impl::DrawQuads(const QuadBatch& b) {
  glBindTexture(GL_TEXTURE_2D, ImageTexture(b.image));  // unit 1 is active while quads draw
  InstanceAttributes(0, kQuadInstanceVec4s, sizeof(QuadInstanceData), b.first * sizeof(QuadInstanceData));
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
  ++stats.drawCalls;
}

void Renderer::Impl::DrawMeshes(const MeshBatch& b) {
  const GpuMesh* m = Mesh(b.mesh);
  if (!m) return;
  // Must follow Mesh(), whose first upload changes both of these bindings.
  glBindVertexArray(m->vao);
  glBindBuffer(GL_ARRAY_BUFFER, meshInstanceBuffer);
  InstanceAttributes(2, kMeshInstanceVec4s, sizeof(MeshInstanceData), b.first * sizeof(MeshInstanceData));
  if (b.cull == CullMode::None) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(b.cull == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(b.count));
  ++stats.drawCalls;
  // Counts mesh triangles only, not those of quads: 36 indices drawn 10 times add 12 * 10 = 120.
  stats.triangles += m->indexCount / 3 * static_cast<int>(b.count);
}

void Renderer::Draw(const RenderFrame& frame) {
  Impl& r = *impl_;
  assert(r.ready);
  r.stats = {};
  // The whole frame is batched even when only parts are redrawn, as the comparison needs it now
  // and the next Draw needs it as previous. The instance counts below are therefore those of the
  // whole frame.
  r.batches.Build(frame, &r.font, r.width, r.height);
  r.stats.meshInstances = static_cast<int>(r.batches.meshInstances.size());
  r.stats.quadInstances = static_cast<int>(r.batches.quadInstances.size());
  if (!r.retained) {
    r.DrawBatches(r.batches, frame, nullptr);
  } else {
    std::optional<std::vector<UiRect>> regions;
    // After a resize or SetRetained the sizes differ, regions stays unset and everything is drawn.
    if (r.keptWidth == r.width && r.keptHeight == r.height) regions = r.batches.ChangedRegions(r.previous);
    r.keptWidth = r.width;
    r.keptHeight = r.height;
    float area = 0;
    if (regions)
      for (const UiRect& region : *regions) area += region.width * region.height;
    // Where the changes cover much of the screen, one draw of it all costs less than a draw for each.
    if (regions && area < 0.5f * static_cast<float>(r.width) * static_cast<float>(r.height)) {
      for (const UiRect& region : *regions) {
        // Batched with the full width and height, so the projection is the same as in a full draw
        // and the part fits the picture around it.
        r.regionBatches.Build(frame, &r.font, r.width, r.height, &region);
        r.DrawBatches(r.regionBatches, frame, &region);
      }
      r.stats.regions = static_cast<int>(regions->size());
    } else {
      r.DrawBatches(r.batches, frame, nullptr);
    }
    // This frame becomes the one to compare with next time. Swapping avoids a copy and leaves the
    // older arrays for the next Build to refill.
    std::swap(r.batches, r.previous);
  }
#ifndef NDEBUG
  // Only debug builds ask every frame: glGetError waits for the GL to finish what it was given, which in a
  // browser is a round trip to its GPU process. Release builds check once, at set-up.
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    // Static, so one line is logged per run however many frames or renderers fail. The flag is
    // still read, and so cleared, each frame.
    static bool reported = false;
    char line[64];
    std::snprintf(line, sizeof line, "renderer: GL error 0x%x while drawing a frame", err);
    if (!reported) Log::Error(line);
    reported = true;
  }
#endif
}

void Renderer::SetRetained(bool on) {
  // Forgets the kept picture even if the mode does not change, so calling this with true again
  // forces one full draw.
  impl_->retained = on;
  impl_->keptWidth = impl_->keptHeight = 0;
}

// With a region, clears and draws only inside that rectangle; null means the whole screen. State
// that later passes or the next clear depend on is put back after each pass.
void Renderer::Impl::DrawBatches(const FrameBatches& fb, const RenderFrame& frame, const UiRect* region) {
  Impl& r = *this;
  // Drawn by place (RenderBatches.h): covers and opaque meshes first, every flat layer depth-tested.
  const bool byDepth = fb.depthOrdered;

  const RenderCamera& cam = frame.camera;
  float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
  Matrix4x4 worldVp = ViewProjectionMatrix(cam, w / h);
  Matrix4x4 pixelVp = PixelProjectionMatrix(w, h);
  // World units per pixel, as orthographicSize is half the visible height: a size of 5 on 1000
  // pixels gives 0.01.
  float worldPixel = 2.0f * cam.orthographicSize / h;

  glViewport(0, 0, r.width, r.height);
  if (region) {
    // The scissor limits glClear as well, so the picture outside the region survives.
    glEnable(GL_SCISSOR_TEST);
    // Regions count y from the top, GL from the bottom: on a height of 600, a region at y 100 and
    // 50 high starts at 600 - 150 = 450.
    glScissor(static_cast<GLint>(region->x), r.height - static_cast<GLint>(region->y + region->height),
              static_cast<GLsizei>(region->width), static_cast<GLsizei>(region->height));
  }
  // glClear obeys the write masks; with depth writes off the old depths would stay.
  glDepthMask(GL_TRUE);
  glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.0f);
  glClearDepthf(1.0f);
  if (r.countOverdraw) {
    // Every fragment drawn (past the depth test) adds one to its pixel's stencil.
    glClearStencil(0);
    glStencilMask(0xFF);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (r.countOverdraw ? GL_STENCIL_BUFFER_BIT : 0));
  glFrontFace(GL_CW);  // see the winding rule in Meshes.h
  glEnable(GL_BLEND);
  // Colours are blended as premultiplied: the source is added whole and only the target is scaled
  // by 1 - alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  // Gives the buffer new storage each time, so draws already issued for an earlier region keep
  // their data. Empty arrays are skipped, leaving the old contents unused.
  auto upload = [](GLuint buffer, const auto& items) {
    if (items.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(items.size() * sizeof(items[0])), items.data(),
                 GL_STREAM_DRAW);
  };
  upload(r.quadInstanceBuffer, fb.quadInstances);
  upload(r.meshInstanceBuffer, fb.meshInstances);
  upload(r.coverInstanceBuffer, fb.covers);

  // Covers [first, last) into the depth buffer alone; not counted as drawn fragments.
  auto coverPass = [&](uint32_t first, uint32_t last, bool world) {
    if (first >= last) return;
    glUseProgram(r.coverProgram);
    glUniformMatrix4fv(r.coverViewProj, 1, GL_FALSE, world ? worldVp.m : pixelVp.m);
    glBindVertexArray(r.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.coverInstanceBuffer);
    InstanceAttributes(0, kQuadInstanceVec4s, sizeof(QuadInstanceData), first * sizeof(QuadInstanceData));
    // Colour writes are off only for this draw and must come back on, or later passes and the next
    // clear would leave the picture untouched.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    // Overdraw counting pauses for the covers, as they shade no pixel.
    if (r.countOverdraw) glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(last - first));
    ++r.stats.drawCalls;
    if (r.countOverdraw) glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  };

  // Quads of one pass range; returns the index after it.
  size_t next = 0;
  auto quadPass = [&](QuadPass pass, bool world) {
    if (next >= fb.quadBatches.size() || fb.quadBatches[next].pass != pass) return;
    // Uniform values belong to a program, so both programs are set up before batches switch
    // between them. The loop ends with quads[1] in use, which is what bound starts from.
    for (const Impl::QuadProgram& q : r.quads) {
      glUseProgram(q.program);
      glUniformMatrix4fv(q.viewProj, 1, GL_FALSE, world ? worldVp.m : pixelVp.m);
      glUniform1f(q.pixel, world ? worldPixel : 1.0f);
      glUniform1i(q.atlas, 0);
      glUniform1i(q.image, 1);
    }
    int bound = 1;  // the program last set up
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.fontTexture);
    // Unit 1 stays active through the loop: DrawQuads binds, and may upload, images there. On unit
    // 0 that would replace the font atlas.
    glActiveTexture(GL_TEXTURE1);
    glBindVertexArray(r.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.quadInstanceBuffer);
    if (byDepth) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LESS);
      // Quads are hidden by nearer depths but write none, so among themselves they blend in
      // drawing order.
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (; next < fb.quadBatches.size() && fb.quadBatches[next].pass == pass; ++next) {
      const QuadBatch& b = fb.quadBatches[next];
      if (int want = b.rectsOnly ? 1 : 0; want != bound) {
        glUseProgram(r.quads[want].program);
        bound = want;
      }
      if (byDepth) {
        const float step = pass == QuadPass::Effects ? 0.0f : kQuadDepthStep;
        // The place counts from the start of the interface for Ui and from the start of the array
        // otherwise: with uiFirst 100, a Ui batch whose first is 120 has place 20.
        const uint32_t place = b.first - (pass == QuadPass::Ui ? fb.uiFirst : 0);
        // The half step sets quads apart from the exact depth QuadDepth gives their place, so
        // GL_LESS never has to decide between equal values. For Effects step is 0 and nothing is
        // taken off.
        glUniform2f(r.quads[bound].depth, QuadDepth(pass, place) - 0.5f * step, step);
      } else {
        // Set even though the depth test is off, because the uniform would otherwise keep its
        // value from an earlier batch drawn by depth.
        glUniform2f(r.quads[bound].depth, -1, 0);
      }
      r.DrawQuads(b);
    }
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
  };

  // The opaque meshes, or the transparent ones (far to near, over what is drawn).
  size_t firstTransparent = 0;
  // Opaque batches come first in the array. The index ends at 0 if all are transparent and at the
  // size if none is, which leaves one of the two passes empty.
  while (firstTransparent < fb.meshBatches.size() && !fb.meshBatches[firstTransparent].transparent)
    ++firstTransparent;
  auto meshPass = [&](bool transparent) {
    const size_t first = transparent ? firstTransparent : 0;
    const size_t last = transparent ? fb.meshBatches.size() : firstTransparent;
    if (first >= last) return;
    glUseProgram(r.meshProgram);
    glUniformMatrix4fv(r.meshViewProj, 1, GL_FALSE, worldVp.m);
    Vector3 light = frame.lightDirection.Normalized();
    // Points from the scene towards the camera. One direction serves every vertex because the
    // projection is orthographic.
    Vector3 view = -cam.Forward();
    glUniform3f(r.meshLightDir, light.x, light.y, light.z);
    glUniform3f(r.meshViewDir, view.x, view.y, view.z);
    glUniform4f(r.meshToon, r.toon.stepStart, r.toon.stepEnd, r.toon.rim, r.toon.floorDarkening);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (transparent) {
      glEnable(GL_BLEND);
    } else {
      glDisable(GL_BLEND);
    }
    // Transparent meshes are hidden by opaque ones but write no depth, so one does not cut away
    // another behind it.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    for (size_t i = first; i < last; ++i) r.DrawMeshes(fb.meshBatches[i]);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
  };

  // The covers array holds the floor's in [0, floorCovers) and the interface's after them; with 3
  // of 8 for the floor, the interface has 3 to 7. The two need different projections, hence two
  // calls.
  if (byDepth) {
    // What hides the world first: the interface's covers, then the opaque meshes, then the floor's covers.
    coverPass(fb.floorCovers, static_cast<uint32_t>(fb.covers.size()), false);
    meshPass(false);
    coverPass(0, fb.floorCovers, true);
  }
  quadPass(QuadPass::Background, false);
  quadPass(QuadPass::Floor, true);
  // Without depth ordering the floor is painted with no depth test and would cover meshes drawn
  // earlier, so the opaque ones wait until here.
  if (!byDepth) meshPass(false);
  // After the floor in both modes, since transparent meshes blend with what is already behind
  // them.
  meshPass(true);
  quadPass(QuadPass::Effects, true);
  quadPass(QuadPass::Ui, false);
  glBindVertexArray(0);
  if (r.countOverdraw) glDisable(GL_STENCIL_TEST);
  // Left on, the scissor would confine the next full clear and draw to this region.
  if (region) glDisable(GL_SCISSOR_TEST);
}

}  // namespace cc
