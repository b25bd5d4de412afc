/*
 * Keeps the current page controller in a per-engine service and routes the static show, hide and
 * popup calls to it. Init comes first: it publishes the instance and fills the page table that
 * lookups by type, name or page identity search. Showing or hiding only starts an animation; the
 * page reports back later through OnPageOpened or OnPageClosed, which update its displayed flag
 * and raise the event. Callbacks given to HidePage wait in the page's table entry until that close
 * report.
 */
#include "core/ui/UIController.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace Lumora {
namespace {

constexpr const char* kPrefix = "[UI Controller] ";

// What a page is called in messages, by either key.
std::string KeyName(std::type_index pageClass) { return UIController::PageClassName(pageClass); }
std::string KeyName(PageId page) { return std::string(page.name); }

// The page controller of one engine and what the layers around it installed.
struct PageControllerState {
    Ref<UIController> instance;
    bool isTablet = false;
    // The hooks stay installed when a controller is destroyed, so the next one to run Init in the
    // same engine is bound as well.
    UIController::OverlayBind overlayBind = nullptr;
    UIController::OverlayRelease overlayRelease = nullptr;
    MulticastCallback<UIPage&> pageOpened;
    MulticastCallback<UIPage&> pageClosed;
};

PageControllerState& State() { return Engine::CurrentService<PageControllerState>(); }

}  // namespace

UIController* UIController::Instance() { return State().instance.Get(); }
bool UIController::IsTablet() { return State().isTablet; }
MulticastCallback<UIPage&>& UIController::PageOpened() { return State().pageOpened; }
MulticastCallback<UIPage&>& UIController::PageClosed() { return State().pageClosed; }

void UIController::InstallOverlayHooks(OverlayBind bind, OverlayRelease release) {
    PageControllerState& state = State();
    state.overlayBind = bind;
    state.overlayRelease = release;
}

std::string UIController::PageClassName(std::type_index pageClass) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw type name is used below.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(pageClass.name(), nullptr, nullptr, &status),
                                                    std::free);
    std::string name = status == 0 && demangled ? demangled.get() : pageClass.name();
    // Messages name the class as the game knows it, without its namespaces.
    const size_t scope = name.rfind("::");
    // For "Lumora::UIMainMenu" the last "::" is at index 6, so the name starts at index 8:
    // "UIMainMenu".
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void UIController::Init() {
    PageControllerState& state = State();
    state.instance = this;
    GameObject& object = GetGameObject();
    canvas_ = object.GetComponent<Canvas>();
    scaler_ = object.GetComponent<CanvasScaler>();
    if (!canvas_) Log::Error(std::string(kPrefix) + "\"" + object.GetPath() + "\" has no Canvas");

    // A 3:4 portrait screen (0.75) is above 0.5625 and matches height; a 9:18 one (0.5) matches
    // width. Exactly 9:16 does not count as a tablet.
    state.isTablet = Camera::ScreenAspect() > kTabletAspect;
    if (CanvasScaler* scaler = scaler_.Get()) {
        scaler->SetMatchWidthOrHeight(state.isTablet ? 1.0f : 0.0f);
    } else {
        Log::Error(std::string(kPrefix) + "\"" + object.GetPath() + "\" has no CanvasScaler");
    }

    // Running Init again also drops close callbacks still waiting in the old entries, without
    // calling them.
    pages_.clear();
    std::vector<UIPage*> found;
    object.GetComponentsInChildren<UIPage>(found, true);
    for (UIPage* page : found) {
        // typeid on the dereferenced page gives its most derived class. Lookups need that exact
        // type, so asking for a base class does not find the page.
        std::type_index type(typeid(*page));
        if (FindEntry(type)) {
            Log::Error(std::string(kPrefix) + "Page " + PageClassName(type) +
                       " is already added to the UIController. Please remove the duplicate object to resolve this "
                       "issue.");
            continue;
        }
        // Hidden until shown: authored pages all start with their canvas on.
        page->DisableCanvas();
        page->SetPageDisplayed(false);
        pages_.push_back(PageEntry{type, PageClassName(type), Ref<UIPage>(page), {}});
    }
    // Bound last, so the hook receives a controller whose canvas and page table are already filled
    // in.
    if (state.overlayBind) state.overlayBind(*this);
}

void UIController::InitPages() {
    UIController* controller = Require("InitPages");
    if (!controller) return;
    // Indexes: a page's Init may reach the controller again.
    for (size_t i = 0; i < controller->pages_.size(); ++i) {
        if (UIPage* page = controller->pages_[i].page.Get()) page->Init();
    }
}

// The common gate for showing and hiding: it checks for a controller, then an entry, then a live
// page, logging whichever is missing. A non-null result therefore has a page that can be used
// without another check. The key type picks the matching FindEntry and KeyName overloads.
template <class Key>
UIController::PageEntry* UIController::RequireEntry(const char* operation, const Key& key, const char* what) {
    UIController* controller = Require(operation);
    if (!controller) return nullptr;
    PageEntry* entry = controller->FindEntry(key);
    // An entry outlives its page: once the page is destroyed its Ref reads empty, which is treated
    // like a page that was never registered.
    if (!entry || !entry->page) {
        Log::Error(std::string(kPrefix) + "Page " + KeyName(key) + " is not registered; it cannot be " + what);
        return nullptr;
    }
    return entry;
}

void UIController::ShowPage(std::type_index pageClass) {
    if (PageEntry* entry = RequireEntry("ShowPage", pageClass, "shown")) Show(*entry);
}

void UIController::ShowPage(PageId page) {
    if (PageEntry* entry = RequireEntry("ShowPage", page, "shown")) Show(*entry);
}

