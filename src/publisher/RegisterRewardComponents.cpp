/*
 * Registers the reward screens' component classes under the names templates use, together with the
 * Keyframe struct for their curve fields. Keyframe is looked up first because it is shared with
 * other registrations; the components are registered without such a check.
 */
#include "publisher/RegisterRewardComponents.h"

#include "core/tween/AnimationCurve.h"
#include "platform/content/ComponentRegistry.h"
#include "publisher/AdMore.h"
#include "publisher/BaoXiang.h"
#include "publisher/QianDaoChouJiang.h"
#include "publisher/RandomNum.h"
#include "publisher/SpinningFace.h"
#include "publisher/UIBalanceBinder.h"
#include "publisher/UIPanelButton.h"
#include "publisher/WheelNumberLayout.h"
#include "publisher/ZhuanPan.h"

namespace Lumora {

void RegisterRewardComponents(ComponentRegistry& registry) {
    // The curves' keys; other folders may have registered them already.
    if (!registry.FindStruct(typeid(Keyframe))) registry.RegisterStruct<Keyframe>("Keyframe");
    registry.Register<ZhuanPan>("ZhuanPan");
    registry.Register<WheelNumberLayout>("WheelNumberLayout");
    registry.Register<BaoXiang>("BaoXiang");
    registry.Register<RandomNum>("RandomNum");
    // This name is not ASCII, so its bytes depend on the encoding the compiler uses for string
    // literals, and they must match the template's text.
    registry.Register<签到抽奖>("签到抽奖");
    registry.Register<AdMore>("AdMore");
    registry.Register<SpinningFace>("SpinningFace");
    registry.Register<UIPanelButton>("UIPanelButton");
    registry.Register<UIBalanceBinder>("UIBalanceBinder");
}

}  // namespace Lumora
