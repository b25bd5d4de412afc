/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and passes its input and size changes on to
 * the callbacks set on Window. Create starts GLFW for the first window and the destructor ends it
 * with the last, both going by liveWindows. GLFW's user pointer leads from the native handle back
 * to the Window, which is how the static callbacks find their object. Pointer positions pass
 * through ToFramebuffer before they are handed on.
 */
#include "platform/window/Window.h"

#include "platform/log/Log.h"

#include <string>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace Lumora {
namespace {

// GLFW itself is process-wide and may only be used from the main thread, so windows are too:
// this count of open windows, which decides when GLFW starts and ends, is the one piece of the
// engine layer that is per process by nature.
int liveWindows = 0;

void ErrorCallback(int code, const char* description) {
    // Adding a null char pointer to a std::string is undefined, hence the fallback to an empty
    // text.
    Log::Error("[Window]: GLFW error " + std::to_string(code) + ": " + (description ? description : ""));
}

Window* Owner(GLFWwindow* window) { return static_cast<Window*>(glfwGetWindowUserPointer(window)); }

// Whether the window's context renders in software (Mesa's llvmpipe, softpipe, swrast), where
// multisampling costs a large share of every frame.
bool IsSoftwareRenderer(GLFWwindow* handle) {
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    // glGetString needs a current context, and its address is fetched through GLFW because no GL
    // header is included. The context is still current on return.
    glfwMakeContextCurrent(handle);
    auto getString = reinterpret_cast<GetString>(glfwGetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    // A renderer that cannot be named is treated as hardware, which keeps multisampling on.
    if (!name) return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"}) {
        if (renderer.find(soft) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    // Set before glfwInit, which GLFW allows, so that errors during initialisation are logged too.
    glfwSetErrorCallback(ErrorCallback);
    if (liveWindows == 0 && !glfwInit()) {
        Log::Error("[Window]: cannot initialise GLFW (no display?)");
        return nullptr;
    }
    // Hints persist from one window to the next; without this reset, a sample count of 0 from an
    // earlier fallback would carry over.
    glfwDefaultWindowHints();
    // The same renderer must run on WebGL 2, so ask for exactly OpenGL ES 3.0 through EGL.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, settings.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, 4);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* handle = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    if (!handle) {
        // Some software drivers refuse multisampling; try once without it.
        glfwWindowHint(GLFW_SAMPLES, 0);
        handle = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    } else if (IsSoftwareRenderer(handle)) {
        // The sample count is fixed when a window is created, so turning it off means replacing
        // the window. The other hints are still in force, and only the samples change.
        glfwMakeContextCurrent(nullptr);
        glfwDestroyWindow(handle);
        glfwWindowHint(GLFW_SAMPLES, 0);
        handle = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
        if (handle) Log::Info("[Window]: software renderer, multisampling off");
    }
    if (!handle) {
        Log::Error("[Window]: cannot create a window with an OpenGL ES 3.0 context");
        // Terminating GLFW would destroy every open window, so it happens only when there are
        // none.
        if (liveWindows == 0) glfwTerminate();
        return nullptr;
    }
    // Counted only once creation has succeeded; the destructor takes it off again.
    ++liveWindows;
    std::unique_ptr<Window> window(new Window());
    window->window_ = handle;
    // The Window lives on the heap, so this address stays valid when the unique_ptr is moved. It
    // is set before the callbacks are installed, so Owner can find the object from their first
    // call.
    glfwSetWindowUserPointer(handle, window.get());
    glfwMakeContextCurrent(handle);
    // Applies to the current context, so it must follow glfwMakeContextCurrent.
    glfwSwapInterval(settings.vsync ? 1 : 0);
    glfwSetMouseButtonCallback(handle, MouseButtonCallback);
    glfwSetCursorPosCallback(handle, CursorCallback);
    glfwSetKeyCallback(handle, KeyCallback);
    glfwSetWindowFocusCallback(handle, FocusCallback);
    glfwSetFramebufferSizeCallback(handle, FramebufferSizeCallback);
    return window;
}

Window::~Window() {
    if (!window_) return;
    glfwDestroyWindow(window_);
    if (--liveWindows == 0) glfwTerminate();
}

bool Window::ShouldClose() const { return glfwWindowShouldClose(window_); }
void Window::RequestClose() { glfwSetWindowShouldClose(window_, GLFW_TRUE); }
// GLFW calls the static callbacks below from inside this call, so the on... handlers run before it
// returns.
void Window::PollEvents() { glfwPollEvents(); }
void Window::SwapBuffers() { glfwSwapBuffers(window_); }
double Window::GetTime() const { return glfwGetTime(); }

Vec2 Window::GetFramebufferSize() const {
    int w = 0;
    int h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Reports no insets: the whole framebuffer counts as safe.
Rect Window::GetSafeArea() const {
    const Vec2 size = GetFramebufferSize();
    return {0.0f, 0.0f, size.x, size.y};
}

Vec2 Window::ToFramebuffer(double x, double y) const {
    // Cursor positions are in screen coordinates from the top-left; the UI wants framebuffer
    // pixels from the bottom-left.
    int ww = 0;
    int wh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    Vec2 fb = GetFramebufferSize();
    // With an 800x600 window and a 1600x1200 framebuffer, the cursor at (100,50) becomes
    // (200,1100). A window size of zero falls back to a scale of 1 and avoids a division by zero.
    float sx = ww > 0 ? fb.x / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? fb.y / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx, fb.y - static_cast<float>(y) * sy};
}

void Window::ToggleFullscreen() {
    if (!fullscreen_) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) {
            Log::Warning("[Window]: no monitor to go full screen on");
            return;
        }
        // The windowed place and size must be read before the switch, since afterwards these calls
        // describe the full-screen window.
        glfwGetWindowPos(window_, &windowedX_, &windowedY_);
        glfwGetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        fullscreen_ = true;
    } else {
        // A null monitor means windowed mode, in which GLFW ignores the refresh rate passed last.
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedWidth_, windowedHeight_, 0);
        fullscreen_ = false;
    }
}

