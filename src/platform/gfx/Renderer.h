#pragma once

#include "platform/gfx/FontAtlas.h"
#include "platform/gfx/Mat4.h"
#include "platform/gfx/PrimitiveMesh.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextLayout.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Camera.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Lumora {

class GameObject;
class Graphic;
class ParticleSystem;
class RawImage;
class TrailRenderer;
class UiSystem;
class World;
struct CanvasGroupState;
struct UiFrame;

// What one frame cost the GPU front end.
struct FrameStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int spriteQuads = 0;
    int triangles = 0;
};

// The look of the world, the same for every scene.
struct LookSettings {
    Color sky{0.62f, 0.84f, 0.98f, 1.0f};
    Vec3 lightDirection{-0.35f, -1.0f, 0.45f};  // the way the light travels
    Color shadowSide{0.58f, 0.62f, 0.78f, 1.0f};  // what faces away from the light keeps
    Color litSide{1.06f, 1.03f, 0.96f, 1.0f};
    float fogStart = 30.0f;
    float fogEnd = Camera::kVisibleDistance;
    // An endless ground under the scene, so roads do not float in the sky; alpha 0: none.
    Color ground{0.55f, 0.78f, 0.42f, 1.0f};
    float groundHeight = -0.03f;
};

// Draws a world: the 3D pass (primitive meshes with their materials, blob shadows, particles,
// trails, world-space texts and images facing the camera) through the scene's camera, then the
// UI canvases over it. Reads the scene and never changes it, knows nothing of the game, and
// stays inside OpenGL ES 3.0 so that it runs on WebGL 2 as well. Needs a current GL context.
//
// Conventions it reads from the scene: a Text or Image with no Canvas above it is drawn in the
// world, facing the camera around the world position of the highest object of its RectTransform
// chain, one canvas unit being one world unit under that chain's scales (so a bar authored
// 120 wide under a 0.01 scale is 1.2 units wide, as world-space canvases are usually made); a MeshRenderer whose colour is not opaque is drawn
// after the opaque ones, far to near; material "_EmissionColor" tints towards that colour,
// "_RampMin"/"_RampMax" replace the shading ramp, "_RimOn" 0 turns the rim light off.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and uploads the meshes; false (logged) when the GL context cannot.
    // The font is looked for here; without one, texts are skipped (logged once).
    bool Init();

    // One frame into the current framebuffer of the given size.
    void Render(World& world, Vec2 framebufferSize);

    const FrameStats& GetStats() const { return stats_; }
    // Waits for the GPU to finish the frame, so a frame time measured around Render is real.
    void FinishForTiming() const;
    LookSettings& GetLook() { return look_; }

    // The framebuffer as RGBA rows, top row first (as image files store them).
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;

private:
    struct MeshInstance {
        float model[16];
        float color[4];
        float emission[4];
        float rampMin[4];  // rgb, rim strength
        float rampMax[4];
    };
    struct Transparent {
        PrimitiveKind kind;
        float depth;
        MeshInstance instance;
    };
    struct WorldGraphic {
        const Graphic* graphic;
        Vec3 anchor;
        float unitsPerCanvas;
        float depth;
    };
    struct ParticleVisual {
        const ParticleSystem* system;
        Vec3 origin;
        Vec3 scale;
    };
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        int indexCount = 0;
    };

    void Collect(GameObject& object, const Mat4& parent, float poseSeconds);
    void AddMesh(GameObject& object, const Mat4& world);
    void AddGround();
    void FindCamera(World& world, Vec2 size);
    void BuildWorldSprites(World& world);
    void BuildParticles(const ParticleVisual& p);
    void BuildTrail(const TrailRenderer& trail, double now);
    void BuildWorldGraphic(const WorldGraphic& g);
    // How much of a world sprite at `world` the fog leaves: 1 near the camera, 0 past the fog.
    float FogVisibility(const Vec3& world) const;
    void BuildShadows();
    void BuildUi(World& world, Vec2 size);
    void BuildUiNode(GameObject& object, const UiFrame& frame, const CanvasGroupState& parentState, const std::optional<Rect>& clip);
    void AddRawImage(const RawImage& image, const Rect& rect, float alpha);
    void AddText(SpriteBatch& batch, const std::string& text, float pixelSize, const Rect& rect, int alignment, const Color& color, float outline,
                 const Vec3& origin, const Vec3& right, const Vec3& up);

    void DrawMeshes();
    void DrawSprites(const SpriteBatch& batch, const Mat4& viewProj, bool depthTest, Vec2 size);
    void UploadAtlas();

    LookSettings look_;
    FrameStats stats_;
    bool ready_ = false;
    unsigned meshProgram_ = 0;
    unsigned spriteProgram_ = 0;
    int meshViewProj_ = -1, meshLight_ = -1, meshCamera_ = -1, meshFogColor_ = -1, meshFog_ = -1;
    int spriteViewProj_ = -1, spriteAtlas_ = -1;
    std::array<GpuMesh, static_cast<size_t>(PrimitiveKind::Count)> meshes_{};
    unsigned instanceBuffer_ = 0;
    unsigned spriteVao_ = 0;
    unsigned spriteVbo_ = 0;
    unsigned spriteIbo_ = 0;
    unsigned atlasTexture_ = 0;
    FontAtlas atlas_;
    bool fontMissingLogged_ = false;

    // Gathered each frame, kept to reuse their memory.
    std::array<std::vector<MeshInstance>, static_cast<size_t>(PrimitiveKind::Count)> opaque_;
    std::vector<Transparent> transparent_;
    std::vector<WorldGraphic> worldGraphics_;
    std::vector<ParticleVisual> particles_;
    std::vector<const TrailRenderer*> trails_;
    struct Shadow {
        Vec3 position;
        float radius;
    };
    std::vector<Shadow> shadows_;
    std::vector<PlacedGlyph> glyphScratch_;
    std::unordered_set<std::string> unknownNames_;
    SpriteBatch worldBatch_;
    SpriteBatch uiBatch_;
    Mat4 view_;
    Mat4 viewProj_;
    Vec3 cameraPosition_;
    Vec3 cameraRight_{1, 0, 0};
    Vec3 cameraUp_{0, 1, 0};
    Vec3 cameraForward_{0, 0, 1};
};

}  // namespace Lumora
