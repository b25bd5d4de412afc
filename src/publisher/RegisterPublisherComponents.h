#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the publisher's components nameable in templates: ADSS, ShowAD (isEnableShow,
// clickAction), VideoBtn, JL2SpeedUp (obj), homeSrc, EmailManager (EmailNum, TestValue),
// PolicyManager, MoreGameManager, HWZhuXiao (TestValue). Also installs ADSS::Ins as the game's
// host ad bridge (IHostAdBridge::Ins), for the whole process.
void RegisterPublisherComponents(ComponentRegistry& registry);

}  // namespace Lumora
