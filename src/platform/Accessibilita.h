#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/AreaDiLavoro.h"
#include "platform/Geometria.h"
#include "platform/MotivoDesktopAssente.h"

namespace velarco {

// A handle on one window of another application, valid while that window exists; after it
// closes every call on it fails.
struct RiferimentoFinestra {
    Pid pid = 0;
    std::uint64_t id = 0;
    bool operator==(const RiferimentoFinestra&) const = default;
};

// Reading and moving other applications' windows, which the user must allow (the
// accessibility permission). Without the permission every window call fails.
//
// Positions are in the global display space of Display: points, top-left origin, y growing
// downwards. Each read fails on its own (none): an application may expose a window's title but
// not its size. Safe from any thread; the real backends are meant for the main thread.
class Accessibilita {
  public:
    virtual ~Accessibilita() = default;

    // Whether this application may control other applications' windows. With `chiedi` and
    // the permission missing, the system asks the user to grant it (the answer comes later:
    // this call still returns false).
    virtual bool autorizzato(bool chiedi) = 0;

    // The application's windows, in its own order (front to back); none when it cannot be
    // asked (not running, not accessible, no permission).
    virtual std::optional<std::vector<RiferimentoFinestra>> finestre(Pid pid) = 0;

    // The application's window with the keyboard focus; none on error or when it has none.
    virtual std::optional<RiferimentoFinestra> finestraAttiva(Pid pid) = 0;

    virtual std::optional<std::string> titolo(const RiferimentoFinestra& finestra) = 0;
    virtual std::optional<Punto> posizione(const RiferimentoFinestra& finestra) = 0;  // top-left
    virtual std::optional<Dimensione> dimensione(const RiferimentoFinestra& finestra) = 0;
    virtual std::optional<bool> ridotta(const RiferimentoFinestra& finestra) = 0;  // minimised

    // Requests a new position or size; the application may adjust or ignore it. False when
    // the request could not be delivered.
    virtual bool impostaPosizione(const RiferimentoFinestra& finestra, Punto posizione) = 0;
    virtual bool impostaDimensione(const RiferimentoFinestra& finestra, Dimensione dimensione) = 0;

    // Why no window of another application can be moved in this session whatever the user
    // allows, for the user to know; none where they can.
    virtual std::optional<MotivoDesktopAssente> motivoAssenza() { return std::nullopt; }
};

}  // namespace velarco
