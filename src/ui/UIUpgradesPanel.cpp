/*
 * Turns the authored list of upgrade types into menu rows. Init first drops the rows it built
 * before, then checks that it has a parent, a template and an engine, and only then makes, names,
 * places and binds one row per type. The row list doubles as the slot counter, so a row is added
 * to it last.
 */
#include "ui/UIUpgradesPanel.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIUpgradeItem.h"

namespace Lumora {

void UIUpgradesPanel::Describe(FieldBuilder<UIUpgradesPanel>& fields) {
    fields.Field("upgrades", &UIUpgradesPanel::upgrades_)
        .Field("upgradeItemsParent", &UIUpgradesPanel::upgradeItemsParent_)
        .Field("upgradeItemTemplate", &UIUpgradesPanel::upgradeItemTemplate_)
        .Field("itemSpacing", &UIUpgradesPanel::itemSpacing_);
}

void UIUpgradesPanel::Init() {
    for (const Ref<UIUpgradeItem>& item : upgradeItems_) {
        // A row may already be gone, so each reference is resolved before its object is destroyed.
        if (UIUpgradeItem* row = item.Get()) GetWorld().Destroy(row->GetGameObject());
    }
    upgradeItems_.clear();

    const std::string where = "[Upgrades Panel]: \"" + GetGameObject().GetPath() + "\" ";
    RectTransform* parent = upgradeItemsParent_.Get();
    const Template* rowTemplate = upgradeItemTemplate_.Get();
    Engine* engine = Engine::Of(GetWorld());
    // The old rows are already cleared here, so a failed check leaves the panel empty rather than
    // stale.
    if (!parent || !rowTemplate || !engine) {
        Log::Error(where + "needs a rows' parent and a row template; no upgrades are shown");
        return;
    }
    for (UpgradeType type : upgrades_) {
        GameObject* rowObject = engine->GetTemplates().Instantiate(*rowTemplate, GetWorld(), &parent->GetGameObject());
        if (!rowObject) continue;
        // Named by its upgrade, so that each row has its own path.
        rowObject->SetName(rowObject->GetName() + " " + UpgradeTypeName(type));
        Transform& transform = rowObject->GetTransform();
        transform.SetLocalPosition(Vec3::Zero());
        transform.SetLocalRotation(Quat::Identity());
        transform.SetLocalScale(Vec3::One());
        if (RectTransform* rect = rowObject->GetComponent<RectTransform>()) {
            // Counts rows built, not types visited, so a failed instantiation leaves no gap: with
            // spacing 180 the third row sits at -360.
            const float offset = -itemSpacing_ * static_cast<float>(upgradeItems_.size());
            rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, offset});
        }
        UIUpgradeItem* row = rowObject->GetComponent<UIUpgradeItem>();
        // Every row comes from the same template, so the build stops instead of repeating the
        // error for each type.
        if (!row) {
            Log::Error(where + "row template \"" + upgradeItemTemplate_.GetName() + "\" has no UIUpgradeItem");
            GetWorld().Destroy(*rowObject);
            return;
        }
        row->Init(type);
        upgradeItems_.emplace_back(row);
    }
}

}  // namespace Lumora
