#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace Lumora {

template <class T>
class FieldBuilder;
class GameObject;
class Transform;

// A row of treasure chests: the first r clicks (r drawn from 1..3 when the scene starts) open a
// chest at once; after that each chest opens only after a reward video, and the chests still
// closed show their video marker. The child "Video" of this object is a button whose reward
// video grants three more free chests. An opened chest shows "+" and its 1..7 coins, which go
// to the stored "Coin" (not the game's money).
//
// Each child of `group` is a chest: a Button and an Animator (the opening; enabled once the
// chest is open) on itself, and under its first child the amount label (child 0, a Text) and
// the video marker (child 1). Authored: group.
class BaoXiang : public Component {
public:
    static constexpr int kGrantedFreeChests = 3;

    BaoXiang() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<BaoXiang>& fields);

    // A chest's click.
    void BaoXiangClick(Transform& my);
    // Opens one chest (once: an open chest stays as it is).
    void OpenAnim(Transform& my);
    // The "Video" button's click: asks for the reward video of three free chests.
    void RequestFreeChests();

    int GetClickCount() const { return ClickCount_; }
    int GetR() const { return r_; }
    static bool IsOpen(const GameObject& chest);

protected:
    // Draws r, closes every chest and binds the chests and the "Video" button.
    void Start() override;

private:
    void GrantFreeChests();
    // Shows or hides the video marker of every chest still closed.
    void SetClosedMarkers(bool active);

    Ref<GameObject> group_;
    int32_t ClickCount_ = 0;
    int32_t r_ = 0;
};

}  // namespace Lumora
