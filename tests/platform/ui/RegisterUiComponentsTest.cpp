/*
 * Writes component fields by name through the registry and reads them back through typed getters,
 * so a field bound to the wrong member shows up as a wrong value. OneValue plays the part of a
 * parsed value, and Authoring connects it to the registry: Add creates a component from its type
 * name, and Write looks up the field and lets its reader pull the value. Both tests author inside
 * a World::Batch and check after that scope has closed, because components wake only then.
 */
#include "UiFixture.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Lumora {
namespace {

using namespace Testing;

// Hands one authored value to whichever field reads it.
class OneValue : public ValueReader {
public:
    // A field reads just the member that matches its kind, and the rest stay at these defaults. A
    // field that asks for the wrong kind therefore still succeeds but gets 0, false or empty text,
    // which the getter checks have to catch.
    std::vector<float> floats;
    double number = 0;
    bool flag = false;
    std::string text;
    int64_t enumValue = 0;
    Component* component = nullptr;

    // The comma operator stores the value and then returns true. Returning the assignment alone
    // would report a false flag as a failed read.
    bool ReadBool(bool& out) override { return out = flag, true; }
    // The two limits are ignored and a fraction is cut off, so 7.9 would arrive as 7. Range
    // handling is left to the code that receives the value.
    bool ReadInteger(int64_t& out, int64_t, int64_t, const char*) override {
        out = static_cast<int64_t>(number);
        return true;
    }
    bool ReadNumber(double& out, const char*) override { return out = number, true; }
    bool ReadString(std::string& out) override { return out = text, true; }
    bool ReadFloats(float* out, size_t minCount, size_t maxCount, size_t& count, const char*) override {
        // Surplus values are dropped, and slots past count are left untouched. Three floats for a
        // colour give count 3, and the Text check below expects its alpha to be 1.
        count = std::min(floats.size(), maxCount);
        std::copy_n(floats.begin(), count, out);
        return count >= minCount;
    }
    bool ReadEnum(std::type_index, int64_t& out) override { return out = enumValue, true; }
    bool ReadReference(const ReferenceQuery& query, GameObject*& object, Component*& out) override {
        // A rejected component leaves both outputs unchanged. A null component skips the filter
        // and counts as a successful read of an empty reference.
        if (component && query.accepts && !query.accepts(*component)) return false;
        out = component;
        object = component ? &component->GetGameObject() : nullptr;
        return true;
    }
    // These kinds are unsupported here, so a field that needs one makes Write's EXPECT_TRUE fail.
    bool ReadTemplateRef(TemplateRef&) override { return false; }
    bool ReadList(const std::function<bool(ValueReader&)>&) override { return false; }
    bool ReadStruct(std::type_index, void*) override { return false; }
    bool Mismatch(std::string_view) override { return false; }
};

OneValue Floats(std::vector<float> v) {
    OneValue r;
    r.floats = std::move(v);
    return r;
}
OneValue Number(double n) {
    OneValue r;
    r.number = n;
    return r;
}
OneValue Flag(bool b) {
    OneValue r;
    r.flag = b;
    return r;
}
OneValue Str(std::string s) {
    OneValue r;
    r.text = std::move(s);
    return r;
}
// Keeps a pointer, so the component must outlive the returned value.
OneValue Reference(Component& c) {
    OneValue r;
    r.component = &c;
    return r;
}

// Builds components the way templates do: made by the registry, fields written by name inside a
// batch, woken afterwards.
class Authoring {
public:
    // The registry member is constructed before this body runs, so it can be filled here.
    Authoring() { RegisterUiComponents(registry); }

    Component& Add(GameObject& object, const std::string& type) {
        const ComponentType* t = registry.FindComponent(type);
        EXPECT_NE(t, nullptr) << type;
        return object.AddComponent(t->create());
    }
    void Write(Component& component, const std::string& type, const std::string& field, OneValue value) {
        const ComponentType* t = registry.FindComponent(type);
        const FieldInfo* info = t ? t->fields.Find(field) : nullptr;
        // A missing type also leaves info null, so this one check covers both lookups. ASSERT_NE
        // returns from Write alone; the calling test carries on.
        ASSERT_NE(info, nullptr) << type << "." << field;
        EXPECT_TRUE(info->read(value, t->fieldOwner(component))) << type << "." << field;
    }

