#pragma once

#include "core/types/SimpleCallback.h"
#include "core/ui/PageId.h"
#include "core/ui/UIPage.h"
#include "platform/scene/HandleTable.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace Lumora {

class Canvas;
class CanvasScaler;

// The page controller: the root UI canvas with every page below it. Pages are registered by
// their class, one page per class, and shown and hidden through the static operations, which act
// on the controller that ran Init last in the current engine (one per scene). Callers that cannot
// see a page's class name it by its PageId instead. The engine's thread only.
//
// Showing a page turns its canvas on and plays its show animation; hiding plays the hide
// animation, and once the page reports itself closed its canvas goes off, PageClosed is raised
// and the callback given to HidePage runs. Until then a hidden page still draws.
class UIController : public Component {
public:
    // Wider than 9:16 counts as a tablet: the canvas then fits the screen's height.
    static constexpr float kTabletAspect = 0.5625f;

    // Takes the canvas and canvas scaler of its object, decides IsTablet from the camera's aspect
    // and sets the scaler's match (1 = fit height for tablets, 0 = fit width), then registers
    // every page below it (inactive ones too), in hierarchy order. Every page starts hidden (its
    // canvas off). A second page of a class already registered is refused with a logged error.
    // Calling Init again registers the pages anew.
    void Init();
    // Init of every registered page, in registration order.
    static void InitPages();

    template <class T>
    static void ShowPage() {
        ShowPage(std::type_index(typeid(T)));
    }
    template <class T>
    static void HidePage(std::function<void()> onPageClosed = {}) {
        HidePage(std::type_index(typeid(T)), std::move(onPageClosed));
    }
    // The registered page of class T, or null.
    template <class T>
    static T* GetPage() {
        return dynamic_cast<T*>(FindPage(std::type_index(typeid(T))));
    }

    static void ShowPage(std::type_index pageClass);
    static void HidePage(std::type_index pageClass, std::function<void()> onPageClosed);
    static UIPage* FindPage(std::type_index pageClass);
    // The same by the page's id: the registered page whose class name it carries.
    static void ShowPage(PageId page);
    static void HidePage(PageId page, std::function<void()> onPageClosed = {});
    static UIPage* FindPage(PageId page);

    // Reported by a page when its show or hide animation has ended.
    static void OnPageOpened(UIPage& page);
    static void OnPageClosed(UIPage& page);
    // Raised after those reports, in the current engine; cleared when its controller goes.
    static MulticastCallback<UIPage&>& PageOpened();
    static MulticastCallback<UIPage&>& PageClosed();

    // Popup windows (over the pages) report here; a popup reported twice counts once.
    static void OnPopupWindowOpened(const Component& popup);
    static void OnPopupWindowClosed(const Component& popup);
    static bool IsPopupOpened();

    // Decided by the last Init in the current engine.
    static bool IsTablet();

    // The screen overlay belongs to the layer above (ui/Overlay), which installs, for the current
    // engine, how it is bound at the end of Init and released when the controller is destroyed.
    using OverlayBind = void (*)(UIController& controller);
    using OverlayRelease = void (*)();
    static void InstallOverlayHooks(OverlayBind bind, OverlayRelease release);

    // The controller that ran Init last in the current engine, while it exists.
    static UIController* Instance();
    Canvas* GetCanvas() const { return canvas_.Get(); }
    CanvasScaler* GetCanvasScaler() const { return scaler_.Get(); }
    size_t PageCount() const { return pages_.size(); }

    // The class name a page is known by in messages ("UIMainMenu").
    static std::string PageClassName(std::type_index pageClass);

protected:
    void OnDestroy() override;

private:
    struct PageEntry {
        std::type_index type;
        std::string name;  // PageClassName(type): the PageId it answers to
        Ref<UIPage> page;
        std::vector<std::function<void()>> onClosed;  // HidePage callbacks waiting for the close
    };

    static UIController* Require(const char* operation);
    // The entry of a registered page, or null with "Page <name> is not registered; it cannot be
    // <what>" logged. Key: a std::type_index or a PageId.
    template <class Key>
    static PageEntry* RequireEntry(const char* operation, const Key& key, const char* what);
    static void Show(PageEntry& entry);
    static void Hide(PageEntry& entry, std::function<void()> onPageClosed);
    PageEntry* FindEntry(std::type_index pageClass);
    PageEntry* FindEntry(PageId page);
    PageEntry* FindEntry(const UIPage& page);

    std::vector<PageEntry> pages_;
    Ref<Canvas> canvas_;
    Ref<CanvasScaler> scaler_;
    std::vector<HandleId> openPopups_;
};

}  // namespace Lumora
