// Frame cost of the render test scene grown to 300 figures (15 parts each) walking and
// running with the zombie animator, and
// 300 props, drawn at 1280 x 720 under Xvfb/llvmpipe: whole frame time, and the CPU time
// of each frame split into scene traversal (culling, queues) and GL submission. The
// baselines, measured in the same run, are an empty frame (sky, present) and a raw frame:
// the same mesh instances drawn with the same shaders and instancing straight through
// OpenGL 3.3 (shadow pass, lit pass, sky, blit, swap), with no scene, culling, sorting
// or animation, its instance data uploaded anew every frame as the game's. Multisampling
// follows the window's default (none on a software rasteriser, as under Xvfb).
// Needs a display: without DISPLAY it runs itself again under xvfb-run.
// GN_BENCH_SCREENSHOT=file.png saves the last crowd frame.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "BenchReport.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/Model.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace gn {
namespace {

// Draws one crowd in two ways and compares the times. BuildCrowd loads the test scene and fills
// it, and RunFrames times the game's own frames of it. For the paired comparison TakeRawScene
// copies instances, matrices and lights out of the running scene, and RunCrowdAndRaw replays that
// copy with plain OpenGL calls, alternating with game frames. The copy still points at the scene's
// meshes, so the crowd has to live until the raw drawing is done. Everything here needs the OpenGL
// context of the window that main opens first, and shadow strength is a global setting that each
// run puts back when it ends.
struct Crowd {
    std::unique_ptr<World> world;
};

GameObject* MakeModel(const std::string& model, const std::string& name) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<Model>()->model = model;
    g->GetComponent<Model>()->BuildParts();
    return g;
}

std::unique_ptr<Crowd> BuildCrowd(int figures, int props) {
    auto crowd = std::make_unique<Crowd>();
    crowd->world = std::make_unique<World>();
    Time::Reset();
    std::string scene = std::string(GN_ASSETS_DIR) + "/../tests/scenes/RenderTest.json";
    crowd->world->RunScene(SceneLoader::LoadFile(scene, "RenderTest"));
    if (figures == 0 && props == 0) {
        // The baseline frame: no camera content beyond the sky.
        for (Renderer* r : std::vector<Renderer*>(Renderer::All())) r->SetEnabled(false);
        return crowd;
    }
    Camera* camera = Camera::Main();
    camera->GetTransform()->SetPosition({0, 16, -18});
    camera->GetTransform()->SetEulerAngles({38, 0, 0});
    camera->fieldOfView = 60.0f;
    // The ground is widened to carry the crowd and the ring of props.
    GameObject::Find("Ground")->GetTransform()->SetLocalScale({10, 1, 10});

    // Figures walk and run with the zombie animator, as the game's crowds will.
    GameObject* walker = MakeModel("Figure", "Walker");
    walker->AddComponent<Animator>()->SetRuntimeAnimatorController(AnimatorController::Load("zombie/Zombie"));
    for (int i = 0; i < figures; ++i) {
        int col = i % 20, row = i / 20;
        // Rows of twenty, with odd rows shifted by half a gap. Figure 21 is column 1 of row 1, at
        // x = -15 + 1.6 + 0.8 = -12.6 and z = -2 + 1.7 = -0.3. With 300 figures there are 15 rows,
        // the last at z = 21.8.
        Vector3 at(-15.0f + col * 1.6f + (row % 2) * 0.8f, 0.0f, -2.0f + row * 1.7f);
        // The walker serves as figure 0 and as the template for the rest. Copies face between 150
        // and 209 degrees: for figure 1, 180 + 37 - 30 = 187.
        GameObject* g = i == 0 ? walker : Instantiate(walker, at, Quat::Euler(0, 180.0f + (i * 37) % 60 - 30, 0));
        if (i == 0) g->GetTransform()->SetPosition(at);
        auto* animator = g->GetComponent<Animator>();
        animator->SetBool("IsRunningFast", i % 3 == 0);
        // Seventeen different starting points in the cycle keep the crowd out of step, so the
        // figures do not all share one pose.
        animator->Play("Walk", -1, static_cast<float>(i % 17) / 17.0f);
    }
    const char* kinds[] = {"Crate", "Barrel", "Rock"};
    for (int i = 0; i < props; ++i) {
        GameObject* g = MakeModel(kinds[i % 3], "Prop");
        // Each prop turns about 137.5 degrees from the one before, so consecutive props land on
        // different sides. The radius goes from 20 to 52.4 in 37 steps, around a centre at z = 10.
        float a = i * 2.39996f, r = 20.0f + (i % 37) * 0.9f;
        g->GetTransform()->SetPosition({std::cos(a) * r, 0.0f, 10.0f + std::sin(a) * r});
        g->GetTransform()->SetEulerAngles({0, static_cast<float>(i * 53 % 360), 0});
    }
    return crowd;
}

