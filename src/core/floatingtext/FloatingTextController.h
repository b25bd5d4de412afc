#pragma once

#include "core/floatingtext/FloatingTextBaseBehavior.h"
#include "core/pool/PoolGeneric.h"
#include "platform/content/TemplateRef.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// One authored floating text: { "name": "Damage", "template": "Damage Text", "poolSize": 10 }.
struct FloatingTextDefinition {
    std::string name;
    TemplateRef floatingTextTemplate;
    int32_t poolSize = 0;  // instances made ahead at Init

    static void Describe(FieldBuilder<FloatingTextDefinition>& fields);
};

// The floating-text service. Init registers the authored "floatingTexts", each with a pool of
// its template (named "Floating Text <name>", instances under this object; the template's root
// carries a FloatingTextBaseBehavior), and makes this controller the one the static operations
// reach (one per engine).
class FloatingTextController : public Component {
public:
    static void Describe(FieldBuilder<FloatingTextController>& fields);

    // Does nothing the second time.
    void Init();

    // Takes an instance of the named text, places it (world position and rotation), calls its
    // Activate and returns it so the caller can adjust it. Null, with an error, when the name
    // is not registered or its pool cannot lend.
    static FloatingTextBaseBehavior* SpawnFloatingText(std::string_view floatingTextName, std::string text,
                                                       const Vec3& position, const Quat& rotation, float scaleMultiplier,
                                                       const Color& color);
    static bool HasFloatingText(std::string_view floatingTextName);

    static FloatingTextController* GetInstance();

protected:
    void OnDestroy() override;

private:
    struct FloatingText {
        std::string name;
        std::unique_ptr<PoolGeneric<FloatingTextBaseBehavior>> pool;
    };

    std::vector<FloatingTextDefinition> floatingTexts_;
    bool inited_ = false;
    std::vector<FloatingText> registered_;
    std::unordered_map<int32_t, uint32_t> textByHash_;
};

}  // namespace Lumora
