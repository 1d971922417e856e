#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/Iscrizione.h"
#include "platform/MotivoDesktopAssente.h"

namespace velarco {

// A registered hot key, to unregister it later; never 0.
using RiferimentoTasto = std::uint64_t;

// What the system answered to a registration.
struct RegistrazioneTasto {
    std::optional<RiferimentoTasto> riferimento{};  // set when the hot key is registered
    // When refused: whether because the combination is already taken (by another
    // application, or by this one under another registration).
    bool giaInUso = false;
};

// Global hot keys: key combinations that reach this application whichever one is in front.
// Keys are the Apple keyboard's virtual key codes; modifiers use the hot-key layout: Shift
// 0x200, Control 0x1000, Option 0x800, Command 0x100. Meant for the main queue.
class TastiRapidi {
  public:
    virtual ~TastiRapidi() = default;

    // Registers the combination; its presses are delivered with `id`.
    virtual RegistrazioneTasto registra(std::uint32_t id, std::uint32_t tasto,
                                        std::uint32_t modificatori) = 0;

    // Frees a registered combination; harmless for one already freed.
    virtual void annulla(RiferimentoTasto riferimento) = 0;

    // Calls `azione` on the world's main queue with the id of each registered hot key pressed,
    // once per press.
    virtual Iscrizione suPressione(std::function<void(std::uint32_t id)> azione) = 0;

    // Why no hot key can be registered in this session, for the user to know; none where they
    // can (a combination may still be refused on its own).
    virtual std::optional<MotivoDesktopAssente> motivoAssenza() { return std::nullopt; }
};

}  // namespace velarco
