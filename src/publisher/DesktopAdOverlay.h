#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class Canvas;
class DesktopHostBridge;
class Text;
class World;

// Draws what the desktop stand-in host has on screen: a full-screen labelled "advertisement"
// above every canvas, which also swallows the pointer as a real advertisement would, for as long
// as the host shows an advertisement or a reward video. It is a plain UI tree, so it exists
// headless too and tests can read it. Made by the bridge when the desktop host runs; persistent.
// It also hands the host the engine's focus, so that a show stops the game's clock and writes
// the save as a phone's advertisement does (the overlay itself goes on counting down).
class DesktopAdOverlay : public Component {
public:
    // Above every canvas the game authors.
    static constexpr int kSortingOrder = 30000;

    // The overlay of `world`, made when there is none.
    static DesktopAdOverlay& Ensure(World& world);

    bool IsShowing() const;
    // The caption ("广告 · Advertisement") and the line naming what plays and for how long.
    const Text* GetTitle() const { return title_.Get(); }
    const Text* GetDetail() const { return detail_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Every frame, paused or not: the host's state comes from unscaled time.
    void Update() override;

private:
    DesktopHostBridge* Host() const;
    // The host's show begins (false) or ends (true): the overlay goes up after the engine has
    // lost its focus, and down before it gets it back.
    void OnHostFocus(bool hasFocus);

    Ref<Canvas> canvas_;
    Ref<Text> title_;
    Ref<Text> detail_;
};

}  // namespace Lumora
