/*
 * Runs a floating message and a loading panel through one active instance per engine. The first
 * instance to start registers itself, prepares its panels and becomes the target of the static
 * calls, which look it up each time they run. A message is a chain of wait, fade and deactivation;
 * its wait and fade share animationTweenCase_, so killing that one handle stops the message at
 * either stage. The loading panel takes precedence: putting it up cuts off the message, and Show
 * does nothing until it is down.
 */
#include "ui/SystemMessage.h"

#include "core/ads/AdsManager.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UIController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIExtensions.h"

namespace Lumora {
namespace {

// The active message of one engine.
struct SystemMessageState {
    Ref<SystemMessage> active;
};

Ref<SystemMessage>& Active() { return Engine::CurrentService<SystemMessageState>().active; }

}  // namespace

SystemMessage* SystemMessage::FloatingMessage() { return Active().Get(); }

void SystemMessage::InstallAdHooks() {
    AdSystemMessages hooks;
    // The hooks hold no instance; each call finds the active one, so they may be installed before
    // any message has started.
    hooks.showMessage = [](const std::string& message, float duration) { ShowMessage(message, duration); };
    hooks.showLoadingPanel = [](const std::string& message) {
        ShowLoadingPanel();
        // Runs even when the panel was already up, so a new text replaces the old one.
        ChangeLoadingMessage(message);
    };
    hooks.hideLoadingPanel = [] { HideLoadingPanel(); };
    AdsManager::SetSystemMessages(hooks);
}

void SystemMessage::Describe(FieldBuilder<SystemMessage>& fields) {
    fields.Field("messagePanelRectTransform", &SystemMessage::messagePanelRectTransform_)
        .Field("messageText", &SystemMessage::messageText_)
        .Field("loadingPanelObject", &SystemMessage::loadingPanelObject_)
        .Field("loadingStatusText", &SystemMessage::loadingStatusText_)
        .Field("loadingIconRectTransform", &SystemMessage::loadingIconRectTransform_);
}

void SystemMessage::Start() {
    Ref<SystemMessage>& active = Active();
    // A later instance stops here: it gets no click handler or canvas group, and its panels stay
    // as authored.
    if (active) return;
    active = this;

    // Scaled like the pages, whichever way the page controller fits the screen.
    CanvasScaler* own = GetGameObject().GetComponentInParent<CanvasScaler>();
    const UIController* pages = UIController::Instance();
    const CanvasScaler* reference = pages ? pages->GetCanvasScaler() : nullptr;
    // Nothing needs copying when this object already sits under the pages' own scaler.
    if (own && reference && own != reference) {
        own->SetReferenceResolution(reference->GetReferenceResolution());
        own->SetMatchWidthOrHeight(reference->GetMatchWidthOrHeight());
    }

    if (RectTransform* panel = messagePanelRectTransform_.Get()) {
        GameObject& object = panel->GetGameObject();
        CanvasGroup* group = object.GetComponent<CanvasGroup>();
        // FadeOut needs a CanvasGroup, so one is added when the panel has none.
        messagePanelCanvasGroup_ = group ? group : &object.AddComponent<CanvasGroup>();
    }
    if (Text* text = messageText_.Get()) {
        Ref<SystemMessage> self(this);
        UIExtensions::AddEvent(*text, EventTriggerType::PointerClick, [self](const PointerEvent&) {
            SystemMessage* message = self.Get();
            if (!message) return;
            // A click may come during the wait or during a fade; either is stopped before the
            // short fade begins.
            TweenExtensions::KillActive(message->animationTweenCase_);
            message->FadeOut(kClickFadeSeconds);
        });
    }
    if (GameObject* loading = loadingPanelObject_.Get()) loading->SetActive(false);
    SetMessagePanelActive(false);
}

void SystemMessage::Update() {
    if (!isLoadingActive_) return;
    RectTransform* icon = loadingIconRectTransform_.Get();
    if (!icon) return;
    Transform& transform = icon->GetTransform();
    // Scaled by frame time: at 0.02 seconds a frame the icon turns by -1 degree.
    const float degrees = kSpinnerDegreesPerSecond * GetWorld().GetTime().DeltaTime();
    transform.SetLocalRotation(transform.GetLocalRotation() * Quat::FromEuler({0.0f, 0.0f, degrees}));
}

void SystemMessage::OnDestroy() {
    TweenExtensions::KillActive(animationTweenCase_);
    // An instance that was turned away in Start must not clear the registration of the active one.
    if (Ref<SystemMessage>& active = Active(); active.GetHandleId() == GetHandleId()) active.Reset();
}

void SystemMessage::ShowMessage(const std::string& message, float duration) {
    SystemMessage* instance = FloatingMessage();
    if (!instance) {
        // The text is logged so that it is not lost without an instance.
        Log::Info("[System Message]: " + message);
        Log::Error("[System Message]: ShowMessage() method has called, but module isn't initialized!");
        return;
    }
    instance->Show(message, duration);
}

void SystemMessage::Show(const std::string& message, float duration) {
    if (GameObject* loading = loadingPanelObject_.Get(); loading && loading->IsActiveSelf()) return;
    TweenExtensions::KillActive(animationTweenCase_);
    if (Text* text = messageText_.Get()) text->SetText(message);
    SetMessagePanelActive(true);
    // An interrupted fade may have left the panel partly transparent.
    if (CanvasGroup* group = messagePanelCanvasGroup_.Get()) group->SetAlpha(1.0f);
    Ref<SystemMessage> self(this);
    animationTweenCase_ = Tween::DelayedCall(
        duration,
        [self] {
            if (SystemMessage* instance = self.Get()) instance->FadeOut(kFadeOutSeconds);
        },
        true);
}

void SystemMessage::FadeOut(float seconds) {
    CanvasGroup* group = messagePanelCanvasGroup_.Get();
    // With no group there is nothing to fade, so the panel goes at once.
    if (!group) {
        SetMessagePanelActive(false);
        return;
    }
    Ref<SystemMessage> self(this);
    animationTweenCase_ = Tween::DOFade(*group, 0.0f, seconds, 0.0f, true).SetEasing(Ease::CircOut).OnComplete([self] {
        if (SystemMessage* instance = self.Get()) instance->SetMessagePanelActive(false);
    });
}

void SystemMessage::SetMessagePanelActive(bool active) {
    if (RectTransform* panel = messagePanelRectTransform_.Get()) panel->GetGameObject().SetActive(active);
}

void SystemMessage::ShowLoadingPanel() {
    SystemMessage* instance = FloatingMessage();
    if (!instance) return;
    GameObject* loading = instance->loadingPanelObject_.Get();
    if (loading && loading->IsActiveSelf()) return;
    // The pending wait would otherwise start a fade on a panel that is already hidden.
    TweenExtensions::KillActive(instance->animationTweenCase_);
    instance->SetMessagePanelActive(false);
    instance->isLoadingActive_ = true;
    if (loading) loading->SetActive(true);
}

void SystemMessage::ChangeLoadingMessage(const std::string& message) {
    SystemMessage* instance = FloatingMessage();
    if (!instance) return;
    if (Text* text = instance->loadingStatusText_.Get()) text->SetText(message);
}

void SystemMessage::HideLoadingPanel() {
    SystemMessage* instance = FloatingMessage();
    if (!instance) return;
    // Stops the spinner in Update; the flag is kept apart from the panel object, which may be
    // missing.
    instance->isLoadingActive_ = false;
    if (GameObject* loading = instance->loadingPanelObject_.Get()) loading->SetActive(false);
}

}  // namespace Lumora
