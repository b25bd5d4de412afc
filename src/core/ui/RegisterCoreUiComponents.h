#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the core UI components nameable in templates, with their authored fields:
//   UIController, NotchSaveArea: no fields
//   FloatingCloud: appearDuration, flyDuration, flyInterval, iconSize
//   CurrencyUIPanelSimple: currencyType, text (a Text reference)
//   FloatingCloudCase (struct): addToCloud, radius, specialTemplate, appearAudioClip, collectAudioClip
void RegisterCoreUiComponents(ComponentRegistry& registry);

}  // namespace Lumora
