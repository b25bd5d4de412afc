/*
 * Fires real guns in the running squad world and checks what becomes of their bullets: fan, range,
 * drift, contacts and return to the pool. A test takes a gun from MakeGun, sets its range, calls
 * Shoot and reads the result through Bullets, which lists active root objects fired by that gun,
 * so a spent bullet drops out of the list by itself. Nothing moves until Frames or Seconds is
 * called, so a check straight after Shoot sees bullets still at the muzzle. The remaining tests
 * cover the detector starting a character's fire, a character swapping guns, and guns sharing a
 * bullet pool.
 */
#include "WeaponsFixture.h"

#include "core/particles/ParticlesController.h"
#include "core/pool/PoolManager.h"
#include "game/records/PhysicsLayer.h"
#include "game/squad/HealthBehavior.h"
#include "game/squad/TargetDetector.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Lumora {
namespace {

using Testing::FakeTarget;
using Testing::WeaponsFixture;

// Angle of the bullet's heading from the road's axis (+Z for the squad), in degrees about Y.
float HeadingDegrees(const BulletBehavior& bullet, float axis) {
    // Multiplying by the axis turns an enemy's heading round, so straight ahead reads 0 for both
    // sides: a forward of (0, 0, -1) with axis -1 gives atan2(0, 1), where the raw vector would
    // give 180 degrees.
    const Vec3 f = bullet.GetTransform().Forward();
    return std::atan2(f.x * axis, f.z * axis) * 180.0f / std::numbers::pi_v<float>;
}

class GunAndBulletTest : public WeaponsFixture {
protected:
    void SetUp() override {
        StartSquad();
        // The two records differ only in spread, 20 against 0, so a different fan can only come
        // from it. Both go in with one call because AddGunRecords rereads the shipped catalogue
        // and replaces database_, so a second call would drop the records of the first.
        AddGunRecords({
            R"({ "id": "volley", "templateObject": "Gun Pistol", "bulletsCount": 3, "spread": 20, "bulletSpeed": 20,
                 "damageMultiplier": 1.5 })",
            R"({ "id": "line", "templateObject": "Gun Pistol", "bulletsCount": 3, "spread": 0, "bulletSpeed": 20,
                 "damageMultiplier": 1.5 })",
        });
    }
};

