#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <vector>

namespace velarco {

// Makes X errors the failed calls' own results for the whole process: a window gone or a
// server going away must not end it, which Xlib's default handler does.
void ignoraErroriX();

// The error codes the server answers `richieste` with on `display` (BadAccess for a key another
// client holds, ...), waited for before returning. Errors of other connections and threads stay
// ignored meanwhile: Xlib has one handler for the whole process, so it is never swapped.
std::vector<unsigned char> erroriDi(::Display* display, const std::function<void()>& richieste);

}  // namespace velarco
