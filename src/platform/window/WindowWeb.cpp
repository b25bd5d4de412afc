// The window of the web build: the page's canvas. The page lays the canvas out (its CSS size);
// the framebuffer follows that size times the device's pixel ratio. Input comes from the
// browser's own mouse and touch events on the canvas, which carry what GLFW's browser port
// loses (several fingers, the pixel ratio); a touch is kept from the page (no scrolling, no
// zoom, no mouse events made up from it).
#include "platform/window/Window.h"

#include "platform/log/Log.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Lumora {
namespace {

constexpr const char* kCanvas = "#canvas";
// Phones with pixel ratios of 3 and more would fill more pixels than their GPU draws at the
// display's rate; the difference from 2 is hard to see in a game like this one.
constexpr double kMaxPixelRatio = 2.0;

// clang-format off
// The page's safe-area insets over the canvas (CSS pixels: left, top, right, bottom), written to
// out[0..3]; zeros when the page does not tell (lumoraPage.safeAreaInsets).
EM_JS(void, lumora_canvas_safe_area, (float* out), {
    var insets = (window.lumoraPage && window.lumoraPage.safeAreaInsets) ? window.lumoraPage.safeAreaInsets() : null;
    var values = insets ? [insets.left, insets.top, insets.right, insets.bottom] : [0, 0, 0, 0];
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = Number(values[i]) || 0;
});
// Where the canvas's top-left corner is in the page's viewport (CSS pixels), written to out[0..1].
EM_JS(void, lumora_canvas_origin, (float* out), {
    var canvas = document.getElementById("canvas");
    var rect = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
    HEAPF32[out >> 2] = rect.left;
    HEAPF32[(out >> 2) + 1] = rect.top;
});
// clang-format on

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    (void)settings;  // the page decides the canvas's size and title
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // WebGL 2 is OpenGL ES 3.0, the renderer's API.
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        // Some software renderers refuse multisampling; try once without it.
        attributes.antialias = EM_FALSE;
        context = emscripten_webgl_create_context(kCanvas, &attributes);
    }
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::Error("[Window]: the page's canvas gave no WebGL 2 context");
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    window->context_ = context;
    window->MeasureCanvas();

    Window* self = window.get();
    emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, MouseCallback);
    // Moves and the release count wherever the mouse is, so a drag that leaves the canvas ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, MouseCallback);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, MouseCallback);
    emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, TouchCallback);
    emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, TouchCallback);
    emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, TouchCallback);
    emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, TouchCallback);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, KeyCallback);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, VisibilityCallback);
    return window;
}

Window::~Window() {
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool Window::ShouldClose() const { return false; }  // a page is closed by the browser, not asked
void Window::RequestClose() {}
void Window::SwapBuffers() {}  // the browser shows the frame when the frame callback returns
double Window::GetTime() const { return emscripten_get_now() / 1000.0; }
Vec2 Window::GetFramebufferSize() const { return framebuffer_; }
Rect Window::GetSafeArea() const { return safeArea_; }

void Window::PollEvents() {
    const Vec2 before = framebuffer_;
    MeasureCanvas();
    if (framebuffer_ != before && onResize) onResize(framebuffer_);
}

void Window::MeasureCanvas() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    const Vec2 css{static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
    if (size == framebuffer_ && css == cssSize_) return;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    framebuffer_ = size;
    cssSize_ = css;
    float insets[4] = {};
    lumora_canvas_safe_area(insets);
    safeArea_ = SafeAreaToFramebuffer(insets[0], insets[1], insets[2], insets[3], cssSize_, framebuffer_);
}

void Window::ToggleFullscreen() {
    if (fullscreen_) {
        emscripten_exit_fullscreen();
    } else {
        emscripten_request_fullscreen(kCanvas, EM_FALSE);
    }
    fullscreen_ = !fullscreen_;
}

int Window::MouseCallback(int type, const EmscriptenMouseEvent* event, void* user) {
    auto* self = static_cast<Window*>(user);
    // Moves and releases are the window's events: their positions are the viewport's.
    float origin[2] = {};
    lumora_canvas_origin(origin);
    const Vec2 css{static_cast<float>(event->clientX) - origin[0], static_cast<float>(event->clientY) - origin[1]};
    const Vec2 position = self->CssToFramebuffer(css);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (self->onPointer) self->onPointer(TouchPointers::kMousePointer, PointerPhase::Move, position);
        return EM_FALSE;
    }
    // The left button is the finger; the others are the browser's.
    if (event->button != 0) return EM_FALSE;
    const bool pressed = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (pressed == self->mouseHeld_) return EM_FALSE;
    self->mouseHeld_ = pressed;
    if (self->onPointer) {
        self->onPointer(TouchPointers::kMousePointer, pressed ? PointerPhase::Down : PointerPhase::Up, position);
    }
    return pressed ? EM_TRUE : EM_FALSE;  // no text selection starting on the canvas
}

int Window::TouchCallback(int type, const EmscriptenTouchEvent* event, void* user) {
    auto* self = static_cast<Window*>(user);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        // Touches are the canvas's events: their target positions are on it.
        const Vec2 position = self->CssToFramebuffer({static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)});
        int pointer = -1;
        PointerPhase phase = PointerPhase::Move;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                pointer = self->touches_.Begin(touch.identifier);
                phase = PointerPhase::Down;
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                pointer = self->touches_.Find(touch.identifier);
                break;
            default:  // end and cancel: the finger is gone either way
                pointer = self->touches_.End(touch.identifier);
                phase = PointerPhase::Up;
                break;
        }
        if (pointer >= 0 && self->onPointer) self->onPointer(pointer, phase, position);
    }
    return EM_TRUE;
}

int Window::KeyCallback(int /*type*/, const EmscriptenKeyboardEvent* event, void* user) {
    auto* self = static_cast<Window*>(user);
    if (event->repeat || !self->onKeyPressed) return EM_FALSE;
    // F11 stays the browser's own full screen.
    if (std::strcmp(event->key, "Escape") != 0) return EM_FALSE;
    self->onKeyPressed(WindowKey::Escape);
    return EM_TRUE;
}

int Window::VisibilityCallback(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* user) {
    auto* self = static_cast<Window*>(user);
    if (self->onFocus) self->onFocus(!event->hidden);
    return EM_FALSE;
}

}  // namespace Lumora