void Window::MouseButtonCallback(GLFWwindow* handle, int button, int action, int /*mods*/) {
    Window* self = Owner(handle);
    // The left button is the finger; the others are not the game's.
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT || action == GLFW_REPEAT) return;
    const bool pressed = action == GLFW_PRESS;
    // Passes on changes only, so onPointer gets downs and ups in turn.
    if (pressed == self->mouseHeld_) return;
    // Recorded even when no handler is set, so one attached in the middle of a press does not get
    // the state reversed.
    self->mouseHeld_ = pressed;
    if (!self->onPointer) return;
    double x = 0.0;
    double y = 0.0;
    // GLFW's button callback carries no position, so the cursor is asked for it.
    glfwGetCursorPos(handle, &x, &y);
    self->onPointer(TouchPointers::kMousePointer, pressed ? PointerPhase::Down : PointerPhase::Up,
                    self->ToFramebuffer(x, y));
}

void Window::CursorCallback(GLFWwindow* handle, double x, double y) {
    Window* self = Owner(handle);
    // Moves are sent whether or not the button is held.
    if (self && self->onPointer) self->onPointer(TouchPointers::kMousePointer, PointerPhase::Move, self->ToFramebuffer(x, y));
}

void Window::KeyCallback(GLFWwindow* handle, int key, int /*scancode*/, int action, int /*mods*/) {
    Window* self = Owner(handle);
    // Key repeats and releases are dropped, so holding F11 reports a single press.
    if (!self || !self->onKeyPressed || action != GLFW_PRESS) return;
    WindowKey k = key == GLFW_KEY_ESCAPE ? WindowKey::Escape : key == GLFW_KEY_F11 ? WindowKey::F11 : WindowKey::Other;
    self->onKeyPressed(k);
}

void Window::FocusCallback(GLFWwindow* handle, int focused) {
    Window* self = Owner(handle);
    if (self && self->onFocus) self->onFocus(focused == GLFW_TRUE);
}

// The size is in framebuffer pixels, the same unit as GetFramebufferSize, not in the window's
// screen coordinates.
void Window::FramebufferSizeCallback(GLFWwindow* handle, int width, int height) {
    Window* self = Owner(handle);
    if (self && self->onResize) self->onResize({static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace Lumora
