#pragma once

#include "game/level/LevelEnums.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Lumora {

class CharacterBehavior;

// The player's squad.
//
// Minimal for now: the calls the level controller and the movement manager make, with just
// enough behind them to start, revive and clear a level (the characters are kept in a list and
// destroyed on Clear). Formation slots, stats, shooting and death handling come with the squad
// work.
class PlayerBehavior : public Component {
public:
    // The squad registered by Init; null before, or once it is destroyed.
    static PlayerBehavior* Instance() { return instance_.Get(); }

    // Registers the instance and takes the default gun id from the skins manager.
    void Init();
    // Adds the default character of `characterType`.
    void StartLevel(CharacterType characterType);
    void Revive(CharacterType characterType);
    // Destroys the characters, back to the default gun, node to the origin.
    void Clear();
    // Sets the squad node's Z, keeping X and Y.
    void SetInitialPosition(float z);
    // Takes ownership of a character made by the skins manager; null is ignored.
    void AddCharacter(CharacterBehavior* character);
    CharacterBehavior* GetFirstCharacter() const;
    // Characters that still exist, in joining order.
    std::vector<CharacterBehavior*> GetCharacters() const;

    // The movement mode's position each frame of play (x: side shift within the road, z: along
    // the road). Minimal for now: the squad node goes there.
    void UpdatePosition(const Vec3& position);
    void SetIsMovingForward(bool isMovingForward) { isMovingForward_ = isMovingForward; }
    bool IsMovingForward() const { return isMovingForward_; }
    void SetShouldMoveSideways(bool shouldMoveSideways) { shouldMoveSideways_ = shouldMoveSideways; }
    bool ShouldMoveSideways() const { return shouldMoveSideways_; }
    CharacterType GetCharacterType() const { return characterType_; }
    const std::string& GetGunId() const { return gunId_; }

private:
    static inline Ref<PlayerBehavior> instance_;

    std::vector<Ref<CharacterBehavior>> characters_;
    CharacterType characterType_ = CharacterType::Humanoid;
    std::string gunId_;
    bool isMovingForward_ = false;
    bool shouldMoveSideways_ = false;
};

}  // namespace Lumora
