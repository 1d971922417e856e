#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "monitor/EsitoDDC.h"
#include "monitor/ValoreVCP.h"
#include "platform/IdentitaDisplay.h"
#include "platform/ServiziAV.h"

namespace velarco {

// The only code that exchanges bytes with the monitor: VESA DDC/CI over the I2C channel of
// the external display. Every operation blocks for tens of milliseconds up to seconds (its
// waits go through the world's clock) and must run off the user-interface thread. Its state
// (the lock and the cached channel) belongs to the current world.
namespace DDC {

// Serialises every I2C transaction of the process; held across the protocol's fixed delays.
std::mutex& lock();

// Reads one VCP code, up to `tries` exchanges 40 ms apart. Fails when there is no monitor,
// at once when the monitor answers that it lacks the code, or when every try failed (with the
// last one's reason); a failure in which the monitor never answered also forgets the cached
// channel, so the next call discovers the monitor again.
EsitoDDC<ValoreVCP> get(std::uint8_t code, int tries = 4);

// Writes one VCP code (`value` in 0...0xFFFF; anything else is refused without traffic).
// With `verify`, waits for the value to take effect in 50 ms slices and reads it back,
// writing again up to the code's attempt limit. `superato` (the write has been overtaken) is
// asked after every slice and after every failed check; true abandons the write. A failure
// gives the last attempt's reason: its read-back's, or `nonConfermato` when the read-back
// disagreed.
EsitoDDC<Fatto> set(std::uint8_t code, int value, bool verify = true,
                    const std::function<bool()>& superato = {});

// Which display the monitor link talks to: the one the identification chose (its EDID
// identity), or none to take any external connection. Discovery prefers the connection of that
// display and probes only among connections whose display the platform cannot tell, so that
// another DDC/CI monitor plugged in first is never driven in its place. Cheap, never waits for
// the bus; a change is picked up by the next operation.
void scegliDisplay(std::optional<IdentitaDisplay> display);

// A capability string, and the display whose connection it was read through (none when the
// platform cannot tell which display that is).
struct TestoCapacita {
    std::string testo;
    std::optional<IdentitaDisplay> display;
};

// The monitor's capability string; fails when unreadable (with the reason of the last try of
// the chunk that ran out of them, which also forgets the cached channel) or without "vcp(".
EsitoDDC<TestoCapacita> capabilities();

// The orientation sensor (VCP 0xAA): 1 = 0°, 2 = 90°, 3 = 180°, 4 = 270°; none otherwise.
std::optional<int> monitorOrientation();

// Whether a read-back `cur` confirms a write of `value`. Gamma (0x72) and the ProArt mode
// (0xE3) carry their choice in the high byte, and firmwares report various low bytes, so there
// only the bytes above the low one must agree.
bool corrisponde(std::uint8_t code, int cur, int value);

// Whether DDC/CI traffic may go on now: not while DisplayWidget Center runs, which talks to the
// same monitor over the same channel. Every operation asks this, in discovery.
bool busLibero();

// Why the monitor has gone silent: the reason of the latest operation in which it gave no
// answer of its own (a value, "unsupported", the null message), none once one hears it again,
// and before any. Cheap, never waits for the bus.
std::optional<ErroreDDC> silenzio();

// Internal steps, called with lock() held.
// Service discovery: the cached channel, or the chosen display's, probing several. Busy while
// the bus is not free; otherwise, without a channel that answers, why.
EsitoDDC<std::shared_ptr<CanaleI2C>> monitor();
// One Get VCP exchange.
EsitoDDC<ValoreVCP> readOnce(CanaleI2C& service, std::uint8_t code);
// Forgets the cached channel.
void dimentica();

// The checks of an 11-byte Get VCP reply for `code`; the pair when it passes them all.
std::optional<ValoreVCP> leggiRisposta(std::span<const std::uint8_t, 11> risposta,
                                       std::uint8_t code);
// The same checks, telling the first one that fails: an answer without a value (unsupported,
// null message) from noise.
EsitoDDC<ValoreVCP> classificaRisposta(std::span<const std::uint8_t, 11> risposta,
                                       std::uint8_t code);

}  // namespace DDC

}  // namespace velarco
