#pragma once

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <string>
#include <string_view>

namespace Lumora {

class ValueReader;

// A mesh name as content writes it; loading refuses a name no back end can draw.
struct AuthoredMeshName {
    static constexpr std::string_view kNames[] = {"box", "cube", "sphere", "cylinder", "capsule", "plane", "quad"};
    std::string name;
    friend bool ReadAuthored(ValueReader& reader, AuthoredMeshName& out);
};

// Draws a lit primitive mesh ("box", "sphere", "cylinder", "capsule", "plane", "quad") with the
// object's transform. Headless it is data only; the graphical back end draws it.
class MeshRenderer : public Component {
public:
    MeshRenderer() : Component(kNoTicks) {}  // data only: no per-step hooks
    static constexpr const char* kBaseColor = "_Color";

    const std::string& GetMesh() const { return mesh_; }
    void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }
    Color GetColor() const { return material_.GetColor(kBaseColor, color_); }
    void SetColor(const Color& color) { material_.SetColor(kBaseColor, color); }
    Material& GetMaterial() { return material_; }
    const Material& GetMaterial() const { return material_; }
    bool CastsShadow() const { return castShadow_; }

    template <class Builder>
    static void Describe(Builder& b) {
        b.template FieldAs<AuthoredMeshName>("mesh", &MeshRenderer::mesh_,
                                             [](AuthoredMeshName authored) { return std::move(authored.name); })
            .Field("color", &MeshRenderer::color_)
            .Field("castShadow", &MeshRenderer::castShadow_);
    }

protected:
    // A parent that woke first may already have coloured this renderer (objects wake root first).
    void Awake() override {
        if (!material_.HasColor(kBaseColor)) material_.SetColor(kBaseColor, color_);
    }

private:
    std::string mesh_ = "box";
    Color color_ = Color::White();
    bool castShadow_ = true;
    Material material_;
};

}  // namespace Lumora