void UIController::HidePage(std::type_index pageClass, std::function<void()> onPageClosed) {
    if (PageEntry* entry = RequireEntry("HidePage", pageClass, "hidden")) Hide(*entry, std::move(onPageClosed));
}

void UIController::HidePage(PageId page, std::function<void()> onPageClosed) {
    if (PageEntry* entry = RequireEntry("HidePage", page, "hidden")) Hide(*entry, std::move(onPageClosed));
}

// Expects an entry from RequireEntry, since the page is used unchecked. The canvas goes on first
// so that the animation has something visible to play on.
void UIController::Show(PageEntry& entry) {
    UIPage* page = entry.page.Get();
    page->EnableCanvas();
    page->PlayShowAnimation();
}

// Several hides before the page closes each add their callback, and all of them run at the next
// close report. Showing the page in between does not empty the queue.
void UIController::Hide(PageEntry& entry, std::function<void()> onPageClosed) {
    // Queued before the animation starts: a page that does not animate reports closed at once.
    if (onPageClosed) entry.onClosed.push_back(std::move(onPageClosed));
    entry.page.Get()->PlayHideAnimation();
}

// Unlike showing and hiding, this logs nothing, so callers may probe for a page. Null means no
// controller, an unregistered class or a destroyed page.
UIPage* UIController::FindPage(std::type_index pageClass) {
    UIController* controller = Instance();
    PageEntry* entry = controller ? controller->FindEntry(pageClass) : nullptr;
    return entry ? entry->page.Get() : nullptr;
}

UIPage* UIController::FindPage(PageId page) {
    UIController* controller = Instance();
    PageEntry* entry = controller ? controller->FindEntry(page) : nullptr;
    return entry ? entry->page.Get() : nullptr;
}

void UIController::OnPageOpened(UIPage& page) {
    page.SetPageDisplayed(true);
    PageOpened().Invoke(page);
}

// The canvas and the displayed flag are settled before anyone is told, so listeners and callbacks
// already see the page as closed. The event is raised even for a page without an entry.
void UIController::OnPageClosed(UIPage& page) {
    page.DisableCanvas();
    page.SetPageDisplayed(false);
    PageClosed().Invoke(page);
    // Looked up only after the event, because a listener may run Init again and so invalidate an
    // entry pointer taken earlier.
    UIController* controller = Instance();
    PageEntry* entry = controller ? controller->FindEntry(page) : nullptr;
    if (!entry || entry->onClosed.empty()) return;
    // Taken out first: a callback may hide this page again and queue a new one.
    std::vector<std::function<void()>> callbacks = std::move(entry->onClosed);
    entry->onClosed.clear();
    // Runs in the order the hides were requested. Nothing touches the entry from here on, so a
    // callback may also rebuild the page table.
    for (auto& callback : callbacks) callback();
}

// Popups are remembered by handle id rather than by pointer, so one destroyed without reporting
// its close leaves no dangling reference.
void UIController::OnPopupWindowOpened(const Component& popup) {
    UIController* controller = Require("OnPopupWindowOpened");
    if (!controller) return;
    auto& popups = controller->openPopups_;
    if (std::find(popups.begin(), popups.end(), popup.GetHandleId()) == popups.end()) {
        popups.push_back(popup.GetHandleId());
    }
}

void UIController::OnPopupWindowClosed(const Component& popup) {
    UIController* controller = Require("OnPopupWindowClosed");
    if (!controller) return;
    // Closing a popup that was not recorded as open changes nothing.
    std::erase(controller->openPopups_, popup.GetHandleId());
}

bool UIController::IsPopupOpened() {
    UIController* controller = Instance();
    if (!controller) return false;
    // A popup destroyed while open no longer counts.
    return std::any_of(controller->openPopups_.begin(), controller->openPopups_.end(),
                       [](HandleId id) { return HandleTable::IsAlive(id); });
}

void UIController::OnDestroy() {
    // Only the controller currently published may tear down the shared state. If A runs Init, then
    // B does, destroying A leaves B's instance, overlay and listeners alone.
    PageControllerState* state = Engine::FindCurrentService<PageControllerState>();
    // Already destroyed here, so the handle reads empty: compare identities instead.
    if (!state || !(state->instance.GetHandleId() == GetHandleId())) return;
    state->instance.Reset();
    if (state->overlayRelease) state->overlayRelease();
    // The pages go with the controller; listeners of their events must not outlive them.
    state->pageOpened.Clear();
    state->pageClosed.Clear();
}

// The logging counterpart of Instance, for operations that cannot do their work without a
// controller; plain queries use Instance and stay silent.
UIController* UIController::Require(const char* operation) {
    UIController* controller = Instance();
    if (!controller) {
        Log::Error(std::string(kPrefix) + operation + " was called, but no page controller has been initialised");
    }
    return controller;
}

// The returned pointer refers into pages_ and holds only until Init rebuilds that vector, so use
// it at once rather than storing it.
UIController::PageEntry* UIController::FindEntry(std::type_index pageClass) {
    for (PageEntry& entry : pages_) {
        if (entry.type == pageClass) return &entry;
    }
    return nullptr;
}

// The match is exact and case-sensitive, on the name without namespaces. If two classes share that
// name, the first registered one answers.
UIController::PageEntry* UIController::FindEntry(PageId page) {
    for (PageEntry& entry : pages_) {
        if (entry.name == page.name) return &entry;
    }
    return nullptr;
}

// Matches the object itself rather than its class, so a duplicate page that Init refused finds no
// entry, even though its class is registered.
UIController::PageEntry* UIController::FindEntry(const UIPage& page) {
    for (PageEntry& entry : pages_) {
        if (entry.page.Get() == &page) return &entry;
    }
    return nullptr;
}

}  // namespace Lumora
