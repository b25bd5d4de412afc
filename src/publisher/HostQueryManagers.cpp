/*
 * Lets the host decide which controls appear. Enabling a control sends its query and then calls
 * BindControl; the answer arrives later through OnMessage, which hides the object or hands the
 * value to OnShown. Feature buttons send their own request when clicked, while the e-mail line
 * only shows text.
 */
#include "publisher/HostQueryManagers.h"

#include "core/strings/StringTable.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "publisher/ADSS.h"
#include "publisher/HostSettings.h"

namespace Lumora {

bool HostQueryBehavior::OnMessage(std::string_view method, const std::string& argument) {
    // Returning false marks the message as not handled here; an answer that hides the control
    // still counts as handled.
    if (method != callbackMethod_) return false;
    // Compared as text: "-1.0" or " -1" is an answer like any other.
    if (argument == "-1") {
        Log::Info("隐藏" + GetGameObject().GetName());
        GetGameObject().SetActive(false);
    } else {
        OnShown(argument);
    }
    return true;
}

void HostQueryBehavior::OnEnable() {
    // Runs on each enable, so a control hidden by "-1" asks again once something reactivates it.
    ADSS::SendToHost(GetWorld(), queryMethod_, GetGameObject().GetName(), callbackMethod_, testValue_);
    BindControl();
}

void HostFeatureButton::BindControl() {
    // Listeners add up: without this flag, a control enabled twice would run its feature twice per
    // click.
    if (firstEnable_) return;
    firstEnable_ = true;
    Button* button = GetGameObject().GetComponent<Button>();
    if (!button) return;
    Ref<HostFeatureButton> self(this);
    button->onClick.AddListener([self] {
        if (HostFeatureButton* control = self.Get()) control->RunFeature();
    });
}

void EmailManager::Describe(FieldBuilder<EmailManager>& fields) {
    fields.Field("EmailNum", &EmailManager::emailNum_);
    DescribeBase(fields);
}

void EmailManager::BindControl() {
    if (Button* button = GetGameObject().GetComponent<Button>()) button->SetEnabled(false);
}

void EmailManager::OnShown(const std::string& value) {
    Text* text = emailNum_.Get();
    if (!text) return;
    text->SetText(Strings::Get("settings.support_mail") + value + HostSettings::ForWorld(GetWorld()).supportMailDomain);
}

void PolicyManager::Describe(FieldBuilder<PolicyManager>& fields) { DescribeBase(fields); }
void PolicyManager::Policy() { ADSS::SendToHost(GetWorld(), "Policy"); }

void MoreGameManager::Describe(FieldBuilder<MoreGameManager>& fields) { DescribeBase(fields); }
void MoreGameManager::MoreGame() { ADSS::SendToHost(GetWorld(), "MoreGame"); }

void HWZhuXiao::Describe(FieldBuilder<HWZhuXiao>& fields) { DescribeBase(fields); }
void HWZhuXiao::RunFeature() { ADSS::Ins(GetWorld()).CleanPackageData(); }

}  // namespace Lumora