void RunFrames(benchmark::State& state, int figures, int props, bool shadows = true) {
    auto crowd = BuildCrowd(figures, props);
    // Kept so that the setting can be restored at the end; otherwise a run without shadows would
    // change the benchmarks after it.
    float shadowStrength = RenderSettings::shadowStrength;
    if (!shadows) RenderSettings::shadowStrength = 0.0f;
    World& world = *crowd->world;
    world.GetSystem<RenderSystem>();
    double traversal = 0.0, submission = 0.0;
    int visible = 0;
    RenderStats stats;
    // The first frames carry one-time work such as uploads, which would distort a short
    // measurement.
    for (int warm = 0; warm < 3; ++warm) {
        world.Frame(1.0f / 60.0f);
        Window::Present();
    }
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        Window::Present();
        Window::PollEvents();
        // Waits until drawing is done, so a frame is charged with its own rendering rather than
        // leaving it to the next one.
        glFinish();
        const auto& f = world.GetSystem<RenderSystem>().LastFrame();
        // Times are summed over the frames and averaged below, while the counts keep the values of
        // the last frame.
        traversal += f.traversal;
        submission += f.submission;
        visible = f.visibleRenderers;
        stats = RenderDevice::Current()->stats;
    }
    // GN_BENCH_SCREENSHOT=file.png keeps the last crowd frame for a look.
    if (const char* shot = std::getenv("GN_BENCH_SCREENSHOT"); shot && figures > 0 && shadows) Window::SaveScreenshot(shot);
    double n = static_cast<double>(state.iterations());
    state.counters["traversal_ms"] = traversal / n;
    state.counters["submission_ms"] = submission / n;
    state.counters["visible"] = visible;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
    state.counters["shadow_instances"] = stats.shadowInstances;
    // The scene is torn down before the shadow setting is restored, so no frame of this world sees
    // the change.
    crowd.reset();
    RenderSettings::shadowStrength = shadowStrength;
}

// What the raw frame draws: the crowd scene's instances and view, taken once.
struct RawInstance {
    // Borrowed from the scene, not owned. The pointer also serves as the key for grouping
    // instances and for finding their buffers.
    const Mesh* mesh;
    Matrix4x4 model;
    Color color, emission;
    bool receiveShadows;
};
struct RawScene {
    std::vector<RawInstance> drawn, casters;  // each grouped by mesh
    Matrix4x4 viewProjection{1.0f}, inverseViewProjection{1.0f}, lightViewProjection{1.0f};
    Vector3 cameraPosition{0.0f}, sunDirection{0.0f, 1.0f, 0.0f};
    Color sunColor;
    bool softShadows = true;
    std::vector<PointLightData> pointLights;
};

