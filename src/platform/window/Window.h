#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/window/TouchPointers.h"

#include <functional>
#include <memory>
#include <string>

struct GLFWwindow;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenVisibilityChangeEvent;

namespace Lumora {

struct WindowSettings {
    std::string title = "Lumora";
    int width = 540;  // portrait, half a 1080 x 1920 phone
    int height = 960;
    bool resizable = true;
    bool visible = true;
    bool vsync = true;
};

enum class WindowKey { Escape, F11, Other };
enum class PointerPhase { Down, Move, Up };

// One window with an OpenGL ES 3.0 context made current on the calling thread: a desktop window
// (GLFW on EGL), or in the web build the page's canvas (the element with id "canvas") with a
// WebGL 2 context, whose size the page decides.
// Positions handed to listeners are framebuffer pixels with the origin at the bottom-left and
// y up (the UI's convention), so high-density displays and flipped window coordinates never
// reach game code. The mouse's left button is pointer 0 (TouchPointers::kMousePointer); each
// finger on a touch screen is a pointer of its own from 1. Main thread only.
class Window {
public:
    // Nothing (and a logged error) when the window or the GL context cannot be brought up.
    static std::unique_ptr<Window> Create(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ShouldClose() const;
    void RequestClose();
    // Delivers pending window events to the listeners. In the page, events arrive between
    // frames by themselves; this only notices a new canvas size.
    void PollEvents();
    void SwapBuffers();
    double GetTime() const;

    // Framebuffer size in pixels.
    Vec2 GetFramebufferSize() const;
    // The part of the framebuffer that no notch, rounded corner or system bar covers (pixels,
    // origin bottom-left); the whole framebuffer on a desktop.
    Rect GetSafeArea() const;
    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }

    std::function<void(int pointerId, PointerPhase phase, Vec2 position)> onPointer;
    std::function<void(WindowKey key)> onKeyPressed;
    // Focus lost or back; in the page, hidden or shown again (a phone's app switch).
    std::function<void(bool focused)> onFocus;
    std::function<void(Vec2 framebufferSize)> onResize;

private:
    Window() = default;

    bool fullscreen_ = false;
#ifdef __EMSCRIPTEN__
    // The page's canvas: its CSS size (element pixels) and framebuffer size as last seen.
    void MeasureCanvas();
    Vec2 CssToFramebuffer(Vec2 css) const { return PageToFramebuffer(css, cssSize_, framebuffer_); }

    static int MouseCallback(int type, const EmscriptenMouseEvent* event, void* user);
    static int TouchCallback(int type, const EmscriptenTouchEvent* event, void* user);
    static int KeyCallback(int type, const EmscriptenKeyboardEvent* event, void* user);
    static int VisibilityCallback(int type, const EmscriptenVisibilityChangeEvent* event, void* user);

    int context_ = 0;
    Vec2 cssSize_;
    Vec2 framebuffer_;
    Rect safeArea_;
    bool mouseHeld_ = false;
    TouchPointers touches_;
#else
    Vec2 ToFramebuffer(double x, double y) const;

    static void MouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
    static void CursorCallback(GLFWwindow* window, double x, double y);
    static void KeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void FocusCallback(GLFWwindow* window, int focused);
    static void FramebufferSizeCallback(GLFWwindow* window, int width, int height);

    GLFWwindow* window_ = nullptr;
    bool mouseHeld_ = false;
    int windowedX_ = 0;
    int windowedY_ = 0;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
#endif
};

}  // namespace Lumora
