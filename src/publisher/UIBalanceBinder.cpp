/*
 * Collects the currency counters of its object's subtree into a list, then initialises them one
 * after another.
 */
#include "publisher/UIBalanceBinder.h"

#include "core/ui/CurrencyUIPanelSimple.h"
#include "platform/scene/GameObject.h"

#include <vector>

namespace Lumora {

void UIBalanceBinder::Start() {
    std::vector<CurrencyUIPanelSimple*> counters;
    GetGameObject().GetComponentsInChildren<CurrencyUIPanelSimple>(counters, true);
    for (CurrencyUIPanelSimple* counter : counters) counter->Init();
}

}  // namespace Lumora
