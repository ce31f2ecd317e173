/*
 * Draws a frame with OpenGL into an offscreen image and copies that image to the window.
 * BeginFrame opens the frame and clears the targets, DrawView runs once per camera (shadow map,
 * opaque meshes, sky, transparent meshes, sprites), FinishScene resolves multisampling, and
 * Present does the final copy and closes the frame. Meshes, image files and uniform locations are
 * cached on first use, while instance and sprite data are rewritten for each pass through shared
 * buffers. The methods share OpenGL's global state, so each pass sets the state it depends on. The
 * GL context must be current from construction to destruction.
 */
#include "platform/render/RenderDevice.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/render/ImGuiSupport.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderShaders.h"

namespace gn {

namespace {

// Six groups of four floats, which fill vertex attributes 3 to 8. Upload, UploadInstances and
// BindInstanceAttributes all depend on this layout, so change them together with the shaders.
constexpr int kInstanceFloats = 24;  // model matrix, colour, emission (w: receives shadows)
constexpr int kSpriteFloats = 9;     // position, uv, colour

// Returns the shader object even when compilation fails. The failure is logged under the label and
// Link carries on with it, so a broken shader costs its draws but does not stop the program.
uint32_t Compile(GLenum stage, const char* source, const char* label) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("shader {} does not compile: {}", label, log);
    }
    return s;
}

// Builds a program from two sources. A failed link is logged and the program name is returned all
// the same, so the caller gets no error value to test.
uint32_t Link(const char* vertex, const char* fragment, const char* label) {
    GLuint v = Compile(GL_VERTEX_SHADER, vertex, label);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fragment, label);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it once the program itself is deleted,
    // so the destructor has no shaders to track.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("shader {} does not link: {}", label, log);
    }
    return p;
}

