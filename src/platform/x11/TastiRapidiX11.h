#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Abbonati.h"
#include "platform/TastiRapidi.h"

struct _XDisplay;

namespace velarco {

// Global hot keys as key grabs on the X server's root window, over a connection of their own.
// Each combination is grabbed with every state of the lock modifiers (Caps, Num, Scroll
// Lock), so that a lit lock does not hide it; a grab the server refuses (another client holds
// it) is a registration refused as already in use. Presses are read on a thread of their own
// and delivered on the main queue.
class TastiRapidiX11 final : public TastiRapidi {
  public:
    // None when the server at `display` does not open.
    static std::unique_ptr<TastiRapidiX11> apri(const std::string& display);
    ~TastiRapidiX11() override;
    TastiRapidiX11(const TastiRapidiX11&) = delete;
    TastiRapidiX11& operator=(const TastiRapidiX11&) = delete;

    RegistrazioneTasto registra(std::uint32_t id, std::uint32_t tasto,
                                std::uint32_t modificatori) override;
    void annulla(RiferimentoTasto riferimento) override;
    Iscrizione suPressione(std::function<void(std::uint32_t id)> azione) override;

  private:
    struct Combinazione {
        std::uint32_t id;
        int codiceX;
        unsigned int modificatori;
    };

    explicit TastiRapidiX11(_XDisplay* display);
    // Grabs (or ungrabs) the combination under every state of the lock modifiers; gives
    // whether the server accepted all of them. Called with mutex_ held.
    bool afferra(const Combinazione& combinazione);
    void rilascia(const Combinazione& combinazione);
    void ascolta();
    void consumaEventi();
    void sveglia();

    _XDisplay* display_;
    unsigned int blocchi_ = 0;  // the lock modifiers' masks
    std::mutex mutex_;
    std::map<RiferimentoTasto, Combinazione> registrate_;
    RiferimentoTasto prossimo_ = 1;
    std::optional<int> premuto_;  // the grabbed key held down, to skip its auto-repeat
    std::optional<Abbonati<std::uint32_t>> abbonati_;
    bool fermati_ = false;
    int sveglia_[2] = {-1, -1};
    std::thread filo_;
};

}  // namespace velarco
