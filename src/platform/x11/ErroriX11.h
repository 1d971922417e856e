#pragma once

namespace velarco {

// Makes X errors the failed calls' own results for the whole process: a window gone or a
// server going away must not end it, which Xlib's default handler does.
void ignoraErroriX();

}  // namespace velarco
