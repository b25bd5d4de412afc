/*
 * Turns a click into showing or hiding an object named by a path. Start hooks Press to the Button
 * on the same object; Press resolves the path through FindFromRoot, plays the click sound, then
 * deactivates the target alone or activates it with its ancestors.
 */
#include "publisher/UIPanelButton.h"

#include "core/audio/AudioController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"

namespace Lumora {

void UIPanelButton::Describe(FieldBuilder<UIPanelButton>& fields) {
    fields.Field("target", &UIPanelButton::target_).Field("show", &UIPanelButton::show_);
}

GameObject* UIPanelButton::FindFromRoot(World& world, std::string_view path) {
    // Only the first slash splits: "AdMore/主页" gives the root name "AdMore" and the rest "主页", and
    // any further slashes stay in the rest for FindChild.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (GameObject* root : world.GetRoots()) {
        if (root->IsDestroyed() || root->GetName() != rootName) continue;
        // The first live root of that name settles the answer; if the child is not below it, later
        // roots of the same name are not tried.
        return root->FindChild(rest);
    }
    return nullptr;
}

void UIPanelButton::Start() {
    Button* button = GetGameObject().GetComponent<Button>();
    if (!button) {
        Log::Error("[UIPanelButton]: \"" + GetGameObject().GetPath() + "\" has no Button");
        return;
    }
    Ref<UIPanelButton> self(this);
    button->onClick.AddListener([self] {
        if (UIPanelButton* control = self.Get()) control->Press();
    });
}

void UIPanelButton::Press() {
    GameObject* target = FindFromRoot(GetWorld(), target_);
    if (!target) {
        Log::Error("[UIPanelButton]: \"" + GetGameObject().GetPath() + "\" finds no object \"" + target_ + "\"");
        return;
    }
    // Without the sound service (screens tested on their own) the click is silent.
    if (AudioController::IsInitialized()) AudioController::PlaySound(AudioController::GetAudioClips().buttonSound);
    if (!show_) {
        target->SetActive(false);
        return;
    }
    // From the top down, so that each object wakes inside an active parent.
    std::vector<GameObject*> chain;
    // For a target A/B/C the chain holds C, B, A, and the reversed walk activates A first.
    for (GameObject* object = target; object; object = object->GetParent()) chain.push_back(object);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SetActive(true);
}

}  // namespace Lumora
