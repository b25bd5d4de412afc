#pragma once

namespace Lumora {

class ComponentRegistry;

// The start-up and in-play screens and their scene utilities: Splansh2024, VivoStart (m_index),
// EyeProtectionUI (eysUI), levelloder, OnDestoryEvent (ue), AddMaterials (paarent, isOther),
// AudioManager (mixerGroup, sounds: Sound), ClickEvent (onClick), PolicyText (files, text), the
// authored events' SceneCall (target, method, argument), and AreaAdMgr.
void RegisterStartupComponents(ComponentRegistry& registry);

}  // namespace Lumora
