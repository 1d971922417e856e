#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/VoceMenu.h"
#include "descrizioni/Azione.h"
#include "monitor/LimitiVCP.h"

namespace velarco {

class Mondo;

// The status-bar menu: its description, built afresh every time the menu opens from what the
// owners of the state know (it never asks the monitor anything), and what its items do when
// chosen. One per world; main queue only.
class MenuBarra {
  public:
    explicit MenuBarra(Mondo& mondo);
    static MenuBarra& shared();

    // Every item of the menu, top to bottom, titles in the interface language. Keys are
    // stable across rebuilds and unique among siblings.
    std::vector<VoceMenu> costruisci() const;

    // Does what a chosen item asks. Every action the menu carries except Comando::esci: ending
    // the process is the shell's (it stops its event loop; nothing in the core needs to
    // happen). Other views' actions, and arguments that no item of the menu would carry, are
    // ignored.
    void esegui(const Azione& azione);

    // A slider row moved to `valore` (rounded): the control is set through the write queue,
    // which keeps only the latest value of a quick drag.
    void cursoreMosso(std::uint8_t ctrl, int valore);

  private:
    void scegli(LimitiVCP::Scrittura scelta);
    void disponi(const Azione& azione);

    Mondo& mondo_;
};

}  // namespace velarco
