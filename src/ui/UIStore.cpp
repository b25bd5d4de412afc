/*
 * Grows the store's offers in, fits the scrolled column to them and sends currency icons to the
 * coin counter. Awake collects the column's children, and each show picks from that list the ones
 * active at that moment, so offers may be switched on or off between shows. The last offer's
 * tween, or the close button's when no offer is active, tells UIController that the page is open.
 * Hiding has no animation and reports closed at once.
 */
#include "ui/UIStore.h"

#include "core/audio/AudioController.h"
#include "core/haptics/Haptic.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/CurrencyUIPanelSimple.h"
#include "core/ui/FloatingCloud.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/VerticalLayoutGroup.h"

namespace Lumora {

void UIStore::Describe(FieldBuilder<UIStore>& fields) {
    fields.Field("safeAreaTransform", &UIStore::safeAreaTransform_)
        .Field("coinsUI", &UIStore::coinsUI_)
        .Field("layout", &UIStore::layout_)
        .Field("content", &UIStore::content_)
        .Field("closeButton", &UIStore::closeButton_);
}

void UIStore::Awake() {
    // The list is filled only here, so a child added to the column later gets neither a growth
    // tween nor room in the height worked out at show.
    offersTransforms_.clear();
    if (RectTransform* content = content_.Get()) {
        for (GameObject* child : content->GetGameObject().GetChildren()) offersTransforms_.emplace_back(child);
    }
    if (Button* close = closeButton_.Get()) {
        close->onClick.AddListener([page = Ref<UIStore>(this)] {
            if (UIStore* store = page.Get()) store->OnCloseButtonClicked();
        });
    }
}

void UIStore::Init() {
    // Keeps the safe area from being registered, and the coin panel from being initialised, a
    // second time.
    if (initialised_) return;
    initialised_ = true;
    NotchSaveArea::RegisterRectTransform(safeAreaTransform_.Get());
    if (CurrencyUIPanelSimple* coins = coinsUI_.Get()) coins->Init();
}

void UIStore::KillAppearTweens() {
    for (const TweenCase& tween : appearTweenCases_) TweenExtensions::KillActive(tween);
}

void UIStore::PlayShowAnimation() {
    // Must come before the list is refilled below: tweens dropped from it while running would be
    // out of reach of KillAppearTweens.
    KillAppearTweens();
    std::vector<GameObject*> active;
    for (const Ref<GameObject>& offer : offersTransforms_) {
        if (GameObject* object = offer.Get(); object && object->IsActiveSelf()) active.push_back(object);
    }
    appearTweenCases_.assign(active.size(), TweenCase{});

    const VerticalLayoutGroup* layout = layout_.Get();
    float height = DEFAULT_STORE_HEIGHT_OFFSET + (layout ? layout->PaddingTop() + layout->PaddingBottom() : 0.0f);
    const Ref<UIStore> page(this);
    for (size_t i = 0; i < active.size(); ++i) {
        Transform& transform = active[i]->GetTransform();
        transform.SetLocalScale(Vec3::Zero());
        TweenCase grow = Tween::DOScale(transform, 1.0f, kOfferGrowSeconds, static_cast<float>(i) * kOfferDelayStep)
                             .SetEasing(Ease::CircOut);
        // Offers start 0.05 s apart and each grows for 0.3 s, so the last one ends last: with
        // three, it starts at 0.10 s and ends at 0.40 s. That is why it carries the report.
        if (i + 1 == active.size()) {
            grow.OnComplete([page] {
                if (UIStore* store = page.Get()) UIController::OnPageOpened(*store);
            });
        }
        appearTweenCases_[i] = grow;
        // The column anchors its offers at its top, so an offer's height is its own, whatever its
        // scale (it starts at 0 here).
        if (const RectTransform* rect = active[i]->GetComponent<RectTransform>()) height += rect->GetSizeDelta().y;
    }

    if (Button* close = closeButton_.Get()) {
        Transform& transform = close->GetTransform();
        // KillAppearTweens does not cover this tween. Without the stop, showing the page again
        // within 0.5 s (0.2 s delay and 0.3 s growth) would leave two tweens scaling one button.
        TweenExtensions::KillActive(closeTween_);
        transform.SetLocalScale(Vec3::Zero());
        closeTween_ = Tween::DOScale(transform, 1.0f, kOfferGrowSeconds, kCloseDelay).SetEasing(Ease::BackOut);
        // With no offer to wait for, the page is open once its close control is.
        if (active.empty()) {
            closeTween_.OnComplete([page] {
                if (UIStore* store = page.Get()) UIController::OnPageOpened(*store);
            });
        }
    } else if (active.empty()) {
        // Neither an offer nor a close button is there to carry the report, so it is made
        // directly.
        UIController::OnPageOpened(*this);
    }

    if (RectTransform* content = content_.Get()) {
        const float spacing = layout ? layout->Spacing() : 0.0f;
        // Spacing counts once per offer. Two offers 200 high, paddings of 20 and 30 and a spacing
        // of 10 give 300 + 50 + 400 + 2 * 10 = 770.
        content->SetSizeDelta({0.0f, height + spacing * static_cast<float>(active.size())});
        // Clears the scroll offset of an earlier visit, so the column starts from its anchored
        // origin.
        content->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (VerticalLayoutGroup* column = layout_.Get()) column->Rebuild();
}

void UIStore::PlayHideAnimation() { UIController::OnPageClosed(*this); }

void UIStore::Hide() {
    KillAppearTweens();
    UIController::HidePage<UIStore>();
}

void UIStore::OnCloseButtonClicked() {
    Haptic::Play(Haptic::HAPTIC_LIGHT);
    AudioController::PlaySound(AudioController::GetAudioClips().buttonSound, 1.0f, 1.0f);
    UIController::HidePage<UIStore>();
}

void UIStore::SpawnCurrencyCloud(RectTransform* spawnRectTransform, CurrencyType currencyType, int amount,
                                 std::function<void()> completeCallback) {
    CurrencyUIPanelSimple* coins = coinsUI_.Get();
    // The currency type only names what flies; the target is the coin panel's rectangle for every
    // type.
    FloatingCloud::SpawnCurrency(CurrencyTypeName(currencyType), spawnRectTransform, coins ? coins->GetRectTransform() : nullptr,
                                 amount, "", {}, std::move(completeCallback));
}

void UIStore::OnDestroy() {
    KillAppearTweens();
    TweenExtensions::KillActive(closeTween_);
}

}  // namespace Lumora
