#pragma once

namespace Lumora {

// The pause controls beside the pages, as the game sees them: the game controller hides the
// pause button when a run ends and shows it again when a revive resumes the run. They live in
// the ui layer; the first one created on an engine claims Instance and a later one leaves it
// unchanged.
class IPauseControls {
public:
    virtual ~IPauseControls() = default;

    virtual void ShowPauseButton() = 0;
    virtual void HidePauseButton() = 0;

    // The current engine's claiming controls while they exist, else null.
    static IPauseControls* Instance();

protected:
    // For the implementing component at its creation.
    static void Claim(IPauseControls& controls);
};

}  // namespace Lumora