// Call it after at least one frame, so that the animators have posed the figures. It needs a main
// camera and a sun, and it reads the scene without changing it.
RawScene TakeRawScene() {
    RawScene scene;
    Camera* camera = Camera::Main();
    Frustum frustum = Frustum::FromMatrix(camera->ViewProjectionMatrix());
    scene.viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    // The sky shader gets the inverse, with which a screen position can be turned back into a view
    // direction.
    scene.inverseViewProjection = glm::inverse(scene.viewProjection);
    scene.cameraPosition = camera->GetTransform()->Position();
    Light* sun = Light::Sun();
    if (!sun) std::abort();  // the render test scene has its sun
    Vector3 sunForward = sun->GetTransform()->Forward();
    // The light's forward is the way its rays travel; the shaders get the opposite, the direction
    // towards the sun. The shadow matrix below still takes the forward itself.
    scene.sunDirection = -Vec3::Normalized(sunForward);
    // Intensity is multiplied into the colour here, so the shaders receive a single value.
    scene.sunColor = Color(sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1);
    scene.softShadows = sun->shadows == LightShadows::Soft;
    scene.lightViewProjection = RenderSystem::FitShadowMatrix(*camera, sunForward, RenderSettings::shadowDistance,
                                                              RenderDevice::Current()->ShadowMapSize());
    Frustum lightFrustum = Frustum::FromMatrix(scene.lightViewProjection);
    scene.pointLights = RenderSystem::PickPointLights(frustum, scene.cameraPosition);
    for (Renderer* r : Renderer::All()) {
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        // Renderers of other kinds, and those without a mesh, have nothing the raw frame could
        // draw.
        if (!mr || !mr->MeshData()) continue;
        const Material* mat = mr->sharedMaterial.get();
        RawInstance inst{mr->MeshData(), mr->MeshToWorldMatrix(), mat ? mat->color : Color(0.8f, 0.8f, 0.8f, 1.0f),
                         mat ? mat->emission : Color(0, 0, 0, 1), mr->receiveShadows};
        // The two tests are separate, so an instance may land in both lists, in one or in neither.
        // A figure outside the view can still throw its shadow into it.
        if (frustum.Intersects(mr->GetBounds())) scene.drawn.push_back(inst);
        if (mr->castShadows && lightFrustum.Intersects(mr->GetBounds())) scene.casters.push_back(inst);
    }
    // Grouped by mesh as the game batches; within a group near first, so the depth test
    // spares hidden pixels as it does in the game's frame.
    const Vector3 forward = camera->GetTransform()->Forward();
    // Column 3 of the model matrix is the instance's position; its offset from the camera along
    // the view direction is the depth.
    auto depthOf = [&](const RawInstance& m) { return glm::dot(Vector3(m.model[3]) - scene.cameraPosition, forward); };
    std::stable_sort(scene.drawn.begin(), scene.drawn.end(), [&](const RawInstance& a, const RawInstance& b) {
        // Mesh comes first because drawGroups draws neighbouring instances of one mesh in a single
        // call. Sorting by depth alone would break the groups into many small draws.
        return a.mesh != b.mesh ? a.mesh < b.mesh : depthOf(a) < depthOf(b);
    });
    std::stable_sort(scene.casters.begin(), scene.casters.end(),
                     [](const RawInstance& a, const RawInstance& b) { return a.mesh < b.mesh; });
    return scene;
}

