#pragma once

#include "core/types/SimpleCallback.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/UpgradeSavableObject.h"
#include "game/economy/UpgradeType.h"

#include <cstdint>
#include <string>

namespace Lumora {

// What every stage of an upgrade has: the price of reaching it, in which currency, and the
// picture the upgrades panel shows for it.
struct BaseUpgradeStage {
    int32_t price = 0;
    CurrencyType currencyType = CurrencyType::Money;
    std::string previewSprite;  // a sprite name, "" for none

    int32_t Price() const { return price; }
    CurrencyType GetCurrencyType() const { return currencyType; }
    const std::string& PreviewSprite() const { return previewSprite; }
};

// An upgrade as the upgrades panel and the squad see it, whatever its stages hold.
class IUpgrade {
public:
    virtual ~IUpgrade() = default;

    virtual UpgradeType GetUpgradeType() const = 0;
    virtual const std::string& Title() const = 0;
    // The stages as authored, in order: StageCount() is how many the file lists, and a saved
    // level is an index among them. StageAt is null outside 0..StageCount()-1 and for a stage
    // that was dropped because it was at fault.
    virtual int StageCount() const = 0;
    virtual const BaseUpgradeStage* StageAt(int index) const = 0;
    virtual void Initialise() = 0;
    // Moves one stage up, unless at the last one. It does not charge: the buyer pays first.
    virtual void UpgradeStage() = 0;
};

// An authored upgrade: its type, its title and (attached by the upgrades controller) its save
// record, whose upgradeLevel is the index of the current stage. Until a record is attached the
// level lives in memory only.
//
// The saved level belongs to the player, so content at fault never rewrites it: a stage dropped
// for an error is skipped (the current stage is the nearest present one at or below the level,
// buying goes to the next present one above it), and a stand-in (the built-in upgrade played
// while the authored one cannot be read) keeps whatever level is stored. Only a level beyond the
// stages really authored is corrected to the last one.
class BaseUpgrade : public IUpgrade {
public:
    UpgradeType GetUpgradeType() const override { return upgradeType_; }
    const std::string& Title() const override { return title_; }

    virtual void SetSave(UpgradeSavableObject* save) { save_ = save; }
    const UpgradeSavableObject* GetSave() const { return save_; }

    int32_t UpgradeLevel() const { return Record().upgradeLevel; }
    void SetUpgradeLevel(int32_t level) { Record().upgradeLevel = level; }
    int UpgradesCount() const { return StageCount(); }
    // Nothing left to buy: no present stage above the current level.
    bool IsMaxedOut() const { return NextStageIndex() < 0; }
    bool IsValidStage(int64_t index) const { return index >= 0 && index < UpgradesCount(); }

    // A built-in upgrade standing in for an authored one that could not be read: it keeps the
    // stored level untouched, so the player's stages come back once the file is mended.
    bool IsStandIn() const { return standIn_; }
    void SetStandIn(bool standIn) { standIn_ = standIn; }

    // The stage the level reads as it stands (no correction): the nearest present stage at or
    // below UpgradeLevel, else the first present one; null without any.
    const BaseUpgradeStage* CurrentStage() const;
    // The first present stage above the current level; null at the last stage.
    const BaseUpgradeStage* NextStage() const;
    // The index of NextStage; -1 when there is none.
    int NextStageIndex() const;
    // The price of stage `level`; -1 when there is no such stage.
    int32_t GetUpgradeCost(int level) const;
    // The preview sprite of stage `level`; "" when there is no such stage.
    std::string GetPreviewImage(int level) const;

    // Raised after the level changed (a bought stage, a developer operation).
    SimpleCallback OnUpgraded;
    void InvokeOnUpgraded() { OnUpgraded.Invoke(); }

    // Developer operations (the inspector buttons). Without a save record attached the game is
    // not running: each only logs "Debug buttons are functional only during runtime.".
    void DevResetUpgrade();
    void DevPrevStage();
    void DevNextStage();
    void DevMaxUpgrade();
    // The saved level in decimal, or "(runtime only)" without a save record.
    std::string DebugLevel() const;

    void SetUpgradeType(UpgradeType type) { upgradeType_ = type; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    template <class B>
    static void DescribeBase(B& fields) {
        fields.Field("upgradeType", &BaseUpgrade::upgradeType_).Field("title", &BaseUpgrade::title_);
    }

protected:
    UpgradeSavableObject& Record() { return save_ ? *save_ : unsaved_; }
    const UpgradeSavableObject& Record() const { return save_ ? *save_ : unsaved_; }
    // The index CurrentStage reads for `level`; -1 without any present stage.
    int PresentStageAtOrBelow(int64_t level) const;

private:
    bool CheckRuntime() const;

    UpgradeType upgradeType_ = UpgradeType::None;
    std::string title_;
    bool standIn_ = false;
    UpgradeSavableObject* save_ = nullptr;  // owned by SaveController
    UpgradeSavableObject unsaved_;
};

}  // namespace Lumora
