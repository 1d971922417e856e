#include "platform/x11/ErroriX11.h"

#include <mutex>

namespace velarco {

namespace {

// The requests being checked on this thread: Xlib calls the handler on the thread that reads
// the reply, which is the one waiting in XSync.
struct Controllo {
    ::Display* display = nullptr;
    std::vector<unsigned char> errori;
};
thread_local Controllo* tControllo = nullptr;

int annotaOIgnora(::Display* display, XErrorEvent* errore) {
    if (tControllo != nullptr && tControllo->display == display)
        tControllo->errori.push_back(errore->error_code);
    return 0;
}

}  // namespace

void ignoraErroriX() {
    static std::once_flag installato;
    std::call_once(installato, [] { XSetErrorHandler(annotaOIgnora); });
}

std::vector<unsigned char> erroriDi(::Display* display, const std::function<void()>& richieste) {
    ignoraErroriX();
    // Replies still owed for earlier requests are not this check's.
    XSync(display, False);
    Controllo controllo{display, {}};
    tControllo = &controllo;
    richieste();
    XSync(display, False);
    tControllo = nullptr;
    return std::move(controllo.errori);
}

}  // namespace velarco
