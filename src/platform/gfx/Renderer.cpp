/*
 * Draws a world and its UI, one Render call per frame. The scene walk sorts what it finds into
 * per-frame lists, which are then turned into mesh instances and two sprite batches, one for the
 * world and one for the screen. The order of steps matters: the camera comes first because depths
 * and fog are measured from it, and the glyph atlas is uploaded after both batches are built,
 * since laying out text adds glyphs. Init must succeed before Render draws, and GL calls need the
 * context current.
 */
#include "platform/gfx/Renderer.h"

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralPose.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Lumora {
namespace {

// How far world-space labels are drawn in front of where they hang (world units).
constexpr float kWorldLabelPull = 0.8f;

// Location 0 is the mesh's own vertex; locations 1 to 8 change per instance and must match the
// attribute set-up in Init and DrawMeshes. The four iModel vectors are the columns of the model
// matrix, the order in which Mat4 stores them.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 iModel0;
layout(location = 2) in vec4 iModel1;
layout(location = 3) in vec4 iModel2;
layout(location = 4) in vec4 iModel3;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iEmission;
layout(location = 7) in vec4 iRampMin;
layout(location = 8) in vec4 iRampMax;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
out vec4 vEmission;
out vec4 vRampMin;
out vec4 vRampMax;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = iColor;
    vEmission = iEmission;
    vRampMin = iRampMin;
    vRampMax = iRampMax;
    gl_Position = uViewProj * world;
}
)";

// Faceted shading: the face normal comes from the screen derivatives of the world position,
// which gives the low-poly look without normals in the meshes.
constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec4 vColor;
in vec4 vEmission;
in vec4 vRampMin;
in vec4 vRampMax;
uniform vec3 uLightDirection;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 outColor;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toCamera = normalize(uCamera - vWorld);
    if (dot(n, toCamera) < 0.0) n = -n;
    float lambert = max(dot(n, -uLightDirection), 0.0);
    vec3 shade = mix(vRampMin.rgb, vRampMax.rgb, smoothstep(0.0, 0.75, lambert));
    vec3 c = vColor.rgb * shade;
    float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 4.0) * 0.3 * vRampMin.a;
    c += vec3(rim);
    float e = clamp(max(vEmission.r, max(vEmission.g, vEmission.b)) * max(vEmission.a, 0.0), 0.0, 1.0);
    c = mix(c, vEmission.rgb, e * 0.8);
    float f = clamp((length(uCamera - vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    outColor = vec4(mix(c, uFogColor, f * f), vColor.a);
}
)";

// Positions arrive already placed in the world or on the screen, so there is no model matrix and
// one batch can hold sprites from many objects.
constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// vShape.x picks the form: 0 a rounded rectangle, 1 a glyph from the atlas, 2 an ellipse, 3 a soft
// blob, above that a ring. vShape.y is the corner radius of a rectangle or the outline width of a
// glyph, and vShape.zw are half sizes in the units of vUv, which is then measured from the centre.
// An outline of 0.22 moves a glyph's outer edge from 0.5 to 0.28 in the distance field, and the
// band between is drawn at 18% of the text's colour.
constexpr const char* kSpriteFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
    int shape = int(vShape.x + 0.5);
    vec3 rgb = vColor.rgb;
    float alpha = 1.0;
    if (shape == 1) {
        float d = texture(uAtlas, vUv).r;
        float w = max(fwidth(d) * 0.7, 0.002);
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        if (vShape.y > 0.0) {
            float edge = 0.5 - vShape.y;
            alpha = smoothstep(edge - w, edge + w, d);
            rgb = mix(vColor.rgb * 0.18, vColor.rgb, fill);
        } else {
            alpha = fill;
        }
    } else if (shape == 0) {
        vec2 h = vShape.zw;
        float r = min(vShape.y, min(h.x, h.y));
        vec2 q = abs(vUv) - h + vec2(r);
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        float aa = max(fwidth(dist), 0.0001);
        // The pixel's covered share: a pixel whose centre lies half a pixel inside the edge is
        // fully covered, so a full-screen dimmer leaves no lighter frame on the screen's border.
        alpha = clamp(0.5 - dist / aa, 0.0, 1.0);
    } else {
        vec2 p = vUv / max(vShape.zw, vec2(0.0001));
        float l = length(p);
        float aa = max(fwidth(l), 0.0001);
        if (shape == 2) alpha = 1.0 - smoothstep(1.0 - aa, 1.0, l);
        else if (shape == 3) alpha = pow(clamp(1.0 - l * l, 0.0, 1.0), 1.5);
        else alpha = (1.0 - smoothstep(1.0 - aa, 1.0, l)) * smoothstep(0.68 - aa, 0.68, l);
    }
    alpha *= vColor.a;
    if (alpha <= 0.003) discard;
    outColor = vec4(rgb, alpha);
}
)";

