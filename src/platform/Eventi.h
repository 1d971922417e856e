#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/AreaDiLavoro.h"
#include "platform/Geometria.h"
#include "platform/Iscrizione.h"
#include "platform/MotivoDesktopAssente.h"

namespace velarco {

// One window on screen as the window server lists it.
struct FinestraASchermo {
    Rettangolo limiti{};            // global display space: points, top-left origin
    std::optional<double> alpha{};  // opacity 0..1; none when the server gives no value
    Pid proprietario = 0;           // the owning process
};

// Synthetic input and what lies under the pointer. Key codes are the Apple keyboard's virtual
// key codes (the key's position: 13 is W, 49 is Space), the vocabulary of the whole system;
// modifier flags use the event-flag layout: Shift 0x20000, Control 0x40000, Option 0x80000,
// Command 0x100000. Safe from any thread.
class Eventi {
  public:
    virtual ~Eventi() = default;

    // Where the pointer is now, in the global display space (top-left origin).
    virtual Punto puntatore() = 0;

    // Posts a key press (`giu`) or release at the hardware level, as if typed, with the
    // modifier flags set on it. Other programs (Deskflow) see it like a real key.
    virtual void tasto(std::uint32_t codice, bool giu, std::uint64_t modificatori) = 0;

    // Posts a pointer move to `verso` whose relative movement fields read (deltaX, deltaY);
    // programs that follow relative motion (Deskflow on the other computer's side) use those.
    virtual void muoviPuntatore(Punto verso, std::int64_t deltaX, std::int64_t deltaY) = 0;

    // Calls `azione` on the world's main queue at every left-button press anywhere, in any
    // application; the pointer position then tells where.
    virtual Iscrizione suClicSinistro(std::function<void()> azione) = 0;

    // The windows on screen, front to back, without desktop elements (wallpaper, icons).
    virtual std::vector<FinestraASchermo> finestre() = 0;

    // Why no click can be watched and no input posted in this session, for the user to know;
    // none where they can.
    virtual std::optional<MotivoDesktopAssente> motivoAssenza() { return std::nullopt; }
};

}  // namespace velarco
