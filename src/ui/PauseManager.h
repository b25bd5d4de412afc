#pragma once

#include "game/flow/IPauseControls.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/IClickActionReceiver.h"

namespace Lumora {

class Button;
class GameObject;
template <class T>
class FieldBuilder;

// The pause controls beside the pages: the pause button shown during play, the pause menu with
// its resume and back-to-menu controls, and the back-key toggle. Pausing sets the world's time
// scale to 0, so everything on scaled time (physics steps, shooting, scaled tweens and timers)
// stops while page fades and pulses, which run on unscaled time, go on. Every pause, resume and
// return also asks the host for its custom advertisement.
//
// The first pause manager created on an engine is its Instance (and claims IPauseControls,
// through which the game controller hides the pause button when a run ends); a later one leaves
// it unchanged. A layout's buttons can run PauseGame, ResumeGame, ReturnToMainMenu,
// ShowPauseButton and HidePauseButton as click actions.
class PauseManager : public Component, public IPauseControls, public IClickActionReceiver {
public:
    // Authored: pauseMenuUI (object), resBtn, pauseBtn, backToMenuBtn (Button).
    static void Describe(FieldBuilder<PauseManager>& fields);

    // The current engine's first pause manager, while it exists.
    static PauseManager* Instance();

    // Custom advertisement, the pause menu opens, time stops. The pause button stays as it is.
    void PauseGame();
    // Custom advertisement, the pause button shows (when assigned), the menu closes, time runs.
    void ResumeGame();
    // Custom advertisement, time runs, the pause button and the menu hide, then the game
    // controller leaves the level for the main menu.
    void ReturnToMainMenu();
    // The Escape key (the back control on a phone) went down: resumes when paused, else pauses.
    // It does not look at the state of play, so it pauses in the menus as well.
    void OnEscapePressed();

    void ShowPauseButton() override;
    void HidePauseButton() override;

    bool IsPaused() const { return isPaused_; }

    bool HasClickAction(std::string_view action) const override;
    bool RunClickAction(std::string_view action) override;

protected:
    void Awake() override;
    void Start() override;
    // A pause that ends with its scene (a reload while paused) gives time back.
    void OnDestroy() override;

private:
    void RequestCustomAd();
    void SetPauseMenuActive(bool active);

    Ref<GameObject> pauseMenuUI_;
    bool isPaused_ = false;
    Ref<Button> resBtn_;
    Ref<Button> pauseBtn_;
    Ref<Button> backToMenuBtn_;
    bool bound_ = false;
};

}  // namespace Lumora
