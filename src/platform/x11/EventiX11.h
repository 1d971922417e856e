#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Abbonati.h"
#include "platform/Accessibilita.h"
#include "platform/Eventi.h"

struct _XDisplay;

namespace velarco {

// Input on an X server. Left clicks anywhere are XInput 2 raw button presses selected on the
// root window: nothing is grabbed, so every program keeps its clicks; they are read on a thread
// of their own and delivered on the main queue. Keys and relative pointer moves are posted
// through XTest, the modifiers pressed around the key as a hand would. The windows on screen are
// the window manager's stacking list (`_NET_CLIENT_LIST_STACKING`) front to back, the mapped
// ones other than docks and desktops, with their outer frames as `finestre` reads them, their
// `_NET_WM_WINDOW_OPACITY` and their `_NET_WM_PID`. Positions are in display space (the
// primary monitor's corner at the origin). Thread-safe.
class EventiX11 final : public Eventi {
  public:
    // None when the server at `display` does not open or lacks XInput 2 or XTest. `finestre`
    // gives the windows' frames and must outlive this object.
    static std::unique_ptr<EventiX11> apri(const std::string& display, Accessibilita& finestre);
    ~EventiX11() override;
    EventiX11(const EventiX11&) = delete;
    EventiX11& operator=(const EventiX11&) = delete;

    Punto puntatore() override;
    void tasto(std::uint32_t codice, bool giu, std::uint64_t modificatori) override;
    // XTest moves the pointer by the deltas; the destination follows from them.
    void muoviPuntatore(Punto verso, std::int64_t deltaX, std::int64_t deltaY) override;
    Iscrizione suClicSinistro(std::function<void()> azione) override;
    std::vector<FinestraASchermo> finestre() override;

  private:
    EventiX11(_XDisplay* richieste, _XDisplay* ascolto, int opcodeXI, Accessibilita& finestre);
    void ascolta();
    void consumaEventi();
    void sveglia();

    _XDisplay* richieste_;  // queries and posted input, under mutex_
    _XDisplay* ascolto_;    // the clicks, read by filo_ alone
    int opcodeXI_;
    // The atoms the window list reads, interned once.
    struct Atomi {
        unsigned long pila = 0, tipo = 0, dock = 0, desktop = 0, pid = 0, opacita = 0;
    } atomi_;
    Accessibilita& finestre_;
    std::mutex mutex_;
    std::optional<Abbonati<>> abbonati_;
    bool fermati_ = false;
    int sveglia_[2] = {-1, -1};
    std::thread filo_;
};

}  // namespace velarco
