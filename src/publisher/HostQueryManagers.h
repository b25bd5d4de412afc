#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <string_view>

namespace Lumora {

template <class T>
class FieldBuilder;
class Text;

// A control that asks the host whether it is to be shown at all. Each time it becomes enabled it
// sends its query (object name, callback method, TestValue); the host answers later by calling
// the callback method on this object. The answer "-1" (exactly that text) hides the control;
// any other answer leaves it visible. Until an answer comes the control stays as authored.
class HostQueryBehavior : public Component {
public:
    template <class Builder>
    static void DescribeBase(Builder& fields) {
        fields.Field("TestValue", &HostQueryBehavior::testValue_);
    }

    const std::string& GetTestValue() const { return testValue_; }
    std::string_view QueryMethod() const { return queryMethod_; }
    std::string_view CallbackMethod() const { return callbackMethod_; }

    bool OnMessage(std::string_view method, const std::string& argument) override;

protected:
    HostQueryBehavior(std::string_view queryMethod, std::string_view callbackMethod)
        : Component(kNoTicks), queryMethod_(queryMethod), callbackMethod_(callbackMethod) {}

    void OnEnable() override;
    // After the query: what the control does with its own button.
    virtual void BindControl() = 0;
    // An answer other than "-1".
    virtual void OnShown(const std::string& /*value*/) {}

private:
    std::string_view queryMethod_;
    std::string_view callbackMethod_;
    std::string testValue_ = "-1";
};

// A query control whose button runs a host feature; bound once, the first time it is enabled.
class HostFeatureButton : public HostQueryBehavior {
public:
    bool IsFirstEnable() const { return firstEnable_; }
    // What the button asks the host for.
    virtual void RunFeature() = 0;

protected:
    using HostQueryBehavior::HostQueryBehavior;
    void BindControl() override;

private:
    bool firstEnable_ = false;
};

// The support e-mail line: "SetEmail" / setEmail. Shows the caption (the string table's
// "settings.support_mail", "客服邮箱：" in Chinese) + the host's value + the support mail domain
// (publisher setting); the text is not clickable.
class EmailManager : public HostQueryBehavior {
public:
    EmailManager() : HostQueryBehavior("SetEmail", "setEmail") {}
    static void Describe(FieldBuilder<EmailManager>& fields);

    Text* GetEmailNum() const { return emailNum_.Get(); }

protected:
    void BindControl() override;
    void OnShown(const std::string& value) override;

private:
    Ref<Text> emailNum_;
};

// The privacy-policy button: "SetPolicy" / setPolicy; its click asks the host for "Policy".
class PolicyManager : public HostFeatureButton {
public:
    PolicyManager() : HostFeatureButton("SetPolicy", "setPolicy") {}
    static void Describe(FieldBuilder<PolicyManager>& fields);
    void Policy();
    void RunFeature() override { Policy(); }
};

// The more-games button: "SetMoreGame" / setMoreGame; its click asks the host for "MoreGame".
class MoreGameManager : public HostFeatureButton {
public:
    MoreGameManager() : HostFeatureButton("SetMoreGame", "setMoreGame") {}
    static void Describe(FieldBuilder<MoreGameManager>& fields);
    void MoreGame();
    void RunFeature() override { MoreGame(); }
};

// The account-deletion button: "SetZhuXiao" / setZhuXiao; its click asks the bridge for
// CleanPackageData.
class HWZhuXiao : public HostFeatureButton {
public:
    HWZhuXiao() : HostFeatureButton("SetZhuXiao", "setZhuXiao") {}
    static void Describe(FieldBuilder<HWZhuXiao>& fields);
    void RunFeature() override;
};

}  // namespace Lumora