    ComponentRegistry registry;
};

TEST(RegisterUiComponents, AuthoredFieldsLandInTheirMembers) {
    // Declared before the world, so the registry is destroyed after the components created through
    // it.
    Authoring a;
    World world;
    world.AddSystem<UiSystem>();
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& panel = world.CreateObject("Panel", &canvas);
    GameObject& label = world.CreateObject("Label", &panel);
    {
        World::Batch batch(world);
        auto& rect = a.Add(panel, "RectTransform");
        a.Write(rect, "RectTransform", "anchorMin", Floats({0.1f, 0.2f}));
        a.Write(rect, "RectTransform", "anchorMax", Floats({0.9f, 0.8f}));
        a.Write(rect, "RectTransform", "pivot", Floats({0, 1}));
        a.Write(rect, "RectTransform", "sizeDelta", Floats({300, 40}));
        a.Write(rect, "RectTransform", "anchoredPosition", Floats({5, -6}));
        auto& c = a.Add(canvas, "Canvas");
        a.Write(c, "Canvas", "sortingOrder", Number(7));
        auto& scaler = a.Add(canvas, "CanvasScaler");
        a.Write(scaler, "CanvasScaler", "referenceResolution", Floats({720, 1280}));
        a.Write(scaler, "CanvasScaler", "matchWidthOrHeight", Number(1));
        auto& group = a.Add(panel, "CanvasGroup");
        a.Write(group, "CanvasGroup", "alpha", Number(0.25));
        a.Write(group, "CanvasGroup", "interactable", Flag(false));
        a.Write(group, "CanvasGroup", "blocksRaycasts", Flag(false));
        a.Write(group, "CanvasGroup", "ignoreParentGroups", Flag(true));
        auto& image = a.Add(panel, "Image");
        a.Write(image, "Image", "color", Floats({1, 0, 0, 0.5f}));
        a.Write(image, "Image", "raycastTarget", Flag(false));
        a.Write(image, "Image", "sprite", Str("coin"));
        a.Write(image, "Image", "fillAmount", Number(0.3));
        auto& text = a.Add(label, "Text");
        a.Write(text, "Text", "text", Str("不，谢谢"));
        a.Write(text, "Text", "fontSize", Number(48));
        a.Write(text, "Text", "color", Floats({0, 0, 1}));
        OneValue lowerRight;
        lowerRight.enumValue = static_cast<int64_t>(TextAlignment::LowerRight);
        a.Write(text, "Text", "alignment", lowerRight);
        auto& button = a.Add(panel, "Button");
        a.Write(button, "Button", "interactable", Flag(false));
        auto& scroll = a.Add(canvas, "ScrollRect");
        // Passes the RectTransform as a plain Component, so the field's own accepts filter, if it
        // has one, decides whether the type fits.
        a.Write(scroll, "ScrollRect", "content", Reference(rect));
        a.Write(scroll, "ScrollRect", "viewport", Reference(rect));
        a.Add(panel, "RectMask");
    }

    const auto* rect = panel.GetComponent<RectTransform>();
    EXPECT_EQ(rect->GetAnchorMin(), (Vec2{0.1f, 0.2f}));
    EXPECT_EQ(rect->GetAnchorMax(), (Vec2{0.9f, 0.8f}));
    EXPECT_EQ(rect->GetPivot(), (Vec2{0, 1}));
    EXPECT_EQ(rect->GetSizeDelta(), (Vec2{300, 40}));
    EXPECT_EQ(rect->GetAnchoredPosition(), (Vec2{5, -6}));
    EXPECT_EQ(canvas.GetComponent<Canvas>()->GetSortingOrder(), 7);
    EXPECT_EQ(canvas.GetComponent<CanvasScaler>()->GetReferenceResolution(), (Vec2{720, 1280}));
    EXPECT_EQ(canvas.GetComponent<CanvasScaler>()->GetMatchWidthOrHeight(), 1.0f);
    const auto* group = panel.GetComponent<CanvasGroup>();
    EXPECT_EQ(group->GetAlpha(), 0.25f);
    EXPECT_FALSE(group->IsInteractable());
    EXPECT_FALSE(group->GetBlocksRaycasts());
    EXPECT_TRUE(group->GetIgnoreParentGroups());
    const auto* image = panel.GetComponent<Image>();
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(image->IsRaycastTarget());
    EXPECT_EQ(image->GetSprite(), "coin");
    // 0.3 has no exact binary form and passes through a double, so this check allows rounding. The
    // 0.25 alpha is exact and can be compared directly.
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.3f);
    const auto* text = label.GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "不，谢谢");
    EXPECT_EQ(text->GetFontSize(), 48.0f);
    EXPECT_EQ(text->GetColor(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(text->GetAlignment(), TextAlignment::LowerRight);
    // This field was not authored on the label, so the check covers the default; the false written
    // above went to the panel's Image.
    EXPECT_TRUE(text->IsRaycastTarget());
    EXPECT_FALSE(panel.GetComponent<Button>()->IsInteractable());
    EXPECT_EQ(canvas.GetComponent<ScrollRect>()->GetContent(), rect);
    EXPECT_NE(panel.GetComponent<RectMask>(), nullptr);

    // OneValue hands over the enum as a bare integer, so the alignment write above does not
    // exercise the registered value list. It is looked up separately here.
    const EnumType* alignment = a.registry.FindEnum(typeid(TextAlignment));
    ASSERT_NE(alignment, nullptr);
    EXPECT_EQ(alignment->values.size(), 9u);
}

TEST(RegisterUiComponents, OutOfRangeAuthoredValuesAreMadeSafe) {
    Authoring a;
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    // Capturing starts before the batch, so a warning is caught whether it is logged during the
    // write or when the batch closes.
    LogCapture capture;
    {
        World::Batch batch(world);
        auto& scaler = a.Add(canvas, "CanvasScaler");
        // One zero axis is enough to replace the pair. The write itself still has to return true,
        // since a bad range is corrected and not treated as a failed read.
        a.Write(scaler, "CanvasScaler", "referenceResolution", Floats({0, 1920}));
        auto& image = a.Add(canvas, "Image");
        a.Write(image, "Image", "fillAmount", Number(2.5));
    }
    EXPECT_TRUE(capture.Contains(
        "[UI] CanvasScaler on \"Canvas\": reference resolution must be positive; using 1080x1920"));
    EXPECT_EQ(canvas.GetComponent<CanvasScaler>()->GetReferenceResolution(), (Vec2{1080, 1920}));
    // 2.5 is clamped to the upper limit of 1. OneValue passed it on unchanged, so the clamp comes
    // from the receiving side.
    EXPECT_EQ(canvas.GetComponent<Image>()->GetFillAmount(), 1.0f);
}

}  // namespace
}  // namespace Lumora
