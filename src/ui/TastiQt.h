#pragma once

#include <QKeyEvent>
#include <cstdint>
#include <optional>

#include "shortcuts/Combinazione.h"

namespace velarco {

// Qt's key events in the terms of the shortcuts: the Apple keyboard's virtual key code of the
// key (where it sits on a US keyboard: Shift+1 is still the 1 key) and the modifiers in the
// event-flag layout. Ctrl is Control, Alt is Option, Meta (the logo key) is Command.
namespace TastiQt {

// The key code of `tasto` (a Qt::Key); `modificatori` tells the keypad's keys apart. None for
// a modifier pressed alone and for keys the Apple keyboard does not have.
std::optional<std::uint32_t> codice(int tasto, Qt::KeyboardModifiers modificatori);
// Shift, Control, Option and Command among `modificatori`; nothing else.
std::uint64_t modificatori(Qt::KeyboardModifiers modificatori);
// The combination a key press makes; none when codice() has none.
std::optional<Combinazione> combinazione(const QKeyEvent& evento);

}  // namespace TastiQt

}  // namespace velarco
