#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velarco {

// Reading a window's properties. A window that is gone or a property missing or of another
// type gives none; the caller's connection must not exit on X errors.

// A property of 32-bit items (CARDINAL, WINDOW, ATOM), as Xlib hands them: one long each.
std::optional<std::vector<unsigned long>> valori32(::Display* display, Window finestra, Atom nome,
                                                   Atom tipo);

// The first item of such a property.
std::optional<unsigned long> valore32(::Display* display, Window finestra, Atom nome, Atom tipo);

// What the running EWMH window manager says it supports (`_NET_SUPPORTED`); none when no such
// window manager runs (`_NET_SUPPORTING_WM_CHECK` missing, or its window not naming itself).
std::optional<std::vector<unsigned long>> supportatiDalWindowManager(::Display* display,
                                                                     Window radice);

// Where display space starts in the root window: the primary RandR monitor's corner (the first
// monitor's without a primary), as the screens and displays of this server count it.
std::pair<int, int> origineSchermo(::Display* display, Window radice);

// A property of 8-bit items of the given type, as bytes.
std::optional<std::string> byte8(::Display* display, Window finestra, Atom nome, Atom tipo);

}  // namespace velarco
