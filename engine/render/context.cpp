/*
 * Creates or adopts the OpenGL context and swaps the matching render device in and out. One static
 * ContextState records what is live: CreateHeadless and AttachCurrent fill it and install a GL
 * device, and Shutdown puts the null device back and clears the state. A context has to be current
 * both when a GL device is made and when it is released, because both steps issue GL calls. The
 * size accessors combine this state with Screen's size.
 */
#include "engine/render/context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/device.h"

namespace engine {

namespace {

// display and context are set for a headless context alone. With a window they keep their EGL_NO
// values, and Shutdown leaves the window's context to its owner.
struct ContextState {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    bool headless = false;
    bool live = false;
    int drawableW = 0, drawableH = 0;
};

ContextState& S() {
    static ContextState s;
    return s;
}

bool Fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    Log::Warning("[Render] no headless GL context: " + reason);
    return false;
}

bool CheckVersion(std::string* why) {
    int version = epoxy_gl_version();
    // epoxy reports major * 10 + minor, so 3.3 is 33, and a 3.1 context arrives as 31 and fails.
    if (version < 33)
        return Fail(why,
                    "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) + " is below 3.3");
    return true;
}

}  // namespace

bool GraphicsContext::CreateHeadless(std::string* why) {
    ContextState& s = S();
    if (s.live && s.headless) return true;
    if (s.live) return Fail(why, "a window context is already attached");
    if (!epoxy_has_egl()) return Fail(why, "EGL is not available");
    // EGL_NO_DISPLAY asks for client extensions, which can be queried before a display exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return Fail(why, "EGL_MESA_platform_surfaceless is not supported");
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return Fail(why, "no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return Fail(why, "eglInitialize failed");
    // EGL starts out bound to OpenGL ES, so desktop OpenGL has to be chosen before the context is
    // created. From here on a failure undoes the earlier steps in reverse: the context first, then
    // the display.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(display);
        return Fail(why, "EGL cannot bind desktop OpenGL");
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    24,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        eglTerminate(display);
        return Fail(why, "no EGL config for OpenGL");
    }
    const EGLint contextAttribs[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return Fail(why, "cannot create an OpenGL 3.3 core context");
    }
    // There is no surface to draw on, so framebuffer 0 cannot be used, and the GL device renders
    // its screen into a texture instead.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        return Fail(why, "cannot make the context current");
    }
    if (!CheckVersion(why)) {
        // EGL keeps a destroyed context alive while it is current, so it is unbound first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        eglTerminate(display);
        return false;
    }
    s.display = display;
    s.context = context;
    s.headless = true;
    s.live = true;
    render::SetDevice(render::MakeGLDevice(true));
    Log::Info("[Render] headless " + render::CurrentDevice().description());
    return true;
}

bool GraphicsContext::AttachCurrent() {
    ContextState& s = S();
    if (s.live) Shutdown();
    if (!CheckVersion(nullptr)) return false;
    s.headless = false;
    s.live = true;
    render::SetDevice(render::MakeGLDevice(false));
    Log::Info("[Render] window " + render::CurrentDevice().description());
    return true;
}

void GraphicsContext::Shutdown() {
    ContextState& s = S();
    if (!s.live) return;
    // The order matters: GL objects are deleted while the context is still current, then the
    // device is replaced, and the context goes last.
    render::ReleaseGLDevice(render::CurrentDevice());
    render::SetDevice(nullptr);
    if (s.headless) {
        eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(s.display, s.context);
        eglTerminate(s.display);
    }
    // This clears the drawable size too, so SetDrawableSize has to be called again after a new
    // attach.
    s = ContextState{};
}

bool GraphicsContext::available() { return S().live; }
bool GraphicsContext::headless() { return S().headless; }
std::string GraphicsContext::description() { return render::CurrentDevice().description(); }

void GraphicsContext::SetDrawableSize(int width, int height) {
    S().drawableW = width;
    S().drawableH = height;
}

int GraphicsContext::drawableWidth() {
    const ContextState& s = S();
    // A size of 0 means that none was reported. The fallback is at least 1, so no caller gets an
    // empty target size.
    if (!s.headless && s.drawableW > 0) return s.drawableW;
    return std::max(1, Screen::width());
}

int GraphicsContext::drawableHeight() {
    const ContextState& s = S();
    if (!s.headless && s.drawableH > 0) return s.drawableH;
    return std::max(1, Screen::height());
}

}  // namespace engine
