#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Azione.h"
#include "app/VoceMenu.h"

namespace velarco {

class Mondo;

// The status-bar menu: its description, built afresh every time the menu opens from what the
// owners of the state know (it never asks the monitor anything), and what its items do when
// chosen. One per world; main queue only.
class MenuBarra {
  public:
    // What the switching logic shows and does in the screen-mode block. Until it is installed
    // the Mac's input and the other computer are unknown, there is no message, and the
    // switching and detection requests go nowhere.
    struct Commutazione {
        struct Stato {
            std::optional<std::string> nomeMac;    // name of the Mac's input, when known
            std::optional<std::string> nomeAltro;  // the other computer's input, when known
            std::optional<std::string> messaggio;  // the last failure, already translated
        };
        std::function<Stato()> stato{};
        std::function<void(const std::string& modo)> passa{};  // "mac", "pc" or "pbp"
        std::function<void()> rileva{};
    };

    explicit MenuBarra(Mondo& mondo);
    static MenuBarra& shared();

    // Set once at start-up by the switching logic.
    void impostaCommutazione(Commutazione commutazione);

    // Every item of the menu, top to bottom, titles in the interface language. Keys are
    // stable across rebuilds and unique among siblings.
    std::vector<VoceMenu> costruisci() const;

    // Does what a chosen item asks. Every action the menu carries except "esci": ending the
    // process is the shell's (it stops its event loop; nothing in the core needs to happen).
    // Arguments that no item of the menu would carry are ignored.
    void esegui(const Azione& azione);

    // A slider row moved to `valore` (rounded): the control is set through the write queue,
    // which keeps only the latest value of a quick drag.
    void cursoreMosso(std::uint8_t ctrl, int valore);

  private:
    void scegli(const std::vector<std::int64_t>& numeri);
    void disponi(const Azione& azione);

    Mondo& mondo_;
    Commutazione commutazione_;
};

}  // namespace velarco
