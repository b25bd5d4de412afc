/*
 * Runs a row of chests that open free up to a limit and by reward video after it. Start draws the
 * limit and binds the buttons; each chest click goes to BaoXiangClick, which either calls OpenAnim
 * at once or leaves that call to the video's reward callback. ClickCount_ and r_ together decide
 * which way a click goes, and GrantFreeChests resets both. Whether a chest is open is kept nowhere
 * but in its Animator's enabled flag.
 */
#include "publisher/BaoXiang.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "publisher/ADSS.h"
#include "publisher/PublisherCoins.h"
#include "publisher/RewardOnce.h"

#include <string>

namespace Lumora {

namespace {

constexpr int kLeastCoins = 1;
constexpr int kMostCoins = 7;

// Looks only under the chest's first child. The result is null when that child is absent or has
// too few children of its own.
GameObject* ChestPart(const GameObject& chest, size_t index) {
    const auto& holders = chest.GetChildren();
    if (holders.empty()) return nullptr;
    const auto& parts = holders.front()->GetChildren();
    return index < parts.size() ? parts[index] : nullptr;
}

GameObject* VideoMarker(const GameObject& chest) { return ChestPart(chest, 1); }

}  // namespace

void BaoXiang::Describe(FieldBuilder<BaoXiang>& fields) { fields.Field("group", &BaoXiang::group_); }

// A chest without an Animator counts as closed.
bool BaoXiang::IsOpen(const GameObject& chest) {
    const Animator* animator = chest.GetComponent<Animator>();
    return animator && animator->IsEnabled();
}

void BaoXiang::Start() {
    // The upper bound is exclusive, so this draws 1, 2 or 3.
    r_ = GetWorld().GetRandom().Range(1, 4);
    Log::Info(std::to_string(r_));
    GameObject* group = group_.Get();
    if (!group) {
        Log::Error("[BaoXiang]: \"" + GetGameObject().GetPath() + "\" has no chest group");
        return;
    }
    const Ref<BaoXiang> self(this);
    for (GameObject* chest : group->GetChildren()) {
        Button* button = chest->GetComponent<Button>();
        Animator* animator = chest->GetComponent<Animator>();
        // A chest lacking a part is logged and left unbound, while the others still work.
        if (!button || !animator || !ChestPart(*chest, 0) || !VideoMarker(*chest)) {
            Log::Error("[BaoXiang]: chest \"" + chest->GetPath() +
                       "\" needs a Button, an Animator and a first child holding its amount label and video marker");
            continue;
        }
        // Layouts cannot author a disabled component: every chest starts closed here.
        animator->SetEnabled(false);
        // The listener holds Refs and checks both when clicked, so it does nothing once the
        // component or the chest is gone.
        const Ref<GameObject> target(chest);
        button->onClick.AddListener([self, target] {
            BaoXiang* chests = self.Get();
            GameObject* my = target.Get();
            if (chests && my) chests->BaoXiangClick(my->GetTransform());
        });
    }
    GameObject* video = GetGameObject().FindChild("Video");
    Button* videoButton = video ? video->GetComponent<Button>() : nullptr;
    if (!videoButton) {
        Log::Error("[BaoXiang]: \"" + GetGameObject().GetPath() + "\" has no \"Video\" button");
        return;
    }
    videoButton->onClick.AddListener([self] {
        if (BaoXiang* chests = self.Get()) chests->RequestFreeChests();
    });
}

void BaoXiang::RequestFreeChests() {
    ADSS& bridge = ADSS::Ins(GetWorld());
    const Ref<BaoXiang> self(this);
    bridge.rewardCallback = OncePerVideo([self] {
        if (BaoXiang* chests = self.Get()) chests->GrantFreeChests();
    });
    bridge.ShowAD_JL();
}

// The grant replaces what was left and does not add to it: with two free clicks remaining, the
// player has three afterwards, not five.
void BaoXiang::GrantFreeChests() {
    ClickCount_ = 0;
    r_ = kGrantedFreeChests;
    SetClosedMarkers(false);
}

// The click is counted before the comparison. With r_ at 2, clicks 1 and 2 open their chests, the
// second also shows the markers on the closed ones, and click 3 asks for a video, as does each
// later click until a grant.
void BaoXiang::BaoXiangClick(Transform& my) {
    ++ClickCount_;
    if (ClickCount_ > r_) {
        ADSS& bridge = ADSS::Ins(GetWorld());
        const Ref<BaoXiang> self(this);
        const Ref<GameObject> target(&my.GetGameObject());
        // The reward opens the chest through OpenAnim directly, so it is not counted as another
        // click.
        bridge.rewardCallback = OncePerVideo([self, target] {
            Log::Info("激励打开");
            BaoXiang* chests = self.Get();
            GameObject* chest = target.Get();
            if (chests && chest) chests->OpenAnim(chest->GetTransform());
        });
        bridge.ShowAD_JL();
        return;
    }
    Log::Info("打开");
    OpenAnim(my);
    if (ClickCount_ == r_) SetClosedMarkers(true);
}

void BaoXiang::OpenAnim(Transform& my) {
    GameObject& chest = my.GetGameObject();
    Animator* animator = chest.GetComponent<Animator>();
    // Opened once: a second report of the same video, or a video for a chest the free grant
    // opened meanwhile, pays nothing more.
    if (!animator || animator->IsEnabled()) return;
    if (Button* button = chest.GetComponent<Button>()) button->SetInteractable(false);
    // This both starts the opening and marks the chest open for IsOpen, so SetClosedMarkers passes
    // over it from here on.
    animator->SetEnabled(true);
    // The one drawn amount goes to both the label and the stored coins. The + 1 makes kMostCoins
    // itself possible, as the upper bound is exclusive.
    const int amount = GetWorld().GetRandom().Range(kLeastCoins, kMostCoins + 1);
    if (GameObject* label = ChestPart(chest, 0)) {
        if (Text* text = label->GetComponent<Text>()) text->SetText("+" + std::to_string(amount));
    }
    if (PublisherCoins* coins = PublisherCoins::Of(GetWorld())) coins->Add(amount);
    if (GameObject* marker = VideoMarker(chest)) marker->SetActive(false);
}

void BaoXiang::SetClosedMarkers(bool active) {
    GameObject* group = group_.Get();
    if (!group) return;
    for (GameObject* chest : group->GetChildren()) {
        if (IsOpen(*chest)) continue;
        if (GameObject* marker = VideoMarker(*chest)) marker->SetActive(active);
    }
}

}  // namespace Lumora
