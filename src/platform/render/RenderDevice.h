// The OpenGL side of drawing (3.3 core through libepoxy): shaders, the off-screen frame
// (multisampled where available), the shadow map, uploaded meshes and textures, and the
// passes of one camera view. It exists only while a window is open; headless runs have
// none, so nothing is drawn.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"

namespace gn {

struct PointLightData {
    Vector3 position;
    float range;
    Color color;  // colour times intensity
};

// Everything a view needs besides its queue; built by the render system.
struct ViewSetup {
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 position{0.0f};
    int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    Vector3 sunDirection{0.0f, 1.0f, 0.0f};  // towards the light
    Color sunColor{0, 0, 0, 1};             // colour times intensity
    bool shadows = false;
    bool softShadows = true;
    Matrix4x4 lightViewProjection{1.0f};
    std::vector<PointLightData> pointLights;
};

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int shadowInstances = 0;
    int spriteQuads = 0;
};

class RenderDevice {
public:
    static RenderDevice* Current() { return current_; }
    // Needs a current GL 3.3 context. msaaSamples 0 draws without multisampling.
    explicit RenderDevice(int msaaSamples, int shadowMapSize = 2048);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;

    // Starts a frame of this size (cleared); a second call in the same frame does nothing.
    void BeginFrame(int width, int height);
    void DrawView(const ViewSetup& view, RenderQueue& queue, RenderQueue& shadowCasters);
    // Resolves the 3D image and binds it for the overlay (UI) pass.
    void FinishScene();
    // Shows the frame in the window's framebuffer (swapping is the window's job).
    void Present(int windowWidth, int windowHeight);
    // The last finished frame, rows from the top, RGBA.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    int MsaaSamples() const { return samples_; }
    int ShadowMapSize() const { return shadowSize_; }
    RenderStats stats;

private:
    struct GpuMesh {
        uint32_t vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct Program {
        uint32_t id = 0;
        std::unordered_map<std::string, int> uniforms;
        int Uniform(const char* name);
    };
    GpuMesh& Upload(const Mesh* mesh);
    uint32_t Texture(const std::string& file);
    void EnsureTargets(int width, int height);
    void DestroyTargets();
    bool DrawShadowMap(const ViewSetup& view, RenderQueue& casters);
    void DrawSky(const ViewSetup& view);
    void DrawMeshes(const ViewSetup& view, RenderQueue& queue, bool sky);
    void DrawSprites(const ViewSetup& view, RenderQueue& queue);
    void SetCommonUniforms(Program& p, const ViewSetup& view);
    void UploadInstances(const std::vector<MeshInstance>& items);
    void BindInstanceAttributes(size_t firstInstance);

    static inline RenderDevice* current_ = nullptr;
    int samples_ = 0;
    int width_ = 0, height_ = 0;
    bool frameOpen_ = false;
    bool sceneFinished_ = false;
    uint32_t msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    uint32_t resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
    uint32_t shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 2048;
    Program lit_, depth_, sky_, sprite_;
    uint32_t emptyVao_ = 0;
    uint32_t instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<float> instanceData_;
    uint32_t spriteVao_ = 0, spriteVbo_ = 0, spriteEbo_ = 0;
    size_t spriteQuadCapacity_ = 0;
    std::vector<float> spriteData_;
    uint32_t discTexture_ = 0, whiteTexture_ = 0, fontTexture_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<std::string, uint32_t> textures_;
    unsigned long long fontVersion_ = 0;
    void SyncFontTexture();
};

}  // namespace gn
