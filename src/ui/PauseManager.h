#pragma once

#include "game/flow/IPauseControls.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class Button;
template <class T>
class FieldBuilder;

// The pause controls beside the pages. For now only the pause button's visibility, which the
// game controller hides when a run ends (through IPauseControls, which the first pause manager
// created claims); the pause menu comes with the game pages.
class PauseManager : public Component, public IPauseControls {
public:
    static void Describe(FieldBuilder<PauseManager>& fields);

    // The first pause manager created, while it exists.
    static PauseManager* Instance() { return instance_.Get(); }

    void ShowPauseButton();
    void HidePauseButton() override;

protected:
    void Awake() override;

private:
    Ref<Button> pauseBtn_;

    static inline Ref<PauseManager> instance_;
};

}  // namespace Lumora
