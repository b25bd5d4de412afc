/*
 * Binds the names that templates use to the publisher's component classes, in one call that also
 * runs the start-up and reward registrations and installs the ad bridge locator.
 */
#include "publisher/RegisterPublisherComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "publisher/ADSS.h"
#include "publisher/HomeSrc.h"
#include "publisher/HostQueryManagers.h"
#include "publisher/JL2SpeedUp.h"
#include "publisher/RegisterStartupComponents.h"
#include "publisher/RegisterRewardComponents.h"
#include "publisher/ShowAD.h"
#include "publisher/VideoBtn.h"

namespace Lumora {

void RegisterPublisherComponents(ComponentRegistry& registry) {
    registry.Register<ADSS>("ADSS");
    registry.Register<ShowAD>("ShowAD");
    registry.Register<VideoBtn>("VideoBtn");
    registry.Register<JL2SpeedUp>("JL2SpeedUp");
    // The template name starts with a lower-case letter, unlike the class.
    registry.Register<HomeSrc>("homeSrc");
    registry.Register<EmailManager>("EmailManager");
    registry.Register<PolicyManager>("PolicyManager");
    registry.Register<MoreGameManager>("MoreGameManager");
    registry.Register<HWZhuXiao>("HWZhuXiao");
    RegisterStartupComponents(registry);
    RegisterRewardComponents(registry);
    // The lambda captures nothing and passes on the world it is given, so the bridge is looked up
    // per call and not fixed at registration.
    IHostAdBridge::InstallLocator([](World& world) -> IHostAdBridge& { return ADSS::Ins(world); });
}

}  // namespace Lumora
