/*
 * Moves the child doors to random positions on a repeating timer. Start hides the doors, keeps a
 * Ref to each label and books the first timer; each firing draws new positions and texts through
 * RandomNumFun and then books the next one. OnDestroy cancels the pending timer.
 */
#include "publisher/RandomNum.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Lumora {

void RandomNum::Start() {
    const auto& doors = GetGameObject().GetChildren();
    texts_.assign(doors.size(), Ref<Text>());
    for (size_t i = 0; i < doors.size(); ++i) {
        GameObject* door = doors[i];
        door->SetActive(false);
        GameObject* bonus = door->FindChild("Door/Bonus Text");
        // The emptiness check has to come before front(), which is undefined on an empty
        // container.
        Text* label = bonus && !bonus->GetChildren().empty() ? bonus->GetChildren().front()->GetComponent<Text>() : nullptr;
        if (!label) {
            Log::Error("[RandomNum]: door \"" + door->GetPath() + "\" has no label under \"Door/Bonus Text\"");
            // The slot keeps its null Ref, so texts_ stays in step with the children and
            // RandomNumFun skips this label.
            continue;
        }
        texts_[i] = Ref<Text>(label);
    }
    Schedule();
}

void RandomNum::Schedule() {
    // The callback holds a Ref instead of this, so a firing that finds the component gone does
    // nothing and books no further timer.
    const Ref<RandomNum> self(this);
    timer_ = GetWorld().GetScheduler().After(
        kIntervalSeconds,
        [self] {
            RandomNum* doors = self.Get();
            if (!doors) return;
            doors->RandomNumFun();
            doors->Schedule();
        },
        TimeMode::Scaled, GetHandleId());
}

void RandomNum::OnDestroy() { GetWorld().GetScheduler().Cancel(timer_); }

void RandomNum::RandomNumFun() {
    Random& random = GetWorld().GetRandom();
    for (GameObject* door : GetGameObject().GetChildren()) {
        const float x = random.Range(kLeastX, kMostX);
        if (RectTransform* rect = door->GetComponent<RectTransform>()) {
            rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
        } else {
            Vec3 position = door->GetTransform().GetLocalPosition();
            position.x = x;
            door->GetTransform().SetLocalPosition(position);
        }
        door->SetActive(true);
    }
    for (const Ref<Text>& ref : texts_) {
        // Both numbers are drawn even for a missing label, so the draws for later labels do not
        // shift. With n = 7, p = 39 gives "+7" and p = 40 gives "-7".
        const int p = random.Range(0, 100);
        const int n = random.Range(1, 10);
        if (Text* text = ref.Get()) text->SetText((p < kPlusPercent ? "+" : "-") + std::to_string(n));
    }
}

}  // namespace Lumora