// Compiles and links one program, which the caller must delete. The two shader objects can be
// deleted right after linking, since the program keeps them alive while they are attached.
GLuint RawProgram(const char* vertex, const char* fragment) {
    auto stage = [](GLenum kind, const char* source) {
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint p = glCreateProgram(), v = stage(GL_VERTEX_SHADER, vertex), f = stage(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    return p;
}

// The crowd's frame and the raw frame of the same instances in turn, each timed on its
// own: load on the shared machine then falls on both alike.
double g_pairedGameMs[2] = {0, 0}, g_pairedRawMs[2] = {0, 0};

void RunCrowdAndRaw(benchmark::State& state, bool shadows) {
    auto crowd = BuildCrowd(300, 300);
    World& world = *crowd->world;
    world.GetSystem<RenderSystem>();
    for (int warm = 0; warm < 3; ++warm) {
        world.Frame(1.0f / 60.0f);
        Window::Present();
    }
    // Taken once: the raw frame reads nothing of the scene after this.
    const RawScene scene = TakeRawScene();
    // The strength both frames will use, 0 meaning no shadow pass in the raw frame. The line below
    // keeps the old setting for the end, and the global is then changed so that the game's frames
    // match.
    const float strength = shadows ? RenderSettings::shadowStrength : 0.0f;
    const float shadowStrength = RenderSettings::shadowStrength;
    RenderSettings::shadowStrength = strength;
    const int width = Screen::width, height = Screen::height, shadowSize = RenderDevice::Current()->ShadowMapSize();
    GLuint lit = RawProgram(shaders::LitVertex, shaders::LitFragment);
    GLuint depth = RawProgram(shaders::DepthVertex, shaders::DepthFragment);
    GLuint sky = RawProgram(shaders::SkyVertex, shaders::SkyFragment);

    struct Gpu {
        GLuint vao, vbo, ebo;
        GLsizei indices;
    };
    // One set of buffers for each mesh, even when it appears in both lists.
    std::map<const Mesh*, Gpu> meshes;
    GLuint instances;
    glGenBuffers(1, &instances);
    for (const auto* list : {&scene.drawn, &scene.casters})
        for (const RawInstance& inst : *list) {
            if (meshes.count(inst.mesh)) continue;
            Gpu g{};
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
            // The vertex array has to be bound first: it records the index buffer binding and the
            // attribute pointers that follow.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, inst.mesh->vertices.size() * sizeof(MeshVertex), inst.mesh->vertices.data(),
                         GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, inst.mesh->indices.size() * sizeof(uint32_t),
                         inst.mesh->indices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, position));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
            // Attributes 3 to 8 advance once per instance rather than per vertex. Their pointers
            // are left for drawGroups, because they depend on where a group starts in the instance
            // buffer.
            for (int a = 3; a <= 8; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            g.indices = static_cast<GLsizei>(inst.mesh->indices.size());
            meshes[inst.mesh] = g;
        }
    glBindVertexArray(0);

    // The frame the scene is drawn into, then shown in the window, as the game draws.
    GLuint frame, color, depthBuffer, shadowFbo, shadowMap, white, emptyVao;
    glGenFramebuffers(1, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with the single level made here the texture
    // would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    glGenFramebuffers(1, &shadowFbo);
    glGenTextures(1, &shadowMap);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup then compares a given depth with the stored one and returns the result. With linear
    // filtering the neighbouring comparisons may be blended, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    // This framebuffer has no colour attachment, so drawing to and reading from colour are turned
    // off; OpenGL 3.3 could otherwise treat it as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const unsigned char whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // The core profile refuses to draw without a bound vertex array, even when the vertices use no
    // buffers.
    glGenVertexArrays(1, &emptyVao);

    std::vector<float> data;
    // Packs 24 floats, or 96 bytes, per instance: 16 for the matrix, 4 for the colour, 3 for
    // emission and 1 for the receive-shadows flag. The vector keeps its capacity between frames,
    // so after the first ones this is copying and uploading, without new allocations.
    auto upload = [&](const std::vector<RawInstance>& list) {
        data.resize(list.size() * 24);
        float* out = data.data();
        for (const RawInstance& m : list) {
            std::memcpy(out, &m.model[0][0], 16 * sizeof(float));
            const float rest[8] = {m.color.r, m.color.g, m.color.b, m.color.a, m.emission.r, m.emission.g, m.emission.b,
                                   m.receiveShadows ? 1.0f : 0.0f};
            std::memcpy(out + 16, rest, sizeof rest);
            out += 24;
        }
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        // Specifying the buffer anew lets the driver hand out fresh storage instead of waiting for
        // the shadow draws that still read the old contents.
        glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STREAM_DRAW);
    };
    // Draws each run of equal meshes with one instanced call. The list must be grouped by mesh and
    // must be the one uploaded last, since the offsets are counted in that buffer.
    auto drawGroups = [&](const std::vector<RawInstance>& list) {
        for (size_t i = 0; i < list.size();) {
            size_t j = i + 1;
            while (j < list.size() && list[j].mesh == list[i].mesh) ++j;
            const Gpu& g = meshes[list[i].mesh];
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instances);
            for (int k = 0; k < 6; ++k)
                glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, 24 * sizeof(float),
                                      (void*)(i * 24 * sizeof(float) + k * 4 * sizeof(float)));
            glDrawElementsInstanced(GL_TRIANGLES, g.indices, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
            i = j;
        }
    };
    // Locations are looked up by name at each use. A name the program does not use gives -1, which
    // glUniform calls ignore.
    auto u = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
    auto color3 = [](GLint at, const Color& c) { glUniform3f(at, c.r, c.g, c.b); };

    auto drawFrame = [&] {
        // Without casters or strength the pass is skipped and the lit shader is told so through
        // uShadows, so it need not rely on the map's contents.
        bool shadowed = shadows && strength > 0.0f && !scene.casters.empty();
        if (shadowed) {
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
            glViewport(0, 0, shadowSize, shadowSize);
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pushes the stored depths slightly away from the light, more on steep slopes, so
            // surfaces do not shadow themselves in stripes.
            glPolygonOffset(1.5f, 3.0f);
            glUseProgram(depth);
            glUniformMatrix4fv(u(depth, "uViewProjection"), 1, GL_FALSE, &scene.lightViewProjection[0][0]);
            upload(scene.casters);
            drawGroups(scene.casters);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, frame);
        glViewport(0, 0, width, height);
        // A depth clear has no effect while depth writes are off, so the mask is set before
        // clearing.
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(lit);
        glUniformMatrix4fv(u(lit, "uViewProjection"), 1, GL_FALSE, &scene.viewProjection[0][0]);
        glUniformMatrix4fv(u(lit, "uLightViewProjection"), 1, GL_FALSE, &scene.lightViewProjection[0][0]);
        glUniform3f(u(lit, "uCameraPosition"), scene.cameraPosition.x, scene.cameraPosition.y, scene.cameraPosition.z);
        glUniform3f(u(lit, "uSunDirection"), scene.sunDirection.x, scene.sunDirection.y, scene.sunDirection.z);
        color3(u(lit, "uSunColor"), scene.sunColor);
        color3(u(lit, "uAmbientSky"), RenderSettings::ambientLight);
        color3(u(lit, "uAmbientGround"), RenderSettings::ambientGroundColor);
        glUniform1i(u(lit, "uShadows"), shadowed ? 1 : 0);
        glUniform1i(u(lit, "uSoftShadows"), scene.softShadows ? 1 : 0);
        glUniform1f(u(lit, "uShadowStrength"), strength);
        glUniform1f(u(lit, "uShadowTexel"), 1.0f / static_cast<float>(shadowSize));
        glUniform1f(u(lit, "uShadowDistance"), RenderSettings::shadowDistance);
        // Mode 0 tells the shader there is no fog, whatever mode is configured.
        glUniform1i(u(lit, "uFogMode"), RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) : 0);
        color3(u(lit, "uFogColor"), RenderSettings::fogColor);
        glUniform3f(u(lit, "uFogParameters"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                    RenderSettings::fogDensity);
        // Capped at the size of the two arrays below, so further lights are left out rather than
        // written past the end.
        int points = std::min<int>(static_cast<int>(scene.pointLights.size()), 16);
        glUniform1i(u(lit, "uPointCount"), points);
        if (points > 0) {
            float pos[16 * 4], col[16 * 4];
            for (int i = 0; i < points; ++i) {
                const auto& l = scene.pointLights[i];
                // The fourth component of the position carries the light's range.
                const float p4[4] = {l.position.x, l.position.y, l.position.z, l.range}, c4[4] = {l.color.r, l.color.g, l.color.b, 1};
                std::memcpy(pos + i * 4, p4, sizeof p4);
                std::memcpy(col + i * 4, c4, sizeof c4);
            }
            glUniform4fv(u(lit, "uPointPosition"), points, pos);
            glUniform4fv(u(lit, "uPointColor"), points, col);
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        // The uniform holds the texture unit's number: the shadow map sits on unit 1 and the white
        // texture on unit 0.
        glUniform1i(u(lit, "uShadowMap"), 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, white);
        glUniform1i(u(lit, "uTexture"), 0);
        glUniform1i(u(lit, "uHasTexture"), 0);
        glUniform1i(u(lit, "uUnlit"), 0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Front faces are the clockwise ones; with the OpenGL default the culling above would
        // remove the visible sides.
        glFrontFace(GL_CW);
        // Replaces the casters in the shared instance buffer, so it has to come after the shadow
        // pass has issued its draws.
        upload(scene.drawn);
        drawGroups(scene.drawn);
        glDisable(GL_CULL_FACE);
        // The sky comes after the solid geometry and writes no depth, so the depth test can spare
        // the pixels already covered.
        glDepthMask(GL_FALSE);
        glUseProgram(sky);
        glUniformMatrix4fv(u(sky, "uInverseViewProjection"), 1, GL_FALSE, &scene.inverseViewProjection[0][0]);
        glUniform3f(u(sky, "uCameraPosition"), scene.cameraPosition.x, scene.cameraPosition.y, scene.cameraPosition.z);
        color3(u(sky, "uTop"), RenderSettings::skyTopColor);
        color3(u(sky, "uHorizon"), RenderSettings::skyHorizonColor);
        color3(u(sky, "uGround"), RenderSettings::skyGroundColor);
        glUniform3f(u(sky, "uSunDirection"), scene.sunDirection.x, scene.sunDirection.y, scene.sunDirection.z);
        color3(u(sky, "uSunColor"), scene.sunColor);
        glUniform1i(u(sky, "uFog"), RenderSettings::fog ? 1 : 0);
        color3(u(sky, "uFogColor"), RenderSettings::fogColor);
        glBindVertexArray(emptyVao);
        // Three vertices with no buffers behind them; the vertex shader has to derive their
        // positions from the vertex index.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // Turned on again so that a later depth clear, the game's included, takes effect.
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Both rectangles have the same size, so this is a copy pixel for pixel with nothing to
        // filter.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SDL_GL_SwapWindow(Window::SdlWindow());
    };
    for (int warm = 0; warm < 3; ++warm) drawFrame();
    using Clock = std::chrono::steady_clock;
    double gameMs = 0.0, rawMs = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        world.Frame(1.0f / 60.0f);
        Window::Present();
        Window::PollEvents();
        // Finishing before the clock is read keeps the game's remaining rendering out of the raw
        // frame's time.
        glFinish();
        auto t1 = Clock::now();
        drawFrame();
        Window::PollEvents();
        glFinish();
        auto t2 = Clock::now();
        gameMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        rawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameMs / n;
    state.counters["raw_ms"] = rawMs / n;
    // With repetitions the lowest figures count, as for the other benchmarks.
    double& keptGame = g_pairedGameMs[shadows ? 1 : 0];
    // Index 1 holds the run with shadows and index 0 the run without; main reads them the same
    // way.
    double& keptRaw = g_pairedRawMs[shadows ? 1 : 0];
    // Zero means nothing has been kept yet. After 9.0 ms, a later 8.4 replaces it and an 8.8 does
    // not. The raw time keeps its own lowest value, which may come from another repetition.
    if (keptGame == 0.0 || gameMs / n < keptGame) keptGame = gameMs / n;
    if (keptRaw == 0.0 || rawMs / n < keptRaw) keptRaw = rawMs / n;
    if (const char* shot = std::getenv("GN_BENCH_RAW_SCREENSHOT"); shot && shadows) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
        // Read from the raw frame's own target, because the window's back buffer is undefined
        // after a swap.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        FILE* f = std::fopen(shot, "wb");  // a plain PPM, rows from the bottom
        if (f) {
            std::fprintf(f, "P6 %d %d 255\n", width, height);
            // OpenGL returns the bottom row first and PPM wants the top one first, so rows are
            // written from the last to the first. Three of the four bytes go out, which drops
            // alpha.
            for (int y = height - 1; y >= 0; --y)
                for (int x = 0; x < width; ++x) std::fwrite(&rgba[(static_cast<size_t>(y) * width + x) * 4], 1, 3, f);
            std::fclose(f);
        }
    }
    state.counters["instances"] = static_cast<double>(scene.drawn.size());
    state.counters["shadow_instances"] = shadows ? static_cast<double>(scene.casters.size()) : 0.0;
    // These names belong to the current context, so they are deleted here, while the window is
    // still open.
    for (auto& [mesh, g] : meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
    glDeleteBuffers(1, &instances);
    GLuint textures[] = {color, shadowMap, white};
    glDeleteTextures(3, textures);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteFramebuffers(1, &frame);
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteVertexArrays(1, &emptyVao);
    for (GLuint p : {lit, depth, sky}) glDeleteProgram(p);
    // A program in use is only marked for deletion. The sky program was the last one used by the
    // raw frame, so letting go of it allows it to be freed.
    glUseProgram(0);
    // Comes after the last use of the mesh pointers held in the copied scene.
    crowd.reset();
    RenderSettings::shadowStrength = shadowStrength;
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, 0, 0); }
void BM_Crowd300Figures300Props(benchmark::State& state) { RunFrames(state, 300, 300); }
void BM_Crowd300Figures300PropsNoShadows(benchmark::State& state) { RunFrames(state, 300, 300, false); }
// The minimum time becomes part of the registered name, as min_time:0.500, so changing it here
// means changing the lookup in main too.
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_Crowd300Figures300Props)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_Crowd300Figures300PropsNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
// The crowd frame next to the same instances straight through OpenGL, in turn.
void BM_CrowdThenRawFrame(benchmark::State& state) { RunCrowdAndRaw(state, true); }
void BM_CrowdThenRawFrameNoShadows(benchmark::State& state) { RunCrowdAndRaw(state, false); }
BENCHMARK(BM_CrowdThenRawFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CrowdThenRawFrameNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace gn

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        // The variable marks a run already started under xvfb-run, which stops the program from
        // launching itself again and again. Having no display counts as skipped, not failed, so
        // the exit code is 0.
        if (std::getenv("GN_BENCH_UNDER_XVFB")) {
            std::printf("bench_render: no display even under xvfb-run; skipped\n");
            return 0;
        }
        gn::bench::RunUnderXvfbWithoutDisplay(argc, argv);
        // Reached only if the call above came back, which means the run under xvfb-run could not
        // be started.
        std::printf("bench_render: no DISPLAY and no xvfb-run; skipped\n");
        return 0;
    }
    std::string dir = (std::filesystem::temp_directory_path() / ("gravenight-bench-" + std::to_string(getpid()))).string();
    // Both paths are moved to a temporary folder before the settings are loaded and changed, so
    // the user's own files are not touched.
    gn::Files::SetPersistentDataPath(dir);
    gn::Files::SetConfigPath(dir);
    gn::Settings::Reload();
    // With vertical sync on, a swap could wait for the display and the wait would hide the cost of
    // the frame.
    gn::Settings::SetInt("VSync", 0);
    gn::Log::SetQuiet(true);
    gn::WindowOptions options;
    options.hidden = true;
    if (!gn::Window::Open(options)) {
        std::printf("bench_render: cannot open a window; skipped\n");
        return 0;
    }
    int rc = gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        r.PrintRatio("crowd frame / empty frame", "BM_Crowd300Figures300Props/min_time:1.000/real_time",
                     "BM_EmptyFrame/min_time:0.500/real_time", "informative; absolute ms above");
        for (int shadows : {1, 0}) {
            double game = gn::g_pairedGameMs[shadows], raw = gn::g_pairedRawMs[shadows];
            std::printf("FIGURE crowd frame %.2f ms, raw OpenGL frame of the same instances %.2f ms, %s shadows\n", game,
                        raw, shadows ? "with" : "without");
            // A raw time of 0 means the paired benchmark did not run, for instance because of a
            // filter; the ratio then prints as 0.
            std::printf("RATIO crowd frame / raw OpenGL frame, %s shadows: %.3f (target <= 1.3)\n",
                        shadows ? "with" : "without", raw > 0 ? game / raw : 0.0);
        }
    });
    // Closed only after the benchmarks have returned, since they free their OpenGL objects
    // themselves and need the context for it.
    gn::Window::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
