#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the publisher's components nameable in templates: ADSS, ShowAD (isEnableShow,
// clickAction), VideoBtn, JL2SpeedUp (obj), homeSrc, EmailManager (EmailNum, TestValue),
// PolicyManager, MoreGameManager, HWZhuXiao (TestValue). Also installs ADSS::Ins as the game's
// host ad bridge (IHostAdBridge::Ins) of the current engine: call it on that engine's registry.
void RegisterPublisherComponents(ComponentRegistry& registry);

}  // namespace Lumora
