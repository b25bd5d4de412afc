/*
 * Defines the component types that the content tests author in JSON, along with an enum, a struct
 * and an interface for their fields. Each type lists its JSON keys in a static Describe, and
 * RegisterTestComponents hands them to a registry, which has to happen before templates that use
 * them are loaded. Everything gathers the field kinds in one component and records what it saw on
 * waking, so tests can check the order of loading and waking.
 */
#pragma once

#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/World.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Lumora::Testing {

// Small components of our own that cover every kind of authored field.

class IShootable {
public:
    virtual ~IShootable() = default;
    // Crate implements this beside Component, so a Ref<IShootable> field has to be matched by
    // interface and not by a component class.
    virtual int Health() const = 0;
};

// Starts at 1, so 0 is not a named value, and members of this type are given Classic as their
// default.
enum class Mode { Classic = 1, Sideways = 2 };
// The names accepted in JSON. A new Mode needs a row here, and the error for an unknown name lists
// these in order, so tests that compare it change too.
inline constexpr std::pair<std::string_view, Mode> kModeNames[] = {{"Classic", Mode::Classic}, {"Sideways", Mode::Sideways}};

struct Placement {
    Vec3 offset;
    std::vector<int32_t> slots;
    // Kept when the JSON object leaves the key out, as with {}.
    Mode mode = Mode::Classic;

    static void Describe(FieldBuilder<Placement>& fields) {
        fields.Field("offset", &Placement::offset).Field("slots", &Placement::slots).Field("mode", &Placement::mode);
    }
};

class Label : public Component {
public:
    // A member, so that it can name the private fields. The strings are the keys used in the JSON
    // files.
    static void Describe(FieldBuilder<Label>& fields) { fields.Field("text", &Label::text_).Field("size", &Label::size_); }
    const std::string& Text() const { return text_; }
    float Size() const { return size_; }

private:
    std::string text_;
    float size_ = 1.0f;
};

class Crate : public Component, public IShootable {
public:
    static void Describe(FieldBuilder<Crate>& fields) { fields.Field("health", &Crate::health_); }
    int Health() const override { return health_; }

private:
    // The tests author 7, so 5 shows up only if the field was not written.
    int32_t health_ = 5;
};

// A base with authored fields of its own, described once for every class derived from it.
class GateBase : public Component {
public:
    // Templated on the builder because each derived class has its own FieldBuilder type. It has to
    // live in this class, as valueText_ is private to it.
    template <class B>
    static void DescribeBase(B& fields) {
        fields.Field("valueText", &GateBase::valueText_);
    }
    Label* ValueText() const { return valueText_.Get(); }

private:
    Ref<Label> valueText_;
};

class Everything : public GateBase {
public:
    static void Describe(FieldBuilder<Everything>& fields) {
        // Adds the base's keys to this type. Without the call "valueText" would be an unknown
        // field of Everything.
        DescribeBase(fields);
        fields.Field("flag", &Everything::flag_)
            .Field("count", &Everything::count_)
            .Field("big", &Everything::big_)
            .Field("speed", &Everything::speed_)
            .Field("precise", &Everything::precise_)
            .Field("title", &Everything::title_)
            .Field("size2", &Everything::size2_)
            .Field("size", &Everything::size_)
            .Field("tint", &Everything::tint_)
            .Field("turn", &Everything::turn_)
            .Field("mode", &Everything::mode_)
            .Field("target", &Everything::target_)
            .Field("label", &Everything::label_)
            .Field("shootable", &Everything::shootable_)
            .Field("prefab", &Everything::prefab_)
            .Field("labels", &Everything::labels_)
            .Field("placements", &Everything::placements_)
            .Field("tags", &Everything::tags_);
    }

    // Public so that tests can read the values directly after loading.
    bool flag_ = false;
    int32_t count_ = 0;
    int64_t big_ = 0;
    float speed_ = 0.0f;
    double precise_ = 0.0;
    std::string title_;
    Vec2 size2_;
    Vec3 size_;
    Color tint_;
    Quat turn_;
    Mode mode_ = Mode::Classic;
    Ref<GameObject> target_;
    Ref<Label> label_;
    Ref<IShootable> shootable_;
    TemplateRef prefab_;
    std::vector<Ref<Label>> labels_;
    std::vector<Placement> placements_;
    std::vector<std::string> tags_;

    // What the component saw when it woke up.
    bool awake_ = false;
    std::string labelTextInAwake_;

protected:
    void Awake() override {
        awake_ = true;
        // Copies the text at this moment, so later changes to the label do not show. With no label
        // the string stays empty.
        if (Label* label = label_.Get()) labelTextInAwake_ = label->Text();
    }
};

// Inline because several test sources include this header. The first three names are what "type"
// means in JSON, and the enum and struct have to be registered too before a template with such
// fields is loaded.
inline void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Register<Label>("Label");
    registry.Register<Crate>("Crate");
    registry.Register<Everything>("Everything");
    registry.RegisterEnum(kModeNames);
    registry.RegisterStruct<Placement>("Placement");
}

}  // namespace Lumora::Testing