// Returns 0 on failure, with the shader already deleted. GL does not use 0 as a shader's name, so
// callers can test for it.
unsigned Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error(std::string("[Renderer]: shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned Link(const char* vertex, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    // Both stages are compiled before this test, so errors in both are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        Log::Error(std::string("[Renderer]: shader program does not link: ") + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void Store(float out[4], const Color& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// Works on a copy and scales the alpha alone: the blend function multiplies the colour by alpha,
// so darkening the channels here would apply it twice.
Color Multiply(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// Stable per-object noise for particles, so a burst looks the same whichever frame draws it.
struct Noise {
    // The whole sequence follows from this seed, so equal seeds give equal numbers in equal order.
    uint64_t state;
    float Next() {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Keeps the top 24 bits, as many as a float holds exactly. The largest result is 16777215
        // / 16777216, so 1 is not reached.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
};

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // A renderer that was not initialised makes no GL calls here, so it can be destroyed without a
    // context.
    if (!ready_) return;
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteBuffers(1, &spriteIbo_);
    glDeleteTextures(1, &atlasTexture_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(spriteProgram_);
}

// Builds the programs, buffers and texture once. On false, ready_ stays unset and Render does
// nothing. A missing font is logged but does not fail the set-up, since meshes and shapes draw
// without it.
bool Renderer::Init() {
    meshProgram_ = Link(kMeshVertex, kMeshFragment);
    spriteProgram_ = Link(kSpriteVertex, kSpriteFragment);
    if (!meshProgram_ || !spriteProgram_) return false;
    // Locations stay fixed once a program is linked, so they are looked up here and not in each
    // frame.
    meshViewProj_ = glGetUniformLocation(meshProgram_, "uViewProj");
    meshLight_ = glGetUniformLocation(meshProgram_, "uLightDirection");
    meshCamera_ = glGetUniformLocation(meshProgram_, "uCamera");
    meshFogColor_ = glGetUniformLocation(meshProgram_, "uFogColor");
    meshFog_ = glGetUniformLocation(meshProgram_, "uFog");
    spriteViewProj_ = glGetUniformLocation(spriteProgram_, "uViewProj");
    spriteAtlas_ = glGetUniformLocation(spriteProgram_, "uAtlas");

    glGenBuffers(1, &instanceBuffer_);
    // The index doubles as the PrimitiveKind; DrawMeshes finds the mesh by the same number, so the
    // order of the enum and of this array must stay the same.
    for (size_t k = 0; k < meshes_.size(); ++k) {
        PrimitiveMesh mesh = BuildPrimitiveMesh(static_cast<PrimitiveKind>(k));
        GpuMesh& gpu = meshes_[k];
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.positions.size() * sizeof(Vec3)), mesh.positions.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
        // The element buffer binding is stored in the vertex array, so it has to be made while
        // gpu.vao is bound. The array buffer is remembered per attribute, by
        // glVertexAttribPointer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        gpu.indexCount = static_cast<int>(mesh.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Attributes are enabled here, but their pointers are set in DrawMeshes, because the
        // offset into the shared instance buffer differs from run to run.
        for (GLuint a = 1; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            glVertexAttribDivisor(a, 1);
        }
    }

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glGenBuffers(1, &spriteIbo_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    // Colours are stored as bytes; with normalising on, 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, shape)));
    // Unbound so that a later element buffer binding does not change the sprite array by accident.
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows of single bytes are packed without gaps, so GL's default alignment of 4 is turned off.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // This call reserves the full texture. Loading a font marks the whole bitmap changed again, so
    // the first upload afterwards covers all rows.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, atlas_.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlas_.ClearDirty();

    if (std::optional<std::filesystem::path> font = FontAtlas::FindFontFile()) {
        // The result is not needed: after a failed load the atlas has no font, and AddText then
        // logs and skips its text.
        atlas_.Load(*font);
    } else {
        Log::Error("[Renderer]: no font found (install fonts-wqy-microhei or set LUMORA_FONT); texts are not drawn");
    }
    // GL keeps an error until it is asked for, so one check covers the calls above. An error left
    // pending from before Init would be found here as well.
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("[Renderer]: the GL context refused the renderer's set-up");
        return false;
    }
    ready_ = true;
    return true;
}

// Collects, builds, uploads and draws one frame. It also moves procedural poses on by the world's
// delta time, so a second call in the same frame would advance them again.
void Renderer::Render(World& world, Vec2 size) {
    stats_ = FrameStats{};
    // The counters were reset first, so a skipped frame reports zeros. A size below one pixel is
    // refused, which also keeps the aspect ratio from dividing by zero.
    if (!ready_ || size.x < 1.0f || size.y < 1.0f) return;
    // Clearing keeps the lists' memory for the next frame. Several of them hold plain pointers to
    // components, valid for this frame's use only.
    for (auto& list : opaque_) list.clear();
    transparent_.clear();
    worldGraphics_.clear();
    particles_.clear();
    trails_.clear();
    shadows_.clear();
    // Must come before the first text is laid out: emptying the atlas later would leave vertices
    // with the coordinates of glyphs that are gone.
    atlas_.BeginFrame();

    // Has to precede Collect, which measures depths along the camera's forward axis.
    FindCamera(world, size);
    const float poseSeconds = world.GetTime().DeltaTime();
    for (GameObject* root : world.GetRoots()) Collect(*root, Mat4::Identity(), poseSeconds);
    AddGround();
    BuildWorldSprites(world);
    BuildUi(world, size);
    UploadAtlas();

    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    // glClear obeys the scissor box and the depth mask, so both are opened up before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(look_.sky.r, look_.sky.g, look_.sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The primitive builders do not keep one winding, and the mesh shader turns normals towards
    // the camera, so both sides of a triangle are drawn.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that the target stays opaque: half-transparent over opaque
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Meshes lay down the depth that world sprites are tested against; the UI comes last, without
    // a depth test, and covers both.
    DrawMeshes();
    DrawSprites(worldBatch_, viewProj_, true, size);
    DrawSprites(uiBatch_, Mat4::Ortho(size.x, size.y), false, size);
    glBindVertexArray(0);
    stats_.spriteQuads = static_cast<int>(worldBatch_.QuadCount() + uiBatch_.QuadCount());
}

void Renderer::FindCamera(World& world, Vec2 size) {
    // The first active camera of the scene, depth first in scene order.
    const Camera* camera = nullptr;
    std::vector<const GameObject*> stack;
    // Pushed in reverse, so the stack gives the objects back in scene order.
    for (auto it = world.GetRoots().rbegin(); it != world.GetRoots().rend(); ++it) stack.push_back(*it);
    while (!stack.empty() && !camera) {
        const GameObject* o = stack.back();
        stack.pop_back();
        // The children are not pushed either, so an inactive object hides the cameras below it.
        if (o->IsDestroyed() || !o->IsActiveInHierarchy()) continue;
        const Camera* c = o->GetComponent<Camera>();
        if (c && c->IsEnabled()) {
            camera = c;
            break;
        }
        const auto& children = o->GetChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    // These values stand when the scene has no enabled camera, so the scene is drawn from a fixed
    // viewpoint instead of not at all.
    Vec3 position{0.0f, 12.0f, -10.0f};
    Quat rotation = Quat::FromEuler({35.0f, 0.0f, 0.0f});
    float fov = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    if (camera) {
        position = camera->GetTransform().GetPosition();
        rotation = camera->GetTransform().GetRotation();
        fov = camera->GetFieldOfView();
        // The projection divides by far minus near. The limits keep near at 0.01 or more and far
        // at least 0.1 beyond it, whatever the camera holds.
        nearClip = std::max(0.01f, camera->GetNearClip());
        farClip = std::max(nearClip + 0.1f, camera->GetFarClip());
    }
    cameraPosition_ = position;
    cameraRight_ = rotation * Vec3::Right();
    cameraUp_ = rotation * Vec3::Up();
    cameraForward_ = rotation * Vec3::Forward();
    view_ = Mat4::View(position, rotation);
    const float aspect = size.x / size.y;
    const Camera::View drawn = Camera::DrawnView(fov, aspect);
    // The view is applied first, so it stands on the right. DrawnView gives the edges as tangents,
    // which may lie unevenly above and below the forward axis.
    viewProj_ = Mat4::Perspective(drawn.halfWidth, drawn.bottom, drawn.top, nearClip, farClip) * view_;
}

// Walks an object and its children, composing each world matrix from the parent's. A pose is
// applied to local copies and not written to the transform; children inherit it through the matrix
// passed down. Inactive objects end the walk, so poses below them do not advance.
void Renderer::Collect(GameObject& object, const Mat4& parent, float poseSeconds) {
    if (object.IsDestroyed() || !object.IsActiveInHierarchy()) return;
    // Canvases are the UI pass's.
    if (object.GetComponent<Canvas>()) return;

    const Transform& t = object.GetTransform();
    Vec3 position = t.GetLocalPosition();
    Quat rotation = t.GetLocalRotation();
    Vec3 scale = t.GetLocalScale();
    if (ProceduralPose* pose = object.GetComponent<ProceduralPose>(); pose && pose->IsEnabled()) {
        pose->Advance(poseSeconds);
        Vec3 pivot = pose->GetPivot();
        Quat turn = pose->GetRotation();
        // Turn about the pivot: p' = pivot + turn * (p - pivot).
        position = position + pose->GetOffset() + pivot - turn * pivot;
        // The pose's turn stands on the left, so it acts in the parent's space, after the object's
        // own rotation.
        rotation = turn * rotation;
        scale = scale * pose->GetScale();
    }
    const Mat4 world = parent * Mat4::Trs(position, rotation, scale);

    for (const auto& component : object.GetComponents()) {
        Component* c = component.get();
        if (c->IsDestroyed() || !c->IsEnabled()) continue;
        if (dynamic_cast<MeshRenderer*>(c)) {
            AddMesh(object, world);
        } else if (auto* graphic = dynamic_cast<Graphic*>(c)) {
            // A world-space text or image: it hangs from the top of its rectangle chain.
            const GameObject* top = &object;
            while (top->GetParent() && top->GetParent()->GetComponent<RectTransform>()) top = top->GetParent();
            Vec3 anchor = top->GetTransform().GetPosition();
            float units = 1.0f;
            // The scale of the object above the rectangles says how many world units one canvas
            // unit covers: at a scale of 0.01 a label 200 wide spans 2 units. With nothing above,
            // it is one to one.
            if (const GameObject* above = top->GetParent()) units = above->GetTransform().GetLossyScale().y;
            worldGraphics_.push_back({graphic, anchor, units, Vec3::Dot(anchor - cameraPosition_, cameraForward_)});
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            if (particles->IsAlive()) {
                // Each of the first three columns is an axis stretched by its scale, so for a
                // matrix of scale (2, 1, 3) the lengths are 2, 1 and 3, whatever the rotation.
                particles_.push_back({particles, world.Translation(),
                                      Vec3{world.Column(0).Length(), world.Column(1).Length(), world.Column(2).Length()}});
            }
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(c)) {
            // A ribbon segment needs two points.
            if (trail->GetPointCount() > 1) trails_.push_back(trail);
        }
    }
    for (GameObject* child : object.GetChildren()) Collect(*child, world, poseSeconds);
}

// Adds one large plane to the opaque instances. It goes straight into the list, so it is not
// counted in stats_.meshInstances.
void Renderer::AddGround() {
    if (look_.ground.a <= 0.0f) return;
    // Follows the camera in steps, far wider than the fog reaches.
    const float size = look_.fogEnd * 4.0f;
    // Snapping to multiples of 10 keeps the plane still while the camera moves a little: x = 14
    // gives 10 and x = 16 gives 20. The camera is at most 5 off centre per axis; with fogEnd 60
    // the plane is 240 wide, so its edge lies at least 115 away, beyond full fog.
    Vec3 centre{std::round(cameraPosition_.x / 10.0f) * 10.0f, look_.groundHeight, std::round(cameraPosition_.z / 10.0f) * 10.0f};
    MeshInstance instance{};
    Mat4 model = Mat4::Trs(centre, Quat::Identity(), Vec3{size, 1.0f, size});
    std::copy_n(model.m, 16, instance.model);
    Store(instance.color, look_.ground);
    Store(instance.emission, Color::Clear());
    // The alpha of rampMin carries the strength of the rim light, so 0 leaves the ground without
    // one.
    Store(instance.rampMin, Color(look_.shadowSide.r, look_.shadowSide.g, look_.shadowSide.b, 0.0f));
    Store(instance.rampMax, look_.litSide);
    opaque_[static_cast<size_t>(PrimitiveKind::Plane)].push_back(instance);
}

// Turns a mesh renderer into one instance record, files it as opaque or transparent, and may add a
// blob shadow. Colours missing from the material come from look_.
void Renderer::AddMesh(GameObject& object, const Mat4& world) {
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) return;
    bool known = true;
    PrimitiveKind kind = PrimitiveKindFromName(renderer->GetMesh(), &known);
    // insert reports true the first time a name is seen, so a bad name is logged once and not in
    // every frame. The prefix keeps mesh names apart from sprite names in the same set.
    if (!known && unknownNames_.insert("mesh:" + renderer->GetMesh()).second) {
        Log::Warning("[Renderer]: unknown mesh \"" + renderer->GetMesh() + "\" on " + object.GetPath() + ", drawn as a box");
    }
    const Material& material = renderer->GetMaterial();
    Color color = renderer->GetColor();
    // Leaves before the shadow code, so an invisible mesh drops no shadow either.
    if (color.a <= 0.0f) return;
    MeshInstance instance{};
    std::copy_n(world.m, 16, instance.model);
    Store(instance.color, color);
    Store(instance.emission, material.GetColor("_EmissionColor", Color::Clear()));
    Color rampMin = material.GetColor("_RampMin", look_.shadowSide);
    Color rampMax = material.GetColor("_RampMax", look_.litSide);
    // The death tint greys the figure out and turns its rim off.
    float rim = material.GetFloat("_RimOn", 1.0f);
    // A material that sets its own _RampMax keeps the rim only with the RIM_ON keyword. Without
    // that colour, _RimOn alone decides, and it defaults to 1.
    if (material.HasColor("_RampMax") && !material.IsKeywordEnabled("RIM_ON")) rim = 0.0f;
    Store(instance.rampMin, Color(rampMin.r, rampMin.g, rampMin.b, rim));
    Store(instance.rampMax, rampMax);
    ++stats_.meshInstances;

    // Alphas from 0.99 up take the opaque path, which writes depth and needs no sorting.
    if (color.a < 0.99f) {
        Vec3 centre = world.Translation();
        // One depth per object, taken at its origin, decides the order, so transparent meshes that
        // pass through each other are not sorted within the overlap.
        transparent_.push_back({kind, Vec3::Dot(centre - cameraPosition_, cameraForward_), instance});
    } else {
        opaque_[static_cast<size_t>(kind)].push_back(instance);
    }
    if (renderer->CastsShadow()) {
        // A blob under what stands on the ground; flat and huge things (roads, buildings) none.
        Vec3 c = world.Translation();
        float sx = world.Column(0).Length();
        float sz = world.Column(2).Length();
        float extent = std::max(sx, sz);
        // The narrower factor suits flat-sided shapes: a sphere of scale 2 gets a blob of radius
        // 1.5, a box of scale 2 one of 2 * 0.75 * 0.75 = 1.125.
        if (kind == PrimitiveKind::Box || kind == PrimitiveKind::Plane || kind == PrimitiveKind::Quad) extent *= 0.75f;
        // The size limit applies to the reduced extent, so a box 3 wide (2.25) still has a shadow
        // and a sphere 3 wide has none. The blob lies at y = 0.015, just above a floor at 0.
        if (extent < 2.5f && c.y < 4.0f && c.y > 0.05f) shadows_.push_back({Vec3{c.x, 0.015f, c.z}, extent * 0.75f});
    }
}

// Fills the world batch. Sprites write no depth, so the order of adding decides what covers what:
// shadows first, then trails, particles and labels.
void Renderer::BuildWorldSprites(World& world) {
    worldBatch_.Clear();
    BuildShadows();
    const double now = world.GetTime().CurrentTime();
    for (const TrailRenderer* trail : trails_) BuildTrail(*trail, now);
    for (const ParticleVisual& p : particles_) BuildParticles(p);
    // Far to near, so nearer labels and bars blend over farther ones.
    std::stable_sort(worldGraphics_.begin(), worldGraphics_.end(),
                     [](const WorldGraphic& a, const WorldGraphic& b) { return a.depth > b.depth; });
    for (const WorldGraphic& g : worldGraphics_) BuildWorldGraphic(g);
}

float Renderer::FogVisibility(const Vec3& world) const {
    // The meshes' fog curve (the fragment shader's), as what is left of a sprite's own colour.
    const float distance = (cameraPosition_ - world).Length();
    // The floor of 0.001 avoids dividing by zero when fog starts and ends at the same distance.
    const float fog = std::clamp((distance - look_.fogStart) / std::max(look_.fogEnd - look_.fogStart, 0.001f), 0.0f, 1.0f);
    // With fog from 20 to 60, a distance of 40 gives fog 0.5 and leaves 0.75. This has to change
    // together with the mesh shader's f * f, or sprites and meshes fade apart.
    return 1.0f - fog * fog;
}

void Renderer::BuildShadows() {
    for (const Shadow& s : shadows_) {
        const Vec3 c = s.position;
        const float r = s.radius;
        // A shadow fades with the fog too, or those of things out of sight would darken the sky.
        const float alpha = 0.32f * FogVisibility(c);
        if (alpha <= 0.0f) continue;
        const Vec3 corners[4] = {{c.x - r, c.y, c.z - r}, {c.x + r, c.y, c.z - r}, {c.x + r, c.y, c.z + r}, {c.x - r, c.y, c.z + r}};
        // The half sizes equal the square's, so the soft shape reaches zero just at the middle of
        // each side and no square edge shows.
        worldBatch_.AddShape(corners, Color(0.1f, 0.12f, 0.25f, alpha), SpriteShape::Soft, 0.0f, r, r);
    }
}

// Builds a flat ribbon of one quad per pair of neighbouring points, narrowing and fading with the
// points' age.
void Renderer::BuildTrail(const TrailRenderer& trail, double now) {
    // Keeps the division below valid for a trail time of zero.
    const float life = std::max(trail.GetTime(), 0.001f);
    const float halfWidth = trail.GetWidth() * 0.5f;
    const Color color = trail.GetColor();
    bool havePrevious = false;
    Vec3 previous;
    float previousFade = 0.0f;
    trail.ForEachPoint([&](const Vec3& p, double time) {
        // A fresh point has fade 1 and one as old as the trail's time has 0: with a time of 2, a
        // point 0.5 old has 0.75.
        float fade = std::clamp(1.0f - static_cast<float>(now - time) / life, 0.0f, 1.0f);
        if (havePrevious) {
            Vec3 along = p - previous;
            // A direction at right angles to both the segment and the view turns the ribbon's flat
            // side to the camera.
            Vec3 side = Vec3::Cross(along, cameraForward_).Normalized();
            Vec3 a = side * (halfWidth * previousFade);
            Vec3 b = side * (halfWidth * fade);
            // The near end uses the previous point's fade, so the width carries on from one
            // segment to the next. The quad has a single colour, so its alpha takes the mean of
            // both ends.
            const Vec3 corners[4] = {previous - a, previous + a, p + b, p - b};
            worldBatch_.AddShape(corners, Multiply(color, 0.5f * (fade + previousFade)), SpriteShape::Rect, 0.0f, 1.0f, 1.0f);
        }
        previous = p;
        previousFade = fade;
        havePrevious = true;
    });
}

// Computes each particle afresh from the system's elapsed time, storing nothing between frames.
// The position comes from a formula, so skipped frames do not change the path. Of the object's
// matrix just the origin and scale are used; the burst goes up in world space however the object
// is turned.
void Renderer::BuildParticles(const ParticleVisual& p) {
    const ParticleSystem& ps = *p.system;
    // Limits what one system can add to the batch in a frame.
    const int count = std::min(ps.GetParticleCount(), 400);
    const float elapsed = ps.GetElapsed();
    const float lifetime = std::max(ps.GetLifetime(), 0.6f);
    // A loop spreads its births over the whole duration, while a single burst releases everything
    // within a quarter of a second at most.
    const float spread = ps.IsLooping() ? ps.GetDuration() : std::min(ps.GetDuration(), 0.25f);
    const float scale = std::max({p.scale.x, p.scale.y, p.scale.z, 0.2f});
    // The address tells systems apart and the play count changes the pattern from one play to the
    // next; both stay the same during a play.
    Noise noise{static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&ps)) * 31u + static_cast<uint64_t>(ps.GetPlayCount())};
    const Color base = ps.GetColor();
    for (int i = 0; i < count; ++i) {
        // With a spread of 0.25 and 40 particles, number 10 is born at 0.0625 seconds.
        float birth = spread * static_cast<float>(i) / static_cast<float>(std::max(count, 1));
        // Each particle takes six numbers, and they are drawn before the tests that skip it. If a
        // skipped particle drew fewer, those after it would get other values and jump between
        // frames.
        float life = lifetime * (0.7f + 0.6f * noise.Next());
        float theta = noise.Next() * 6.2831853f;
        float up = 0.55f + 0.45f * noise.Next();
        float speed = (3.0f + 3.5f * noise.Next()) * scale;
        float size = (0.12f + 0.14f * noise.Next()) * scale;
        float tint = 0.8f + 0.4f * noise.Next();
        float age = elapsed - birth;
        // Wraps the age into one loop: with a duration of 2, 0.5 elapsed and a birth at 1.5, the
        // age -1 becomes 1. So a loop looks as if it had been running when it starts.
        if (ps.IsLooping() && ps.GetDuration() > 0.0f) age = std::fmod(age + ps.GetDuration(), ps.GetDuration());
        if (age < 0.0f || age >= life) continue;
        // Completes a direction of length 1: up = 0.6 leaves 0.8 for the sideways part. As up is
        // at least 0.55, particles set off upwards.
        float side = std::sqrt(std::max(0.0f, 1.0f - up * up));
        Vec3 velocity{std::cos(theta) * side * speed, up * speed, std::sin(theta) * side * speed};
        // Constant velocity plus a fall of 4.5 times age squared, which is a downward acceleration
        // of 9. The fall does not grow with the system's scale, though the speed does.
        Vec3 at = p.origin + velocity * age + Vec3{0.0f, -4.5f * age * age, 0.0f};
        float k = age / life;
        float s = size * (1.0f - 0.5f * k);
        Vec3 r = cameraRight_ * s;
        Vec3 u = cameraUp_ * s;
        // Built from the camera's right and up axes, so the sprite faces the viewer.
        const Vec3 corners[4] = {at - r - u, at + r - u, at + r + u, at - r + u};
        // The tint may brighten by up to 1.2, hence the cap at 1. Halfway through its life a
        // particle has 75% of its size and 75% of its alpha.
        Color c{std::min(base.r * tint, 1.0f), std::min(base.g * tint, 1.0f), std::min(base.b * tint, 1.0f), base.a * (1.0f - k * k)};
        worldBatch_.AddShape(corners, c, SpriteShape::Ellipse, 0.0f, 1.0f, 1.0f);
    }
}

// Lays the text out in the flat plane of rect, then places each glyph as origin + right * x + up *
// y. The UI passes a zero origin and unit axes and so stays in screen pixels; world labels pass
// scaled camera axes.
void Renderer::AddText(SpriteBatch& batch, const std::string& text, float pixelSize, const Rect& rect, int alignment,
                       const Color& color, float outline, const Vec3& origin, const Vec3& right, const Vec3& up) {
    if (!atlas_.IsLoaded()) {
        if (!fontMissingLogged_ && !text.empty()) Log::Error("[Renderer]: no font is loaded, \"" + text + "\" is not drawn");
        fontMissingLogged_ = true;
        return;
    }
    glyphScratch_.clear();
    LayoutText(atlas_, text, pixelSize, rect, static_cast<TextAlignment>(alignment), glyphScratch_);
    for (const PlacedGlyph& g : glyphScratch_) {
        const Rect& q = g.rect;
        // Corners run from the bottom left round to the top left, the order the other sprite
        // builders here use too.
        const Vec3 corners[4] = {origin + right * q.x + up * q.y, origin + right * (q.x + q.width) + up * q.y,
                                 origin + right * (q.x + q.width) + up * (q.y + q.height), origin + right * q.x + up * (q.y + q.height)};
        batch.AddGlyph(corners, g.glyph->u0, g.glyph->v0, g.glyph->u1, g.glyph->v1, color, outline);
    }
}

void Renderer::BuildWorldGraphic(const WorldGraphic& g) {
    const GameObject& object = g.graphic->GetGameObject();
    const UiFrame frame = UiLayout::FrameOf(object);
    const Rect rect = frame.CanvasRect();
    // A label leans back with the camera, so on a panel or a crate its top half would sink into
    // it: it is drawn pulled towards the camera along its line of sight and shrunk to match, so
    // it covers the same pixels and stays in front of what it is written on.
    Vec3 toCamera = cameraPosition_ - g.anchor;
    const float distance = toCamera.Length();
    // It fades into the fog with what it is written on, so the labels of things still out of
    // sight do not hang in the sky.
    const float alpha = CanvasGroup::Resolve(object).alpha * FogVisibility(g.anchor);
    if (alpha <= 0.0f) return;
    // At most half the distance, so a label close to the camera does not reach or pass it: at
    // distance 1 the pull is 0.5, not 0.8.
    const float pull = std::min(kWorldLabelPull, distance * 0.5f);
    // At distance 8 the label moves to 7.2 and shrinks to 7.2 / 8 = 0.9, which covers the same
    // angle. At distance 0 there is no direction to move in, so nothing changes.
    const float shrink = distance > 0.0f ? (distance - pull) / distance : 1.0f;
    const Vec3 origin = distance > 0.0f ? g.anchor + toCamera * (pull / distance) : g.anchor;
    const Vec3 right = cameraRight_ * (g.unitsPerCanvas * shrink);
    const Vec3 up = cameraUp_ * (g.unitsPerCanvas * shrink);
    if (const auto* text = dynamic_cast<const Text*>(g.graphic)) {
        AddText(worldBatch_, text->GetText(), text->GetFontSize() * frame.scale.y, rect, static_cast<int>(text->GetAlignment()),
                Multiply(text->GetColor(), alpha), 0.22f, origin, right, up);
    } else if (const auto* image = dynamic_cast<const Image*>(g.graphic)) {
        SpriteStyle style = SpriteStyleFromName(image->GetSprite());
        Rect r = rect;
        // The fill shortens the rectangle from its right end: a bar 100 wide at 0.3 is drawn 30
        // wide from its left edge.
        r.width *= image->GetFillAmount();
        if (r.width <= 0.0f || r.height <= 0.0f) return;
        const Vec3 corners[4] = {origin + right * r.x + up * r.y, origin + right * (r.x + r.width) + up * r.y,
                                 origin + right * (r.x + r.width) + up * (r.y + r.height), origin + right * r.x + up * (r.y + r.height)};
        float hw = r.width * 0.5f;
        float hh = r.height * 0.5f;
        // Half sizes are taken after the fill, so corners tighten as a bar empties. With a
        // fraction of 0.5 and a height of 20, a width of 100 has radius 5 and a width of 10 has
        // 2.5.
        worldBatch_.AddShape(corners, Multiply(image->GetColor(), alpha), style.shape, style.cornerFraction * std::min(hw, hh), hw, hh);
    }
}

// Fills the UI batch canvas by canvas, in the order the UI system lists them; a later canvas
// covers an earlier one. Without a UI system the batch stays empty and nothing of it is drawn.
void Renderer::BuildUi(World& world, Vec2 size) {
    uiBatch_.Clear();
    UiSystem* ui = world.GetSystem<UiSystem>();
    if (!ui) return;
    Screen screen = ui->GetScreen();
    (void)size;
    std::vector<Canvas*> roots;
    ui->CollectRootCanvases(world, roots);
    for (Canvas* canvas : roots) {
        GameObject& object = canvas->GetGameObject();
        const UiFrame frame = UiLayout::SortingRootFrame(*canvas, screen);
        const GameObject* above = object.GetParent();
        // A canvas sorted apart still takes the group state of the objects above it, so fading a
        // parent fades it as well.
        const CanvasGroupState state = above ? CanvasGroup::Resolve(*above) : CanvasGroupState{};
        // The clip starts empty, so a mask further up does not cut a canvas that is drawn in its
        // own turn.
        BuildUiNode(object, frame, state, std::nullopt);
    }
}

// Draws an object's graphics in component order, then its children over them. Frame, group state
// and clip are handed down, so a child needs nothing from its siblings.
void Renderer::BuildUiNode(GameObject& object, const UiFrame& frame, const CanvasGroupState& parentState,
                           const std::optional<Rect>& clip) {
    if (object.IsDestroyed() || !object.IsActiveInHierarchy()) return;
    // A disabled canvas hides its whole subtree; an object without a canvas goes on.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && !canvas->IsEnabled()) return;
    const CanvasGroupState state = CanvasGroup::Apply(parentState, object);
    // Ends the subtree too, so a child cannot show inside a fully faded group.
    if (state.alpha <= 0.0f) return;
    const Rect screenRect = frame.ScreenRect();
    // The object's own graphics get the clip from above. Its own mask applies to its children
    // alone, through innerClip.
    uiBatch_.SetClip(clip);
    for (const auto& component : object.GetComponents()) {
        const Component* c = component.get();
        if (c->IsDestroyed() || !c->IsEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c)) {
            SpriteStyle style = SpriteStyleFromName(image->GetSprite());
            // Like unknown meshes, an unknown sprite name is reported once.
            if (!style.known && unknownNames_.insert("sprite:" + image->GetSprite()).second) {
                Log::Warning("[Renderer]: unknown sprite \"" + image->GetSprite() + "\", drawn as a rounded rectangle");
            }
            Rect r = screenRect;
            r.width *= image->GetFillAmount();
            uiBatch_.AddRect(r, Multiply(image->GetColor(), state.alpha), style);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(c)) {
            AddRawImage(*raw, screenRect, state.alpha);
        } else if (const auto* text = dynamic_cast<const Text*>(c)) {
            // Canvas units become pixels here, before layout: size 24 with a scale factor of 1.5
            // and a scale of 1 is laid out at 36.
            AddText(uiBatch_, text->GetText(), text->GetFontSize() * frame.scaleFactor * frame.scale.y, screenRect,
                    static_cast<int>(text->GetAlignment()), Multiply(text->GetColor(), state.alpha), 0.14f, Vec3::Zero(),
                    Vec3::Right(), Vec3::Up());
        }
    }
    std::optional<Rect> innerClip = clip;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->IsEnabled()) {
        if (clip) {
            // Nested masks cut to their common part: 0 to 100 and 60 to 160 leave 60 to 100. Masks
            // that do not meet give a size of 0, which still counts as a clip, so the children
            // vanish instead of being drawn uncut.
            float x0 = std::max(clip->x, screenRect.x);
            float y0 = std::max(clip->y, screenRect.y);
            float x1 = std::min(clip->x + clip->width, screenRect.x + screenRect.width);
            float y1 = std::min(clip->y + clip->height, screenRect.y + screenRect.height);
            innerClip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        } else {
            innerClip = screenRect;
        }
    }
    for (GameObject* child : object.GetChildren()) {
        if (UiLayout::IsSortedApart(*child)) continue;  // drawn in its own turn, by its sorting order
        BuildUiNode(*child, UiLayout::ChildFrame(frame, *child), state, innerClip);
    }
    // Children set clips of their own in the shared batch, so the caller's is put back.
    uiBatch_.SetClip(clip);
}

