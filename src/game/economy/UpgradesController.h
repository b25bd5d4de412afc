#pragma once

#include "game/economy/BaseUpgrade.h"
#include "game/economy/FloatUpgrade.h"
#include "game/economy/UpgradeType.h"
#include "platform/scene/Component.h"

#include <memory>
#include <span>
#include <string>

namespace Lumora {

struct UpgradesDatabase;

// The upgrades of the game, on the game controller's object in the Game scene. Initialise
// (called by the game controller at creation, before the squad reads its stats) fills the
// engine's registry: every upgrade gets its save record "upgrades:<type name>", and the first
// upgrade of each type is initialised and reachable by type. The static calls read the current
// engine's registry.
//
// The database is the one given with SetDatabase, otherwise content/economy/Upgrades.json,
// read once per engine (a scene loaded again keeps the same upgrade objects, so pointers handed
// out stay valid while the engine lives).
//
// Reading a stat: UpgradesController::GetUpgrade<FloatUpgrade>(UpgradeType::Damage)
// ->GetCurrentValue(), or the shortcut GetUpgradeValue(UpgradeType::Damage).
class UpgradesController : public Component {
public:
    static constexpr const char* SAVE_IDENTIFIER = "upgrades:{0}";

    UpgradesController();

    // Called once by the game controller at creation.
    void Initialise();
    bool IsInitialised() const { return initialised_; }
    // The database the next Initialise uses instead of the content's (tests, tools).
    void SetDatabase(std::shared_ptr<UpgradesDatabase> database) { database_ = std::move(database); }

    // "upgrades:Damage" and so on.
    static std::string SaveName(UpgradeType type);

    // The upgrade registered for `type`; null, with the error "[Perks]: Upgrade with type
    // {type} isn't registered!", when there is none.
    static BaseUpgrade* GetUpgradeByType(UpgradeType type);
    // The same as a T; an upgrade of another class under the type is a programming error
    // (logged, null).
    template <class T>
    static T* GetUpgrade(UpgradeType type) {
        BaseUpgrade* upgrade = GetUpgradeByType(type);
        if (!upgrade) return nullptr;
        T* typed = dynamic_cast<T*>(upgrade);
        if (!typed) ReportWrongClass(type);
        return typed;
    }
    // The value of the current stage of the FloatUpgrade of `type`; 0 (with the error above)
    // when there is none.
    static float GetUpgradeValue(UpgradeType type);

    // Buys the next stage as the upgrades panel does: the next stage's price in the current
    // stage's currency is taken if the balance has it, then the upgrade moves one stage up.
    // False, with nothing charged, at the last stage or without the money.
    static bool BuyNextStage(BaseUpgrade& upgrade);

    // Every upgrade of the database, second ones of a type included.
    static std::span<BaseUpgrade* const> ActiveUpgrades();
    static bool IsRegistryFilled();

private:
    static void ReportWrongClass(UpgradeType type);

    std::shared_ptr<UpgradesDatabase> database_;
    bool initialised_ = false;
};

}  // namespace Lumora
