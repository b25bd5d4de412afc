/*
 * Forwards the component's per-frame update to the ads manager's static step.
 */
#include "core/ads/AdEventExecutor.h"

#include "core/ads/AdsManager.h"

namespace Lumora {

void AdEventExecutor::Update() { AdsManager::Update(); }

}  // namespace Lumora
