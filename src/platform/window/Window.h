#pragma once

#include "platform/math/Vec2.h"

#include <functional>
#include <memory>
#include <string>

struct GLFWwindow;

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

// One desktop window with an OpenGL ES 3.0 context made current on the calling thread.
// Positions handed to listeners are framebuffer pixels with the origin at the bottom-left and
// y up (the UI's convention), so high-density displays and flipped window coordinates never
// reach game code. Main thread only.
class Window {
public:
    // Nothing (and a logged error) when GLFW or the GL context cannot be brought up.
    static std::unique_ptr<Window> Create(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ShouldClose() const;
    void RequestClose();
    // Delivers pending window events to the listeners.
    void PollEvents();
    void SwapBuffers();
    double GetTime() const;

    // Framebuffer size in pixels.
    Vec2 GetFramebufferSize() const;
    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }

    std::function<void(int button, bool pressed, Vec2 position)> onMouseButton;
    std::function<void(Vec2 position)> onMouseMove;
    std::function<void(WindowKey key)> onKeyPressed;
    std::function<void(bool focused)> onFocus;
    std::function<void(Vec2 framebufferSize)> onResize;

private:
    Window() = default;
    Vec2 ToFramebuffer(double x, double y) const;

    static void MouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
    static void CursorCallback(GLFWwindow* window, double x, double y);
    static void KeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void FocusCallback(GLFWwindow* window, int focused);
    static void FramebufferSizeCallback(GLFWwindow* window, int width, int height);

    GLFWwindow* window_ = nullptr;
    bool fullscreen_ = false;
    int windowedX_ = 0;
    int windowedY_ = 0;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

}  // namespace Lumora
