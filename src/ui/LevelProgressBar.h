#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class Image;
class LevelData;
template <class T>
class FieldBuilder;

// The level's progress on the game page: the fill grows as the squad closes the gap to the first
// finish, then, recoloured, to the bonus stage's end.
class LevelProgressBar : public Component {
public:
    // Authored: fill (Image, drawn filled up to its fill amount), stageColor, bonusColor.
    static void Describe(FieldBuilder<LevelProgressBar>& fields);

    // The share of the way from `startZ` to `endZ` that `z` has covered, within [0, 1]; 1 for an
    // empty or reversed stretch once `z` reached its end, else 0.
    static float Fraction(float startZ, float endZ, float z);

    float GetFraction() const { return fraction_; }
    bool IsInBonusStretch() const { return bonus_; }

protected:
    void Update() override;

private:
    Ref<Image> fill_;
    Color stageColor_ = Color::White();
    Color bonusColor_ = Color::White();

    const LevelData* level_ = nullptr;  // the level the start was taken for
    bool stretchIsBonus_ = false;       // the stretch the start was taken for
    float startGap_ = 0.0f;             // the squad's way to the stretch's end at its start
    float fraction_ = 0.0f;
    bool bonus_ = false;
};

}  // namespace Lumora
