#include "platform/window/sdl/WindowManager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <vector>

namespace platform::sdl {
namespace {

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

// The values of a window's property of one type, by the property's name; none when it is unset.
template <class T> std::vector<T> Property(Display* display, ::Window owner, const char* name, Atom type) {
    const Atom property = XInternAtom(display, name, True);
    if (property == None) {
        return {};
    }
    Atom found = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<T> values;
    if (XGetWindowProperty(display, owner, property, 0, 64, False, type, &found, &format, &count, &after,
                           &data) == Success &&
        found == type && data != nullptr) {
        const T* first = reinterpret_cast<const T*>(data);
        values.assign(first, first + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

} // namespace

bool HasWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) {
        // Wayland, and the other desktops SDL knows, always have a compositor that places windows.
        return true;
    }
    // A manager that follows the desktop conventions names its check window on the root window.
    Display* display = info.info.x11.display;
    return Property<::Window>(display, XDefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
               .size() == 1;
}

bool ManagerShowsFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) {
        return false;
    }
    Display* display = info.info.x11.display;
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    const std::vector<Atom> state = Property<Atom>(display, info.info.x11.window, "_NET_WM_STATE", XA_ATOM);
    return fullscreen != None && std::find(state.begin(), state.end(), fullscreen) != state.end();
}

} // namespace platform::sdl