// Bilinear, clamped: cells run between texel centres, with half cells of the edge texels at
// the borders, each blending the colours at its corners.
void Renderer::AddRawImage(const RawImage& image, const Rect& rect, float alpha) {
    const Color tint = Multiply(image.GetColor(), alpha);
    // Without a texture the image is a plain rectangle in its tint.
    if (!image.HasTexture()) {
        uiBatch_.AddRect(rect, tint, SpriteStyle{});
        return;
    }
    const int w = image.GetTextureWidth();
    const int h = image.GetTextureHeight();
    // Gets coordinates from -1 up to w and h, one step outside the texture on each side, so it
    // relies on TexelAt to clamp them.
    auto colorAt = [&](int x, int y) {
        const RawImage::Texel t = image.TexelAt(x, y);
        return Color{tint.r * t.r / 255.0f, tint.g * t.g / 255.0f, tint.b * t.b / 255.0f, tint.a * t.a / 255.0f};
    };
    // One cell more than texels each way: 2 texels across a width of 100 give edges at 0, 25, 75
    // and 100. Each cell is a quad, so a 64 x 64 texture adds 65 * 65 = 4225 of them per frame.
    for (int y = 0; y <= h; ++y) {
        const float y0 = rect.y + rect.height * (y == 0 ? 0.0f : (static_cast<float>(y) - 0.5f) / static_cast<float>(h));
        const float y1 = rect.y + rect.height * (y == h ? 1.0f : (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
        for (int x = 0; x <= w; ++x) {
            const float x0 = rect.x + rect.width * (x == 0 ? 0.0f : (static_cast<float>(x) - 0.5f) / static_cast<float>(w));
            const float x1 = rect.x + rect.width * (x == w ? 1.0f : (static_cast<float>(x) + 0.5f) / static_cast<float>(w));
            // Corner colours follow the quad's corners from the bottom left. y grows upwards, so
            // texture row 0 is at the bottom of the rectangle.
            const Color corners[4] = {colorAt(x - 1, y - 1), colorAt(x, y - 1), colorAt(x, y), colorAt(x - 1, y)};
            uiBatch_.AddColorRect({x0, y0, x1 - x0, y1 - y0}, corners);
        }
    }
}

// Sends the changed rows to the texture. It must run after the frame's text is laid out and before
// sprites are drawn, or new glyphs would sample old texels.
void Renderer::UploadAtlas() {
    if (atlas_.DirtyTop() >= atlas_.DirtyBottom()) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int top = atlas_.DirtyTop();
    const int rows = atlas_.DirtyBottom() - top;
    // Whole rows are sent, because the bitmap is as wide as the texture. For rows 100 to 140 the
    // data starts at byte 100 * 2048 = 204800 and 40 rows go up.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, FontAtlas::kSize, rows, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.Pixels().data() + static_cast<size_t>(top) * FontAtlas::kSize);
    // Cleared after the upload, since the range is still read above.
    atlas_.ClearDirty();
}

// Packs the frame's instances into one buffer and draws them in runs of one mesh kind each, opaque
// ones first so that transparent ones blend over them.
void Renderer::DrawMeshes() {
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(meshViewProj_, 1, GL_FALSE, viewProj_.m);
    // The shader takes the dot product with this vector as it is, so it must have length 1. It
    // points the way the light travels; the shader negates it.
    Vec3 light = look_.lightDirection.Normalized();
    glUniform3f(meshLight_, light.x, light.y, light.z);
    glUniform3f(meshCamera_, cameraPosition_.x, cameraPosition_.y, cameraPosition_.z);
    // Fog fades to the same colour the frame was cleared with, so distant meshes merge into the
    // background.
    glUniform3f(meshFogColor_, look_.sky.r, look_.sky.g, look_.sky.b);
    glUniform2f(meshFog_, look_.fogStart, look_.fogEnd);

    // One instance buffer for the frame: opaque runs by mesh, then the transparent ones far to
    // near, merged into runs while the mesh stays the same.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
    // Kept between frames, so the memory is reused and not allocated anew each time.
    thread_local std::vector<MeshInstance> all;
    struct Run {
        PrimitiveKind kind;
        size_t first;
        size_t count;
        bool transparent;
    };
    thread_local std::vector<Run> runs;
    all.clear();
    runs.clear();
    for (size_t k = 0; k < opaque_.size(); ++k) {
        if (opaque_[k].empty()) continue;
        runs.push_back({static_cast<PrimitiveKind>(k), all.size(), opaque_[k].size(), false});
        all.insert(all.end(), opaque_[k].begin(), opaque_[k].end());
    }
    for (const Transparent& t : transparent_) {
        // Neighbours of the same kind join, others do not, since regrouping would break the
        // far-to-near order: box, box, sphere, box gives three runs. The transparent flag keeps
        // them out of an opaque run of the same kind.
        if (runs.empty() || !runs.back().transparent || runs.back().kind != t.kind) runs.push_back({t.kind, all.size(), 0, true});
        all.push_back(t.instance);
        ++runs.back().count;
    }
    if (all.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(MeshInstance)), all.data(), GL_STREAM_DRAW);
    for (const Run& run : runs) {
        const GpuMesh& mesh = meshes_[static_cast<size_t>(run.kind)];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // GLES 3.0 draws have no first-instance argument, so the run's start goes into the
        // attribute offsets, which are therefore set again for each run.
        const size_t base = run.first * sizeof(MeshInstance);
        const GLsizei stride = sizeof(MeshInstance);
        for (GLuint col = 0; col < 4; ++col) {
            // A matrix attribute takes four locations, one per column of 4 floats, hence the steps
            // of 16 bytes.
            glVertexAttribPointer(1 + col, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + col * 16));
        }
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, emission)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, rampMin)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, rampMax)));
        // Transparent meshes are tested against depth but do not write it, so they do not hide
        // sprites or meshes drawn later behind them.
        glDepthMask(run.transparent ? GL_FALSE : GL_TRUE);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(run.count));
        ++stats_.drawCalls;
        stats_.triangles += mesh.indexCount / 3 * static_cast<int>(run.count);
    }
    // Left on for whatever draws next, since the last run may have turned it off.
    glDepthMask(GL_TRUE);
}

