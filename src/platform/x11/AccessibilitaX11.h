#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/Accessibilita.h"

namespace velarco {

// Other applications' windows on an X server, through the window manager's EWMH properties
// and requests, over a connection of its own. No permission is asked: allowed whenever an
// EWMH window manager runs (one that moves windows on request or lists them in stacking
// order). An application's windows are the managed windows carrying its _NET_WM_PID, panels
// and desktops left out; a window's position and size are those of its outer frame (the
// decorations included), in display space (the primary monitor's top-left corner at the
// origin). A window is un-maximised before it is moved or sized, since a maximised one would
// not follow; the call then waits (half a second at most) for the window manager to have done
// it. RiferimentoFinestra::id is the window's XID. A window that is gone makes each
// call fail. Thread-safe.
class AccessibilitaX11 final : public Accessibilita {
  public:
    // None when the server at `display` does not open.
    static std::unique_ptr<AccessibilitaX11> apri(const std::string& display);
    ~AccessibilitaX11() override;
    AccessibilitaX11(const AccessibilitaX11&) = delete;
    AccessibilitaX11& operator=(const AccessibilitaX11&) = delete;

    bool autorizzato(bool chiedi) override;
    // Without an EWMH window manager: nothing to ask the user for, only a reason to give.
    std::optional<MotivoDesktopAssente> motivoAssenza() override;
    std::optional<std::vector<RiferimentoFinestra>> finestre(Pid pid) override;
    std::optional<RiferimentoFinestra> finestraAttiva(Pid pid) override;
    std::optional<std::string> titolo(const RiferimentoFinestra& finestra) override;
    std::optional<Punto> posizione(const RiferimentoFinestra& finestra) override;
    std::optional<Dimensione> dimensione(const RiferimentoFinestra& finestra) override;
    std::optional<bool> ridotta(const RiferimentoFinestra& finestra) override;
    bool impostaPosizione(const RiferimentoFinestra& finestra, Punto posizione) override;
    bool impostaDimensione(const RiferimentoFinestra& finestra, Dimensione dimensione) override;

  private:
    struct Connessione;
    explicit AccessibilitaX11(std::unique_ptr<Connessione> connessione);

    std::mutex mutex_;  // guards the connection
    std::unique_ptr<Connessione> x_;
};

}  // namespace velarco