// Fires 40 volleys of three without running a frame, for each side and once without spread.
// Position, speed, range and damage are thus checked as Shoot set them, before any movement.
TEST_F(GunAndBulletTest, AVolleyFansOutWithTheFirstBulletAlmostStraightAndFullDamageOnEach) {
    struct Case {
        const char* record;
        bool isPlayerShooting;
        float axis;            // +1 squad (forward), -1 enemy (backward)
        float firstLimit;      // degrees the first bullet may deviate
        float othersLimit;     // degrees the others may deviate
    } cases[] = {
        {"volley", true, 1.0f, 1.0f, 10.0f},
        {"volley", false, -1.0f, 1.0f, 10.0f},
        {"line", true, 1.0f, 0.0f, 0.0f},  // no spread: one line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.record) + (c.isPlayerShooting ? " squad" : " enemy"));
        GunBehavior& gun = MakeGun("pistol", c.record, Vec3(0, 1, 100));
        gun.SetBulletRange(50.0f);
        const Vec3 muzzle = gun.GetShootPoint()->GetTransform().GetPosition();
        float widestOther = 0.0f;
        // Nothing is spent in this test, so every bullet is a new one: the pool lends them in
        // creation order, which is the order of the roots, which is the order of firing.
        for (int volley = 0; volley < 40; ++volley) {
            // Counted afresh for each volley, because bullets of earlier volleys are still active
            // and stay in the list.
            const size_t before = Bullets(gun).size();
            gun.Shoot(7.0f, c.isPlayerShooting);
            std::vector<BulletBehavior*> all = Bullets(gun);
            ASSERT_EQ(all.size(), before + 3);
            // The last three entries are this volley: the first volley takes 0 to 2, the second 3
            // to 5. The slice holds only while new bullets are appended behind the old ones.
            const std::vector<BulletBehavior*> bullets(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
            for (size_t i = 0; i < bullets.size(); ++i) {
                const BulletBehavior& b = *bullets[i];
                // Each bullet carries the whole 7, not a third of it, and the record's
                // damageMultiplier of 1.5 is not folded in here.
                EXPECT_FLOAT_EQ(b.GetDamage(), 7.0f);
                EXPECT_EQ(b.IsPlayerShooting(), c.isPlayerShooting);
                EXPECT_FLOAT_EQ(b.GetSpeed(), 20.0f);
                EXPECT_FLOAT_EQ(b.GetSelfDestroyDistance(), 50.0f);
                EXPECT_NEAR(b.GetTransform().GetPosition().x, muzzle.x, 1e-5f);
                EXPECT_NEAR(b.GetTransform().GetPosition().z, muzzle.z, 1e-5f);
                const float angle = std::abs(HeadingDegrees(b, c.axis));
                // The small allowance is for rounding in the rotation and atan2. The record
                // without spread needs it, since its limit is 0.
                EXPECT_LE(angle, (i == 0 ? c.firstLimit : c.othersLimit) + 1e-3f) << "bullet " << i;
                if (i > 0) widestOther = std::max(widestOther, angle);
            }
        }
        // Staying under the limits would also hold if the spread were ignored. Each spreading case
        // draws 80 angles for the second and third bullets, and the widest must pass 2 degrees.
        if (c.othersLimit > 0.0f) {
            EXPECT_GT(widestOther, 2.0f) << "the spread is drawn, not ignored";
        }
        gun.GetGameObject().SetActive(false);
    }
}

// The squad's side of it, wired by hand: the detector's first target starts a character's firing.
TEST_F(GunAndBulletTest, TheFirstShotLeavesOneFrameAfterTheDetectorSeesATargetThenOnePerFireRateInterval) {
    // Uses the gun the character already holds rather than one from MakeGun, because the rhythm
    // under test belongs to the character's own firing.
    CharacterBehavior& shooter = At(0);
    GunBehavior* gun = shooter.GetGunBehavior();
    ASSERT_NE(gun, nullptr);
    const Vec3 ahead(0, 1, 500);
    // The box reaches 2 units each way from z = 500, so the target made 50 units further on starts
    // well outside it.
    GameObject& box = MakeBody("Detector", ahead, LayerNumber(PhysicsLayer::TargetDetector), Vec3(4, 4, 4));
    TargetDetector& detector = box.AddComponent<TargetDetector>();
    detector.Init();
    int frame = 0;
    int seenAt = -1;
    // The listener captures the loop's frame counter by reference, so it notes the frame in which
    // the event arrives. It starts the shooting from inside the event, as the handler of a
    // detection would.
    detector.OnFirstTargetDetected.AddListener([&] {
        seenAt = frame;
        shooter.StartShooting();
    });
    GameObject& target = MakeBody("Target", ahead + Vec3(0, 0, 50));
    target.AddComponent<FakeTarget>();
    // Two frames hold at least one physics step, so the target has been seen outside before it is
    // moved in.
    Frames(2);
    target.GetTransform().SetPosition(ahead);

    // Physics steps at 50 Hz under 60 Hz frames, so one frame in six has none: which one
    // depends on how many frames ran before.
    int firstStep = -1;
    std::vector<int> shotFrames;
    // 75 frames are 1.25 s. With a shot every 0.5 s they fall near frames 1, 31 and 61, and a
    // fourth near 91 is out of reach, hence exactly three.
    for (frame = 0; frame < 75; ++frame) {
        // Fixed time grows only when a physics step runs, so comparing it before and after tells
        // whether this frame had one.
        const double fixedBefore = GetWorld().GetTime().FixedTime();
        Frames(1);
        if (firstStep < 0 && GetWorld().GetTime().FixedTime() > fixedBefore) firstStep = frame;
        // A bullet fired in this frame has not flown yet.
        int fresh = 0;
        // Zero distance marks a bullet fired in this very frame, since one from an earlier frame
        // has already moved. This finds the shots without hooking into the gun.
        for (const BulletBehavior* b : Bullets(*gun)) fresh += b->GetDistanceTraveled() == 0.0f ? 1 : 0;
        if (fresh > 0) shotFrames.push_back(frame);
    }
    // Two frames in a row cannot both lack a physics step, so the first step comes in frame 0 or
    // 1.
    ASSERT_LE(firstStep, 1);
    ASSERT_EQ(seenAt, firstStep) << "the detector saw it in the first physics step";
    ASSERT_EQ(shotFrames.size(), 3u);
    EXPECT_EQ(shotFrames[0], seenAt + 1);
    const float interval = 1.0f / shooter.GetFireRate();
    ASSERT_FLOAT_EQ(interval, 0.5f);
    for (size_t i = 1; i < shotFrames.size(); ++i) {
        // A shot can only leave on a frame, so the gap may be off by one: 29, 30 or 31 frames pass
        // for 0.5 s. The extra hundredth absorbs rounding.
        EXPECT_NEAR(static_cast<float>(shotFrames[i] - shotFrames[i - 1]) * kFrame, interval, kFrame * 1.01f);
    }
}

// Follows one bullet through its whole life: fired, flown, spent at its range, then lent again for
// the next shot.
TEST_F(GunAndBulletTest, ABulletFliesItsRangeThenGoesBackToItsPool) {
    GunBehavior& gun = MakeGun("pistol", "pistol", Vec3(0, 1, 100));
    gun.SetBulletRange(10.0f);
    const float speed = gun.GetGunData()->GetBulletSpeed();
    gun.Shoot(1.0f, true);
    ASSERT_EQ(Bullets(gun).size(), 1u);
    BulletBehavior* bullet = Bullets(gun)[0];
    const float startZ = bullet->GetTransform().GetPosition().z;
    // Taken after the first shot, so a bullet the pool had to make for that shot is already
    // counted and a later rise would mean the spent one was not reused.
    const size_t pooled = gun.GetBulletPool()->Count();

    // Stops three frames short of the flight time. The four frames after it carry the bullet about
    // one frame beyond its range.
    Seconds(10.0f / speed - 3 * kFrame);
    EXPECT_TRUE(bullet->GetGameObject().IsActiveSelf()) << "short of its range";
    Seconds(4 * kFrame);
    EXPECT_FALSE(bullet->GetGameObject().IsActiveSelf()) << "past its range";
    // A spent bullet keeps its last position and distance until it is lent again, so both can
    // still be read. Here they must agree, which also shows that it flew straight along +Z.
    EXPECT_NEAR(bullet->GetTransform().GetPosition().z - startZ, bullet->GetDistanceTraveled(), 1e-3f);
    EXPECT_GE(bullet->GetDistanceTraveled(), 10.0f);
    // The range is tested once the bullet has moved, so it may overshoot, but by less than one
    // frame's flight.
    EXPECT_LT(bullet->GetDistanceTraveled(), 10.0f + speed * kFrame);

    gun.Shoot(1.0f, true);
    ASSERT_EQ(Bullets(gun).size(), 1u);
    EXPECT_EQ(Bullets(gun)[0], bullet) << "the spent bullet is reused";
    EXPECT_EQ(gun.GetBulletPool()->Count(), pooled);
    // Without this reset the reused bullet would start with its range already used up.
    EXPECT_FLOAT_EQ(bullet->GetDistanceTraveled(), 0.0f);
}

// The squad's line is at x = 1 and the muzzle at x = -1, a gap of 2. A tenth of it, 0.2, remains
// at the end, so the bullet should finish at 0.8, having drifted 1.8 over its range of 8.
TEST_F(GunAndBulletTest, ADriftingBulletEndsItsRangeATenthAsFarFromTheSquadsLine) {
    Player().UpdatePosition(Vec3(1.0f, 0, 0));  // the squad's line: x = 1
    ASSERT_FLOAT_EQ(Player().GetCurrentSideShift(), 1.0f);
    GunBehavior& gun = MakeGun("pistol", "pistol", Vec3(0, 1, 100));
    // Drift applies to guns with magnet bullets, so the test stops here if the shipped pistol is
    // not one.
    ASSERT_TRUE(gun.HasMagnetBullets());
    const Vec3 muzzleLocal = gun.GetShootPoint()->GetTransform().GetLocalPosition();
    // The gun's origin is not its muzzle. Subtracting the muzzle's local x puts the muzzle, where
    // bullets start, at exactly -1; this works because MakeGun leaves the gun unrotated.
    gun.GetTransform().SetPosition(Vec3(-1.0f - muzzleLocal.x, 1, 100));  // muzzle 2 units left of the line
    gun.SetBulletRange(8.0f);

    gun.Shoot(1.0f, true);
    gun.GetTransform().Translate(Vec3(0, 0, 100));  // out of the way of the squad's bullet
    gun.Shoot(1.0f, false);                          // enemy bullets never drift
    std::vector<BulletBehavior*> bullets = Bullets(gun);
    ASSERT_EQ(bullets.size(), 2u);
    // Told apart by side rather than by place in the list, so the test does not depend on the
    // order in which the pool lends them.
    BulletBehavior* squad = bullets[0]->IsPlayerShooting() ? bullets[0] : bullets[1];
    BulletBehavior* enemy = squad == bullets[0] ? bullets[1] : bullets[0];
    // Both ends of the drift are fixed when the bullet is fired and can be read before it moves.
    EXPECT_FLOAT_EQ(squad->GetBulletStartX(), -1.0f);
    EXPECT_FLOAT_EQ(squad->GetBulletFinalX(), 0.8f);

    Seconds(8.0f / gun.GetGunData()->GetBulletSpeed() * 0.5f);
    // Uses the distance really flown, since whole frames seldom land on exactly half. At 4 units
    // the formula gives -1 + 1.8 * 4 / 8 = -0.1.
    EXPECT_NEAR(squad->GetTransform().GetPosition().x, -1.0f + 1.8f * squad->GetDistanceTraveled() / 8.0f, 1e-4f)
        << "halfway it has drifted by the share of its range flown";
    EXPECT_NEAR(enemy->GetTransform().GetPosition().x, -1.0f, 1e-4f);
    Seconds(1.0f);
    ASSERT_FALSE(squad->GetGameObject().IsActiveSelf());
    // The last frame can carry the bullet a little past 8 units, yet x must still end at 0.8 and
    // not beyond.
    EXPECT_NEAR(squad->GetTransform().GetPosition().x, 0.8f, 1e-4f) << "0.2 left of the line";
}

// The squad stands at x = 2 and the gun near x = 0, so a drift would show as a change of x.
TEST_F(GunAndBulletTest, AnUnlimitedBulletNeverExpiresAndNeverDrifts) {
    Player().UpdatePosition(Vec3(2.0f, 0, 0));
    GunBehavior& gun = MakeGun("pistol", "pistol", Vec3(0, 1, 100));
    gun.SetBulletRange(BulletBehavior::kUnlimitedRange);
    gun.Shoot(1.0f, true);
    BulletBehavior* bullet = Bullets(gun).at(0);
    const float x = bullet->GetTransform().GetPosition().x;
    Seconds(5.0f);
    EXPECT_TRUE(bullet->GetGameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(bullet->GetTransform().GetPosition().x, x);
    // Distance is not counted for an unlimited bullet, so it cannot be used to tell whether one
    // has moved.
    EXPECT_FLOAT_EQ(bullet->GetDistanceTraveled(), 0.0f);
    // After 5 s the bullet must have passed 4 s worth of flight. The spare second covers the
    // muzzle's offset without hiding a bullet that stopped.
    EXPECT_GT(bullet->GetTransform().GetPosition().z, 100.0f + 4.0f * gun.GetGunData()->GetBulletSpeed());
}

// What meets a bullet 3 units ahead of the muzzle, and what happens.
TEST_F(GunAndBulletTest, ContactRulesBetweenBulletsTargetsCharactersAndObstacles) {
    enum class Body { Target, Character, Obstacle, EnemyBullet, SquadBullet };
    struct Case {
        const char* what;
        Body body;
        bool isPlayerShooting;
        // Bullets still active 12 frames after firing; 3 means the body let them all through.
        size_t survivors;  // of the volley
        int targetHits;
        // Health lost by the first squad member, 6 when all three bullets of 2 damage land.
        float characterDamage;
    } cases[] = {
        // Three bullets of 2 damage on one line.
        {"squad bullet hits a target", Body::Target, true, 0, 3, 0},
        {"enemy bullet is absorbed by a target", Body::Target, false, 0, 0, 0},
        {"enemy bullet hurts a character", Body::Character, false, 0, 0, 6},
        {"squad bullet passes a character", Body::Character, true, 3, 0, 0},
        {"enemy bullet stops at an obstacle", Body::Obstacle, false, 0, 0, 0},
        {"squad bullet stops at an obstacle", Body::Obstacle, true, 0, 0, 0},
        {"one enemy bullet takes one squad bullet down", Body::EnemyBullet, true, 2, 0, 0},
        {"bullets of one side pass each other", Body::SquadBullet, true, 3, 0, 0},
    };
    float z = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases stand 100 units apart and bullets reach 30, so a stray one cannot touch the next
        // case's body.
        z += 100.0f;  // each case on its own stretch of road
        const float forward = c.isPlayerShooting ? 1.0f : -1.0f;
        Vec3 point(0, 1, z);  // where the body stands
        // A character is not moved to the stretch of road: the gun goes to where the first squad
        // member already stands, aimed 1 unit above its origin.
        if (c.body == Body::Character) point = At(0).GetTransform().GetPosition() + Vec3(0, 1, 0);
        GunBehavior& gun = MakeGun("pistol", "line", point);  // three bullets on one line
        const Vec3 muzzleLocal = gun.GetShootPoint()->GetTransform().GetLocalPosition();
        if (!c.isPlayerShooting) gun.GetTransform().SetRotation(Quat::AngleAxis(180, Vec3::Up()));
        // Solves for the gun's position so that its turned muzzle is 3 units short of the body on
        // the firing side. For a body at z = 200 a squad muzzle lands at 197 and an enemy one at
        // 203.
        gun.GetTransform().SetPosition(point - gun.GetTransform().GetRotation() * muzzleLocal - Vec3(0, 0, 3.0f * forward));
        // The volley flies about 4 units during the test, so with a range of 30 a missing bullet
        // was stopped by contact and did not expire.
        gun.SetBulletRange(30.0f);
        const float gunModifier = gun.GetGunData()->GetDamageMultiplier();

        FakeTarget* target = nullptr;
        GunBehavior* otherGun = nullptr;
        switch (c.body) {
            case Body::Target:
                target = &MakeBody("Target", point).AddComponent<FakeTarget>();
                break;
            case Body::Obstacle:
                MakeBody("Obstacle", point, LayerNumber(PhysicsLayer::Obstacle));
                break;
            case Body::EnemyBullet:
            case Body::SquadBullet:
                // A second gun 3 units past the meeting point fires one bullet back along the line.
                otherGun = &MakeGun("pistol", "pistol", point + Vec3(0, 0, 3.0f));
                otherGun->GetTransform().SetRotation(Quat::AngleAxis(180, Vec3::Up()));
                // The first gun's muzzle offset is valid here because both guns come from the
                // pistol template. It is rotated first, since this gun faces the other way.
                otherGun->GetTransform().SetPosition(point + Vec3(0, 0, 3.0f) -
                                                     otherGun->GetTransform().GetRotation() * muzzleLocal);
                otherGun->SetBulletRange(30.0f);
                break;
            case Body::Character:
                break;
        }
        CharacterBehavior* character = c.body == Body::Character ? &At(0) : nullptr;
        const float healthBefore = character ? character->GetCurrentHealth() : 0.0f;
        Frames(1);

        gun.Shoot(2.0f, c.isPlayerShooting);
        // Read before any frame runs, so all three bullets must still be there whatever stands
        // ahead.
        std::vector<BulletBehavior*> fired = Bullets(gun);
        ASSERT_EQ(fired.size(), 3u);
        BulletBehavior* other = nullptr;
        if (otherGun) {
            // The flag picks the side of the single bullet: the squad's for the case where bullets
            // pass each other, the enemy's for the case where they collide.
            otherGun->Shoot(1.0f, c.body == Body::SquadBullet);
            other = Bullets(*otherGun).at(0);
            // Shoot sends squad bullets forward: turn this one round into the volley.
            if (other->IsPlayerShooting()) other->GetTransform().SetRotation(Quat::AngleAxis(180, Vec3::Up()));
        }
        Frames(12);  // 0.2 s: 4 units at the volley's speed

        EXPECT_EQ(Bullets(gun).size(), c.survivors);
        if (target) {
            ASSERT_EQ(static_cast<int>(target->hits.size()), c.targetHits);
            if (c.targetHits > 0) {
                EXPECT_FLOAT_EQ(target->hits[0].damage, 2.0f);
                EXPECT_FLOAT_EQ(target->hits[0].gunModifier, gunModifier);
                // The allowance covers half the box's depth, 0.15, and the 0.4 units a bullet
                // flies between two physics steps at speed 20.
                EXPECT_NEAR(target->hits[0].point.z, point.z, 0.8f) << "hit where the bullet is";
            }
        }
        if (character) {
            EXPECT_FLOAT_EQ(healthBefore - character->GetCurrentHealth(), c.characterDamage);
        }
        if (other) {
            // With two of the volley left and this one gone, the collision costs each side exactly
            // one bullet.
            EXPECT_EQ(other->GetGameObject().IsActiveSelf(), c.body == Body::SquadBullet);
            if (c.body == Body::EnemyBullet) {
                EXPECT_EQ(ParticlesController::GetInstance()->ActiveCaseCount(), 2u) << "a Hit particle from each bullet";
            }
        }
        // Survivors are spent by hand, so that none is still listed if the pool lends the same gun
        // to a later case. Bullets returns its own vector, so deactivating bullets does not
        // disturb the loop.
        for (BulletBehavior* b : Bullets(gun)) b->SelfDestroy();
        gun.GetGameObject().SetActive(false);
        if (otherGun) {
            for (BulletBehavior* b : Bullets(*otherGun)) b->SelfDestroy();
            otherGun->GetGameObject().SetActive(false);
        }
    }
}

// However a character comes to load a gun again, it shows one gun and the one it held goes back
// to its pool (inactive, in the pools' container) for the next carrier.
TEST_F(GunAndBulletTest, ACharacterLoadingAGunAgainGivesTheOneItHeldBackToItsPool) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. The gun change
        // ignores its argument and goes through Player() instead.
        void (*load)(CharacterBehavior&);
        const char* gunId;
    } cases[] = {
        {"LoadGun again", [](CharacterBehavior& c) { c.LoadGun(); }, "pistol"},
        {"SetData again", [](CharacterBehavior& c) { c.SetData(c.GetData()); }, "pistol"},
        {"a gun change", [](CharacterBehavior&) { Player().ChangeGun("shotgun"); }, "shotgun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterBehavior& character = At(0);
        GunBehavior* held = character.GetGunBehavior();
        ASSERT_NE(held, nullptr);
        c.load(character);
        GunBehavior* now = character.GetGunBehavior();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->GetGunData()->GetId(), c.gunId);
        EXPECT_TRUE(now->GetGameObject().IsActiveSelf());
        EXPECT_EQ(now->GetGameObject().GetParent(), character.GetGunHolder());
        // The holder may have other children, so only active ones with a GunBehavior count.
        int shown = 0;
        for (const GameObject* child : character.GetGunHolder()->GetChildren()) {
            shown += child->IsActiveSelf() && child->GetComponent<GunBehavior>() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
        // The pool may lend the very same gun again, and then there is no second gun to look for.
        if (held != now) {
            EXPECT_FALSE(held->GetGameObject().IsActiveSelf()) << "back in its pool";
            EXPECT_EQ(held->GetGameObject().GetParent(), PoolManager::DefaultContainer());
        }
        // Puts the pistol back, so that each case starts with the same gun and the shotgun does
        // not outlive its own.
        Player().ChangeGun("pistol");
    }
}

// Two different guns whose bullets use the same template must get the same pool object, and
// destroying one gun must not take the pool from the other.
TEST_F(GunAndBulletTest, GunsOfOneBulletTemplateShareOnePool) {
    GunBehavior& pistol = MakeGun("pistol", "pistol", Vec3(0, 1, 100));
    GunBehavior& rifle = MakeGun("rifle", "rifle", Vec3(2, 1, 100));
    ASSERT_NE(pistol.GetBulletPool(), nullptr);
    EXPECT_EQ(pistol.GetBulletPoolName(), "PlayerBullet_Bullet Yellow");
    EXPECT_EQ(pistol.GetBulletPool(), rifle.GetBulletPool());

    // One user going leaves the pool to the others.
    GetWorld().Destroy(pistol.GetGameObject());
    // A frame passes so that the teardown of the destroyed gun has run before the pool is looked
    // up.
    Frames(1);
    EXPECT_TRUE(PoolManager::HasPool("PlayerBullet_Bullet Yellow"));
    rifle.Shoot(1.0f, true);
    EXPECT_EQ(Bullets(rifle).size(), 1u);
}

}  // namespace
}  // namespace Lumora