// Uploads a batch and draws its segments in order. The world batch is tested against the meshes'
// depth; the UI batch ignores it.
void Renderer::DrawSprites(const SpriteBatch& batch, const Mat4& viewProj, bool depthTest, Vec2 size) {
    if (batch.Indices().empty()) return;
    glUseProgram(spriteProgram_);
    glUniformMatrix4fv(spriteViewProj_, 1, GL_FALSE, viewProj.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glUniform1i(spriteAtlas_, 0);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Vertices().size() * sizeof(SpriteVertex)), batch.Vertices().data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Indices().size() * sizeof(uint32_t)), batch.Indices().data(),
                 GL_STREAM_DRAW);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    // Sprites overlap by drawing order alone; written depth would let the clear corners of one
    // quad cut into the next.
    glDepthMask(GL_FALSE);
    for (const SpriteSegment& s : batch.Segments()) {
        if (s.clip) {
            glEnable(GL_SCISSOR_TEST);
            // The low edge rounds down and the high edge up, so partly covered pixels stay: x =
            // 10.4 with width 5.2 becomes 10 to 16, 6 pixels wide.
            int x = static_cast<int>(std::floor(s.clip->x));
            int y = static_cast<int>(std::floor(s.clip->y));
            int w = static_cast<int>(std::ceil(s.clip->x + s.clip->width)) - x;
            int h = static_cast<int>(std::ceil(s.clip->y + s.clip->height)) - y;
            glScissor(std::clamp(x, 0, static_cast<int>(size.x)), std::clamp(y, 0, static_cast<int>(size.y)), std::max(w, 0), std::max(h, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // With an element buffer bound, the last argument is an offset in bytes: a first index of
        // 12 starts at byte 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(s.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(s.indexCount / 3);
    }
    // The last segment may have left the scissor on, which would cut whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// Blocks until GL has finished its queued commands, so a clock read afterwards includes their
// cost. The wait stalls the program, which makes it unfit for ordinary frames.
void Renderer::FinishForTiming() const { glFinish(); }

// Copies the framebuffer as rows from the top down, the order WritePng expects. On failure rgba
// keeps its old contents, because the pixels are first read into a buffer of their own.
bool Renderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("[Renderer]: cannot read the framebuffer back");
        return false;
    }
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first, so the rows are swapped over: with a height of 3,
        // output row 0 comes from raw row 2.
        std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
    }
    // Makes the picture opaque whatever alpha blending left in the framebuffer.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace Lumora
