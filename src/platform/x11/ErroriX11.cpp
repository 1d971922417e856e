#include "platform/x11/ErroriX11.h"

#include <X11/Xlib.h>

namespace velarco {

namespace {

int erroreIgnorato(::Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

void ignoraErroriX() {
    XSetErrorHandler(erroreIgnorato);
}

}  // namespace velarco