// Creates an RGBA texture from tightly packed rows and leaves it bound on the active unit.
// Texture() relies on that binding to change the wrap mode afterwards.
uint32_t MakeTexture(int w, int h, const unsigned char* rgba, bool mipmaps) {
    GLuint t;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps, and without them the texture would count
        // as incomplete, so this filter has to be set explicitly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

void SetColor3(int location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

// Asks GL for a location once per name and remembers the answer. A name the program lacks is
// stored as -1, which the glUniform calls silently ignore.
int RenderDevice::Program::Uniform(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    int loc = glGetUniformLocation(id, name);
    uniforms.emplace(name, loc);
    return loc;
}

// Creates the resources that do not depend on the frame size. The frame targets are left to
// EnsureTargets, which BeginFrame calls once a size is known.
RenderDevice::RenderDevice(int msaaSamples, int shadowMapSize) {
    current_ = this;
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // The inner max keeps the upper bound from falling below 256, which std::clamp requires. With
    // a limit of 16384, a request for 100 becomes 256 and one for 20000 becomes 16384.
    shadowSize_ = std::clamp(shadowMapSize, 256, std::max(256, static_cast<int>(maxTexture)));
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::clamp(msaaSamples, 0, static_cast<int>(maxSamples));
    // One sample per pixel gains nothing over plain drawing, so 1 is treated as off and
    // EnsureTargets skips the multisampled buffers.
    if (samples_ == 1) samples_ = 0;

    lit_.id = Link(shaders::LitVertex, shaders::LitFragment, "lit");
    depth_.id = Link(shaders::DepthVertex, shaders::DepthFragment, "depth");
    sky_.id = Link(shaders::SkyVertex, shaders::SkyFragment, "sky");
    sprite_.id = Link(shaders::SpriteVertex, shaders::SpriteFragment, "sprite");
    // For draws that read no vertex buffers, such as the sky; the core profile still demands a
    // bound vertex array.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glGenBuffers(1, &spriteEbo_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // The element buffer binding is stored in the bound vertex array, so this must come after
    // binding spriteVao_. DrawSprites then gets the indices just by binding that array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteEbo_);
    // A vertex takes 9 * 4 = 36 bytes: position at byte 0, uv at 12, colour at 20. DrawSprites
    // writes its floats in the same order.
    const GLsizei stride = kSpriteFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);

    // A soft round spot for particles, plain white for lines.
    const int disc = 64;
    std::vector<unsigned char> pixels(disc * disc * 4);
    for (int y = 0; y < disc; ++y)
        for (int x = 0; x < disc; ++x) {
            // Maps pixel centres to -1..1 on both axes, so the spot is symmetric: x = 0 gives
            // about -0.984 and x = 63 gives about 0.984.
            float dx = (x + 0.5f) / disc * 2.0f - 1.0f, dy = (y + 0.5f) / disc * 2.0f - 1.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            // Smoothstep flattens the fade at the centre and at the rim. Halfway out r = 0.5, so a
            // = 0.25 * 2 = 0.5 and the stored alpha is 127; from r = 1 outwards, corners included,
            // it is 0.
            a = a * a * (3.0f - 2.0f * a);
            unsigned char* p = &pixels[(y * disc + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(a * 255.0f);
        }
    discTexture_ = MakeTexture(disc, disc, pixels.data(), true);
    const unsigned char white[4] = {255, 255, 255, 255};
    whiteTexture_ = MakeTexture(1, 1, white, false);

    SyncFontTexture();

    glGenFramebuffers(1, &shadowFbo_);
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling this texture yields the result of a depth comparison instead of the depth: a
    // reference less than or equal to the stored depth passes. The shader must read it through a
    // shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The framebuffer has a depth attachment and no colour, so colour drawing and reading are
    // turned off to match.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Brings the font texture up to date with the ImGui atlas. It runs at construction and again in
// each BeginFrame, so glyphs added between frames are there before text is drawn.
void RenderDevice::SyncFontTexture() {
    EnsureImGuiContext();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas if fonts were added
    unsigned long long version = ImGuiFontAtlasVersion();
    // The first call finds no texture and uploads; later calls upload only when the version has
    // moved on.
    if (fontTexture_ && version == fontVersion_) return;
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    fontTexture_ = MakeTexture(w, h, pixels, true);
    fontVersion_ = version;
}

// GL ignores the name 0 in its delete calls, so parts that were never created need no test here.
RenderDevice::~RenderDevice() {
    DestroyTargets();
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    for (auto& [name, t] : textures_)
        if (t) glDeleteTextures(1, &t);
    GLuint tex[] = {discTexture_, whiteTexture_, fontTexture_, shadowMap_};
    glDeleteTextures(4, tex);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteBuffers(1, &spriteEbo_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    for (Program* p : {&lit_, &depth_, &sky_, &sprite_}) glDeleteProgram(p->id);
    // A newer device may have taken over current_ since this one was built, and its pointer must
    // survive.
    if (current_ == this) current_ = nullptr;
}

// Frees the size-dependent buffers and zeroes their names and the size, so that the next
// EnsureTargets rebuilds them and a second call here does nothing.
void RenderDevice::DestroyTargets() {
    GLuint fbos[] = {msaaFbo_, resolveFbo_};
    glDeleteFramebuffers(2, fbos);
    GLuint rbos[] = {msaaColor_, msaaDepth_, resolveDepth_};
    glDeleteRenderbuffers(3, rbos);
    glDeleteTextures(1, &resolveColor_);
    msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
    width_ = height_ = 0;
}

// Rebuilds the frame buffers when the size changes and returns at once otherwise. The
// single-sampled resolve target is made in both modes; the multisampled one is added in front of
// it when samples_ is above zero.
void RenderDevice::EnsureTargets(int width, int height) {
    if (width == width_ && height == height_ && resolveFbo_) return;
    DestroyTargets();
    width_ = width;
    height_ = height;
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glGenTextures(1, &resolveColor_);
    glBindTexture(GL_TEXTURE_2D, resolveColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor_, 0);
    // The resolve target needs its own depth buffer because the scene is drawn straight into it
    // when there is no multisampling.
    glGenRenderbuffers(1, &resolveDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth_);
    if (samples_ > 0) {
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        glGenRenderbuffers(1, &msaaDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // No multisampling here: draw straight into the single-sampled frame.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            GLuint rbos[] = {msaaColor_, msaaDepth_};
            glDeleteRenderbuffers(2, rbos);
            glDeleteFramebuffers(1, &msaaFbo_);
            msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
            // Clearing the count makes the fallback last: later resizes do not try multisampling
            // again. The zero msaaFbo_ is what steers BeginFrame, DrawView and FinishScene to the
            // resolve target.
            samples_ = 0;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Opens a frame. While one is open further calls return early, so the size and the stats stay as
// the first call set them until Present closes the frame.
void RenderDevice::BeginFrame(int width, int height) {
    if (frameOpen_) return;
    frameOpen_ = true;
    sceneFinished_ = false;
    stats = {};
    SyncFontTexture();
    // A minimised window can report a size of 0, which would give unusable targets, so each side
    // is at least 1.
    EnsureTargets(std::max(1, width), std::max(1, height));
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : resolveFbo_);
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box and the depth mask, so both are reset first; otherwise
    // leftover state could spare part of the frame.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Copies a mesh to the GPU the first time it is drawn and returns the cached buffers afterwards.
// The cache is keyed by the mesh's address and never compares contents, so changes made to the
// vertices after the first draw are not picked up here.
RenderDevice::GpuMesh& RenderDevice::Upload(const Mesh* mesh) {
    auto it = meshes_.find(mesh);
    if (it != meshes_.end()) return it->second;
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, mesh->vertices.size() * sizeof(MeshVertex), mesh->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh->indices.size() * sizeof(uint32_t), mesh->indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Attributes 3 to 8 advance once per instance instead of once per vertex. They have no buffer
    // yet: BindInstanceAttributes must point them at the instance data, with this vertex array
    // bound, before each draw.
    for (int a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh->indices.size());
    return meshes_.emplace(mesh, g).first->second;
}

uint32_t RenderDevice::Texture(const std::string& file) {
    if (file.empty()) return 0;
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    std::string path = Files::Join(Files::AssetsPath(), file);
    int w = 0, h = 0, n = 0;
    // The last argument makes stb deliver four channels whatever the file holds, which is the
    // layout MakeTexture expects.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    uint32_t t = 0;
    if (data) {
        t = MakeTexture(w, h, data, true);
        // Replaces the edge clamping set by MakeTexture, so coordinates outside 0..1 tile the
        // image.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        stbi_image_free(data);
    } else {
        Log::Warn("texture {} cannot be read; drawing without it", path);
    }
    // Failures are cached as 0 too, so a missing file is tried and warned about once instead of on
    // each draw.
    textures_[file] = t;
    return t;
}

// Packs the instances, in list order, into the shared instance buffer and replaces what was there.
// Draws address instances by their index in this list, so the list must not be reordered between
// this call and the last draw that uses it.
void RenderDevice::UploadInstances(const std::vector<MeshInstance>& items) {
    instanceData_.resize(items.size() * kInstanceFloats);
    float* out = instanceData_.data();
    for (const MeshInstance& m : items) {
        // The matrix is stored column by column, so its 16 floats fill attributes 3 to 6 directly;
        // colour goes to 7 and emission to 8.
        std::memcpy(out, &m.model[0][0], 16 * sizeof(float));
        out[16] = m.color.r;
        out[17] = m.color.g;
        out[18] = m.color.b;
        out[19] = m.color.a;
        out[20] = m.emission.r;
        out[21] = m.emission.g;
        out[22] = m.emission.b;
        out[23] = m.receiveShadows ? 1.0f : 0.0f;
        out += kInstanceFloats;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    size_t bytes = instanceData_.size() * sizeof(float);
    if (bytes > instanceCapacity_) {
        // Growing to at least double keeps reallocations rare. With room for 10 instances (960
        // bytes) and 11 to store (1056), the buffer grows to 1920 bytes.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);  // orphan last frame's copy
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData_.data());
}

// Points the per-instance attributes of the bound vertex array at instance number first, so a
// plain instanced draw starts there without needing a base instance. With 96 bytes per instance,
// first = 2 gives base 192, and attribute 4 starts at byte 208.
void RenderDevice::BindInstanceAttributes(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    size_t base = first * stride;
    for (int i = 0; i < 6; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
}

namespace {
// Opaque draws batch by mesh, texture and lighting; colours travel per instance.
// Within a batch near instances go first, so the depth test spares hidden pixels.
bool BatchLess(const MeshInstance& a, const MeshInstance& b) {
    // The address order has no meaning of its own; it just brings equal meshes together. Depth
    // comes last, so it orders instances inside a batch and not the batches themselves.
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.material->unlit != b.material->unlit) return a.material->unlit < b.material->unlit;
    if (a.material->texture != b.material->texture) return a.material->texture < b.material->texture;
    return a.viewDepth < b.viewDepth;
}
// Must test the same keys as BatchLess apart from depth. A key missing here would merge instances
// that need different state, and a key missing there would scatter a batch into many draws.
// Texture names are compared, not materials, so two materials can share a draw.
bool SameBatch(const MeshInstance& a, const MeshInstance& b) {
    return a.mesh == b.mesh && a.material->unlit == b.material->unlit && a.material->texture == b.material->texture;
}
}  // namespace

// Draws the casters' depth as seen from the light. The caster queue is consumed: entries that cast
// nothing are erased and the rest reordered. Returns false when no caster remains, and DrawView
// then turns shadows off for the view, because the map still holds older contents.
bool RenderDevice::DrawShadowMap(const ViewSetup& view, RenderQueue& casters) {
    auto& items = casters.meshes;
    std::erase_if(items, [](const MeshInstance& m) { return !m.castShadows || m.material->Transparent(); });
    // Nothing casts: no map to clear or sample.
    if (items.empty()) return false;
    // Depth drawing needs neither texture nor lighting, so grouping by mesh is enough and gives
    // fewer, larger draws than BatchLess would.
    std::sort(items.begin(), items.end(), [](const MeshInstance& a, const MeshInstance& b) { return a.mesh < b.mesh; });
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides of a triangle cast, so open or single-sided meshes still throw a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves in stripes.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depth_.id);
    glUniformMatrix4fv(depth_.Uniform("uViewProjection"), 1, GL_FALSE, &view.lightViewProjection[0][0]);
    UploadInstances(items);
    for (size_t i = 0; i < items.size();) {
        // j ends one past the run of equal meshes: for meshes A A B the draws cover 0..1 and then
        // 2.
        size_t j = i + 1;
        while (j < items.size() && items[j].mesh == items[i].mesh) ++j;
        GpuMesh& g = Upload(items[i].mesh);
        glBindVertexArray(g.vao);
        BindInstanceAttributes(i);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
        ++stats.drawCalls;
        i = j;
    }
    stats.shadowInstances += static_cast<int>(items.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    return true;
}

// Sets the camera and fog values shared by the mesh and sprite programs. glUniform writes to the
// program in use, so p must already be active.
void RenderDevice::SetCommonUniforms(Program& p, const ViewSetup& view) {
    Matrix4x4 vp = view.projection * view.view;
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, &vp[0][0]);
    glUniform3f(p.Uniform("uCameraPosition"), view.position.x, view.position.y, view.position.z);
    glUniform1i(p.Uniform("uFogMode"), RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) : 0);
    SetColor3(p.Uniform("uFogColor"), RenderSettings::fogColor);
    glUniform3f(p.Uniform("uFogParameters"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fogDensity);
}

void RenderDevice::DrawSky(const ViewSetup& view) {
    // After the opaque meshes, at the far plane: only uncovered pixels shade the sky.
    glEnable(GL_DEPTH_TEST);
    // The depth buffer is cleared to 1, and the sky lies at that same depth, so a strict less-than
    // test would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_.id);
    Matrix4x4 inv = glm::inverse(view.projection * view.view);
    glUniformMatrix4fv(sky_.Uniform("uInverseViewProjection"), 1, GL_FALSE, &inv[0][0]);
    glUniform3f(sky_.Uniform("uCameraPosition"), view.position.x, view.position.y, view.position.z);
    SetColor3(sky_.Uniform("uTop"), RenderSettings::skyTopColor);
    SetColor3(sky_.Uniform("uHorizon"), RenderSettings::skyHorizonColor);
    SetColor3(sky_.Uniform("uGround"), RenderSettings::skyGroundColor);
    glUniform3f(sky_.Uniform("uSunDirection"), view.sunDirection.x, view.sunDirection.y, view.sunDirection.z);
    SetColor3(sky_.Uniform("uSunColor"), view.sunColor);
    glUniform1i(sky_.Uniform("uFog"), RenderSettings::fog ? 1 : 0);
    SetColor3(sky_.Uniform("uFogColor"), RenderSettings::fogColor);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
}

// Draws a view's meshes and, between the opaque and transparent ones, its sky. The sky must wait
// for the opaque depth to be in place, and must come before the transparent meshes, which write no
// depth and would be painted over. Reorders queue.meshes.
void RenderDevice::DrawMeshes(const ViewSetup& view, RenderQueue& queue, bool sky) {
    auto& items = queue.meshes;
    // Opaque first (batched), then the transparent ones far to near.
    auto split = std::partition(items.begin(), items.end(), [](const MeshInstance& m) { return !m.material->Transparent(); });
    std::sort(items.begin(), split, BatchLess);
    std::sort(split, items.end(), [](const MeshInstance& a, const MeshInstance& b) {
        // A lower sortingOrder draws first whatever the distance; within one order the farther
        // comes first. Pairs of order and depth (0, 5), (1, 9), (0, 8) are drawn as (0, 8), (0,
        // 5), (1, 9).
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.viewDepth > b.viewDepth;
    });
    size_t opaqueCount = static_cast<size_t>(split - items.begin());
    stats.meshInstances += static_cast<int>(items.size());
    // A view without meshes still needs its sky, since DrawView clears no colour for it.
    if (items.empty()) {
        if (sky) DrawSky(view);
        return;
    }

    glUseProgram(lit_.id);
    SetCommonUniforms(lit_, view);
    glUniformMatrix4fv(lit_.Uniform("uLightViewProjection"), 1, GL_FALSE, &view.lightViewProjection[0][0]);
    glUniform3f(lit_.Uniform("uSunDirection"), view.sunDirection.x, view.sunDirection.y, view.sunDirection.z);
    SetColor3(lit_.Uniform("uSunColor"), view.sunColor);
    SetColor3(lit_.Uniform("uAmbientSky"), RenderSettings::ambientLight);
    SetColor3(lit_.Uniform("uAmbientGround"), RenderSettings::ambientGroundColor);
    glUniform1i(lit_.Uniform("uShadows"), view.shadows ? 1 : 0);
    glUniform1i(lit_.Uniform("uSoftShadows"), view.softShadows ? 1 : 0);
    glUniform1f(lit_.Uniform("uShadowStrength"), RenderSettings::shadowStrength);
    // The size of one shadow map texel in texture coordinates: 1/2048 for a map 2048 wide.
    glUniform1f(lit_.Uniform("uShadowTexel"), 1.0f / static_cast<float>(shadowSize_));
    glUniform1f(lit_.Uniform("uShadowDistance"), RenderSettings::shadowDistance);
    // The arrays below hold 16 lights, so the count is capped; lights beyond the first 16 in the
    // view's list are left out.
    int pointCount = std::min<int>(static_cast<int>(view.pointLights.size()), 16);
    glUniform1i(lit_.Uniform("uPointCount"), pointCount);
    if (pointCount > 0) {
        float pos[16 * 4], col[16 * 4];
        for (int i = 0; i < pointCount; ++i) {
            const auto& l = view.pointLights[i];
            pos[i * 4 + 0] = l.position.x;
            pos[i * 4 + 1] = l.position.y;
            pos[i * 4 + 2] = l.position.z;
            pos[i * 4 + 3] = l.range;
            col[i * 4 + 0] = l.color.r;
            col[i * 4 + 1] = l.color.g;
            col[i * 4 + 2] = l.color.b;
            col[i * 4 + 3] = 1.0f;
        }
        glUniform4fv(lit_.Uniform("uPointPosition"), pointCount, pos);
        glUniform4fv(lit_.Uniform("uPointColor"), pointCount, col);
    }
    // The shadow map stays on unit 1. Unit 0 is made active again straight after, because
    // Texture() and drawRange bind to whichever unit is active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glUniform1i(lit_.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(lit_.Uniform("uTexture"), 0);

    // Opaque and transparent instances go up together after sorting, so an index into items is
    // also an index into the instance buffer.
    UploadInstances(items);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed world seen through a mirrored view matrix
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // Draws items i up to but not including j in one call, using the mesh, texture and lighting of
    // the first. The others must agree on those; only matrix, colour, emission and shadow flag
    // vary per instance.
    auto drawRange = [&](size_t i, size_t j) {
        const MeshInstance& first = items[i];
        GpuMesh& g = Upload(first.mesh);
        uint32_t tex = Texture(first.material->texture);
        glUniform1i(lit_.Uniform("uHasTexture"), tex ? 1 : 0);
        glUniform1i(lit_.Uniform("uUnlit"), first.material->unlit ? 1 : 0);
        // Comes after Texture(), which may have bound a freshly loaded image. Without an image the
        // white texture keeps the sampler valid.
        glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTexture_);
        glBindVertexArray(g.vao);
        BindInstanceAttributes(i);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
        ++stats.drawCalls;
    };
    for (size_t i = 0; i < opaqueCount;) {
        size_t j = i + 1;
        while (j < opaqueCount && SameBatch(items[j], items[i])) ++j;
        drawRange(i, j);
        i = j;
    }
    if (sky) {
        // DrawSky switches program and turns culling off, so both are restored below before the
        // transparent meshes are drawn.
        DrawSky(view);
        glBindTexture(GL_TEXTURE_2D, whiteTexture_);
        glUseProgram(lit_.id);
        glEnable(GL_CULL_FACE);
    }
    if (opaqueCount < items.size()) {
        glEnable(GL_BLEND);
        // Transparent meshes are still tested against opaque depth but write none, so one does not
        // cut away another drawn later.
        glDepthMask(GL_FALSE);
        for (size_t i = opaqueCount; i < items.size(); ++i) {
            // Additive adds the source scaled by its alpha. The other branch blends colour
            // normally but weights source alpha by one: alpha 0.5 over an opaque pixel gives 0.5 +
            // 1 * 0.5 = 1, where plain blending would leave 0.75.
            if (items[i].material->blend == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // One instance per draw, because merging by mesh or texture would break the
            // far-to-near order.
            drawRange(i, i + 1);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Draws the queue's quads over the finished meshes, tested against their depth. It sorts the
// quads, writes them all into one vertex buffer, and issues a draw for each run that shares
// texture and blending. Reorders queue.quads.
void RenderDevice::DrawSprites(const ViewSetup& view, RenderQueue& queue) {
    auto& quads = queue.quads;
    if (quads.empty()) return;
    // Blended quads far to near, then additive ones (order-free) grouped by texture.
    auto split = std::stable_partition(quads.begin(), quads.end(), [](const SpriteQuad& q) { return q.blend != BlendMode::Additive; });
    std::stable_sort(quads.begin(), split, [](const SpriteQuad& a, const SpriteQuad& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.viewDepth > b.viewDepth;
    });
    std::stable_sort(split, quads.end(), [](const SpriteQuad& a, const SpriteQuad& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.texture != b.texture ? a.texture < b.texture : a.file < b.file;
    });
    stats.spriteQuads += static_cast<int>(quads.size());

    // Room for four vertices per quad; the loop below writes without checking bounds, so the
    // corners of a quad must number four.
    spriteData_.resize(quads.size() * 4 * kSpriteFloats);
    float* out = spriteData_.data();
    for (const SpriteQuad& q : quads)
        for (const SpriteVertex& v : q.corners) {
            *out++ = v.position.x;
            *out++ = v.position.y;
            *out++ = v.position.z;
            *out++ = v.uv.x;
            *out++ = v.uv.y;
            *out++ = v.color.r;
            *out++ = v.color.g;
            *out++ = v.color.b;
            *out++ = v.color.a;
        }
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, spriteData_.size() * sizeof(float), spriteData_.data(), GL_STREAM_DRAW);
    // The index pattern is the same for any quads, so it is rebuilt only to grow. With room for
    // 100 quads and 130 to draw, it is made for 200.
    if (quads.size() > spriteQuadCapacity_) {
        spriteQuadCapacity_ = std::max(quads.size(), spriteQuadCapacity_ * 2);
        std::vector<uint32_t> indices(spriteQuadCapacity_ * 6);
        for (size_t i = 0; i < spriteQuadCapacity_; ++i) {
            uint32_t b = static_cast<uint32_t>(i * 4);
            uint32_t* o = &indices[i * 6];
            // Two triangles share the diagonal from corner 0 to corner 2. Quad 1 starts at vertex
            // 4 and gets 4, 5, 6 and 4, 6, 7.
            o[0] = b; o[1] = b + 1; o[2] = b + 2; o[3] = b; o[4] = b + 2; o[5] = b + 3;
        }
        // spriteVao_ is still bound from above, so the new indices go to the buffer it uses.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteEbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
    }

    glUseProgram(sprite_.id);
    SetCommonUniforms(sprite_, view);
    glUniform1i(sprite_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Only neighbours in the sorted list are merged, so the drawing order holds. Blended quads
    // with textures A, A, B, A take three draws.
    for (size_t i = 0; i < quads.size();) {
        size_t j = i + 1;
        while (j < quads.size() && quads[j].texture == quads[i].texture && quads[j].file == quads[i].file &&
               quads[j].blend == quads[i].blend)
            ++j;
        bool additive = quads[i].blend == BlendMode::Additive;
        if (additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(sprite_.Uniform("uAdditive"), additive ? 1 : 0);
        // The soft disc is the fallback: it also serves quads whose image index is out of range or
        // whose file cannot be loaded.
        uint32_t tex = discTexture_;
        if (quads[i].texture == SpriteTexture::Font) tex = fontTexture_;
        else if (quads[i].texture == SpriteTexture::White) tex = whiteTexture_;
        else if (quads[i].texture == SpriteTexture::File && quads[i].file > 0 && quads[i].file <= queue.spriteFiles.size())
            if (uint32_t t = Texture(queue.spriteFiles[quads[i].file - 1])) tex = t;
        glBindTexture(GL_TEXTURE_2D, tex);
        // The offset is in bytes: a run starting at quad 10 begins at index 60, byte 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((j - i) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(i * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
        i = j;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Draws one camera's view into the open frame, opening one at the last size if needed. Both queues
// are reordered, and entries that cast nothing are removed from shadowCasters. Call it before
// FinishScene, which resolves the frame once.
void RenderDevice::DrawView(const ViewSetup& setup, RenderQueue& queue, RenderQueue& shadowCasters) {
    if (!frameOpen_) BeginFrame(width_, height_);
    // A copy, so that shadows can be switched off for this view without changing the caller's
    // setup.
    ViewSetup view = setup;
    if (view.shadows) view.shadows = DrawShadowMap(view, shadowCasters);
    // The shadow pass leaves its own framebuffer and viewport set, so the frame's target is bound
    // after it.
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : resolveFbo_);
    glViewport(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    // The viewport does not limit glClear but the scissor box does; without it, clearing one view
    // of a split screen would wipe the others.
    glScissor(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (view.clearFlags) {
        case CameraClearFlags::Skybox:
            // Colour is left alone because the sky drawn in DrawMeshes fills the pixels that no
            // opaque mesh covers.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(view.backgroundColor.r, view.backgroundColor.g, view.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            // Keeps the colours of earlier views but forgets their depth, so this view is drawn on
            // top of them.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    DrawMeshes(view, queue, view.clearFlags == CameraClearFlags::Skybox);
    DrawSprites(view, queue);
    glDisable(GL_SCISSOR_TEST);
}

// Ends the 3D part of the frame and leaves the single-sampled image bound with a full viewport, so
// whatever is drawn next lands on top of the scene without multisampling. Later calls in the same
// frame return early.
void RenderDevice::FinishScene() {
    if (!frameOpen_) BeginFrame(width_ ? width_ : 1, height_ ? height_ : 1);
    if (sceneFinished_) return;
    sceneFinished_ = true;
    if (msaaFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // Averages the samples into the resolve target. GL requires equal source and destination
        // sizes for this, which is why any scaling waits until Present.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glViewport(0, 0, width_, height_);
}

// Copies the finished image to the window, finishing the scene first if nobody has, and closes the
// frame so that the next BeginFrame takes effect. The resolve target keeps its contents, so
// ReadPixels still works afterwards.
void RenderDevice::Present(int windowWidth, int windowHeight) {
    FinishScene();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    bool sameSize = windowWidth == width_ && windowHeight == height_;
    // Equal sizes copy pixel for pixel; otherwise the image is stretched to the window with linear
    // filtering.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    frameOpen_ = false;
}

// Copies the resolved image out as RGBA, top row first. Returns false, with the outputs untouched,
// before any frame has created the targets. It does not resolve the scene itself, so call it after
// FinishScene or Present to get the current frame.
bool RenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!resolveFbo_) return false;
    width = width_;
    height = height_;
    std::vector<uint8_t> flipped(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(flipped.size());
    size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with height 3, output row 0
    // comes from row 2.
    for (int y = 0; y < height; ++y) std::memcpy(&rgba[y * row], &flipped[(height - 1 - y) * row], row);
    // Blending can leave any alpha in the frame, so it is set to opaque; a saved picture would
    // otherwise show holes.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace gn
