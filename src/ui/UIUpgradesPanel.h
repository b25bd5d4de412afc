#pragma once

#include "game/economy/UpgradeType.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Lumora {

class RectTransform;
class UIUpgradeItem;
template <class T>
class FieldBuilder;

// The upgrade rows of the main menu: one row per listed upgrade type, in the listed order, each
// an instance of the row template (a UI object carrying a UIUpgradeItem) under the rows'
// parent, stacked downwards itemSpacing canvas units apart (a row keeps its own anchors). The
// main menu calls Init when its scene starts.
class UIUpgradesPanel : public Component {
public:
    // Authored: upgrades (list of UpgradeType), upgradeItemsParent (RectTransform),
    // upgradeItemTemplate (template name), itemSpacing (canvas units from one row to the next).
    static void Describe(FieldBuilder<UIUpgradesPanel>& fields);

    // Builds and binds the rows anew (rows of an earlier Init are destroyed first).
    void Init();

    const std::vector<Ref<UIUpgradeItem>>& GetUpgradeItems() const { return upgradeItems_; }

private:
    std::vector<UpgradeType> upgrades_;
    Ref<RectTransform> upgradeItemsParent_;
    TemplateRef upgradeItemTemplate_;
    float itemSpacing_ = 180.0f;
    std::vector<Ref<UIUpgradeItem>> upgradeItems_;
};

}  // namespace Lumora
