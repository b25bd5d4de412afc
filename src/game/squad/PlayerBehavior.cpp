#include "game/squad/PlayerBehavior.h"

#include "game/flow/LevelController.h"
#include "game/level/SkinsManager.h"
#include "game/squad/CharacterBehavior.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Lumora {
namespace {

std::string DefaultGunId() {
    SkinsManager* skins = LevelController::GetSkinsManager();
    return skins ? skins->GetDefaultGunId() : std::string();
}

}  // namespace

void PlayerBehavior::Init() {
    instance_ = Ref<PlayerBehavior>(this);
    gunId_ = DefaultGunId();
}

void PlayerBehavior::StartLevel(CharacterType characterType) {
    characterType_ = characterType;
    if (SkinsManager* skins = LevelController::GetSkinsManager()) AddCharacter(skins->GetDefaultCharacter(characterType));
}

void PlayerBehavior::Revive(CharacterType characterType) {
    if (SkinsManager* skins = LevelController::GetSkinsManager()) AddCharacter(skins->GetDefaultCharacter(characterType));
}

void PlayerBehavior::Clear() {
    if (!IsDestroyed()) GetTransform().SetPosition(Vec3());
    for (const Ref<CharacterBehavior>& character : characters_) {
        if (CharacterBehavior* c = character.Get()) c->Clear();
    }
    characters_.clear();
    gunId_ = DefaultGunId();
}

void PlayerBehavior::SetInitialPosition(float z) {
    Vec3 position = GetTransform().GetPosition();
    position.z = z;
    GetTransform().SetPosition(position);
}

void PlayerBehavior::UpdatePosition(const Vec3& position) { GetTransform().SetPosition(position); }

void PlayerBehavior::AddCharacter(CharacterBehavior* character) {
    if (!character) return;
    character->GetGameObject().SetParent(&GetGameObject(), false);
    character->GetTransform().SetLocalPosition(Vec3());
    characters_.emplace_back(character);
}

CharacterBehavior* PlayerBehavior::GetFirstCharacter() const {
    for (const Ref<CharacterBehavior>& character : characters_) {
        if (CharacterBehavior* c = character.Get()) return c;
    }
    return nullptr;
}

std::vector<CharacterBehavior*> PlayerBehavior::GetCharacters() const {
    std::vector<CharacterBehavior*> alive;
    for (const Ref<CharacterBehavior>& character : characters_) {
        if (CharacterBehavior* c = character.Get()) alive.push_back(c);
    }
    return alive;
}

}  // namespace Lumora
