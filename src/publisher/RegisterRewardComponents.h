#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the publisher's reward screens nameable in templates, each with its authored fields:
//   ZhuanPan: curve (keyframes), _btn手动关闭按钮 (Button)
//   WheelNumberLayout: wheelCenter, radius, numberCount, numberTemplate
//   BaoXiang: group            RandomNum, 签到抽奖, SpinningFace, UIBalanceBinder: no fields
//   AdMore: defaultTiLi, 体力Txt, 金币Txt, 签到金币文本组, curve, homeScene
//   UIPanelButton: target, show
void RegisterRewardComponents(ComponentRegistry& registry);

}  // namespace Lumora
