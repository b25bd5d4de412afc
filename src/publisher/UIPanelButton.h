#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <string_view>

namespace Lumora {

template <class T>
class FieldBuilder;
class GameObject;
class World;

// A button that opens or closes a panel of another part of the scene, as a layout's bound
// control would: the main menu's buttons open the publisher's screens, their close buttons shut
// them. `target` is a path from a root object ("AdMore/主页"), looked up at each click so that
// screens in other templates, inactive ones and ones made later are all reached. `show` true
// makes the target visible (it and every inactive object above it are activated), false
// deactivates it. Authored: target, show (true).
class UIPanelButton : public Component {
public:
    UIPanelButton() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<UIPanelButton>& fields);

    // What a click does; a target that cannot be found is logged and nothing changes.
    void Press();
    // The object at a path from a root (the first root of that name, active or not), or null.
    static GameObject* FindFromRoot(World& world, std::string_view path);

    const std::string& GetTarget() const { return target_; }
    bool GetShow() const { return show_; }

protected:
    // Binds the Button on its object.
    void Start() override;

private:
    std::string target_;
    bool show_ = true;
};

}  // namespace Lumora
