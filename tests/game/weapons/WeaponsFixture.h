#pragma once

#include "../squad/SquadFixture.h"

#include "core/pool/PoolGeneric.h"
#include "game/records/ContentData.h"
#include "game/records/LevelsDatabase.h"
#include "game/records/LevelsDatabaseLoader.h"
#include "game/squad/BulletBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/ITargetable.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A shootable stand-in that records every hit.
class FakeTarget : public Component, public ITargetable {
public:
    struct Hit {
        float damage;
        Vec3 point;
        float gunModifier;
    };
    FakeTarget() : Component(kNoTicks) {}
    void GetHit(float damage, const Vec3& hitPoint, float gunModifier) override {
        hits.push_back({damage, hitPoint, gunModifier});
    }
    std::vector<Hit> hits;
};

// The squad fixture (real Game scene, play running, empty road) plus guns with records of the
// test's own, bodies to shoot at, and a look at the bullets in flight.
class WeaponsFixture : public SquadFixture {
protected:
    // Adds gun records (JSON objects of the catalogue's "gunsData") to the shipped catalogue, for
    // guns made with MakeGun. Call once, after StartSquad.
    void AddGunRecords(const std::vector<std::string>& records) {
        std::ifstream in("content/levels/LevelsDatabase.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json catalogue = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_FALSE(catalogue.is_discarded());
        for (const std::string& record : records) catalogue["gunsData"].push_back(nlohmann::json::parse(record));
        auto source = [](const std::string& name, std::string& error) -> std::optional<std::string> {
            std::ifstream file("content/levels/" + name + ".json");
            if (!file) {
                error = "cannot read the file";
                return std::nullopt;
            }
            std::stringstream level;
            level << file.rdbuf();
            return level.str();
        };
        LevelsDatabaseLoad load =
            LevelsDatabaseLoader::LoadText("test/LevelsDatabase.json", catalogue.dump(), "test", source, engine->GetTemplates());
        ASSERT_TRUE(load.Ok()) << (load.errors.empty() ? "" : load.errors.front().ToString());
        database_ = std::move(load.database);
    }

    // A pooled gun of the shipped `templateGunId` (its template and bullets) carrying the record
    // `recordId` (shipped or added), standing free at `position` facing +Z.
    GunBehavior& MakeGun(const std::string& templateGunId, const std::string& recordId, const Vec3& position) {
        GunBehavior* gun = Skins().GetGun(templateGunId);
        EXPECT_NE(gun, nullptr);
        const GunData* data = database_ ? database_->GetGunData(recordId) : nullptr;
        if (!data) data = LevelController::GetDatabase()->GetGunData(recordId);
        EXPECT_NE(data, nullptr) << recordId;
        gun->SetData(data);
        gun->GetGameObject().SetParent(nullptr);
        gun->GetTransform().SetPosition(position);
        gun->GetTransform().SetRotation(Quat::Identity());
        return *gun;
    }

    // Active bullets fired by `gun`, in pool order.
    std::vector<BulletBehavior*> Bullets(const GunBehavior& gun) {
        std::vector<BulletBehavior*> out;
        for (GameObject* root : GetWorld().GetRoots()) {
            if (!root->IsActiveSelf()) continue;
            BulletBehavior* bullet = root->GetComponent<BulletBehavior>();
            if (bullet && bullet->GetGun() == &gun) out.push_back(bullet);
        }
        return out;
    }

    // A box trigger volume at `position` on `layer`.
    GameObject& MakeBody(const std::string& name, const Vec3& position, int layer = 0, const Vec3& size = Vec3(2, 2, 0.3f)) {
        GameObject& body = GetWorld().CreateObject(name);
        body.SetLayer(layer);
        body.GetTransform().SetPosition(position);
        body.AddComponent<BoxCollider>().size = size;
        return body;
    }

    std::unique_ptr<LevelsDatabase> database_;
};

}  // namespace Lumora::Testing
