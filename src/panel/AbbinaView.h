#pragma once

#include <functional>
#include <vector>

#include "descrizioni/Azione.h"
#include "descrizioni/Blocco.h"

namespace velarco {

class PannelloModel;

// The white-matching controls as plain data, and what their elements do: the patch level, the
// three gain rows, the ASUS brightness, the Studio Display's brightness and the button that
// gives it the ASUS monitor's nits, neutral gains, saving the correction for the Studio Display
// copy, and closing. Gains and brightness go to the monitor at once through the panel model;
// only saving makes the correction last. The windows around it hear of a new patch level and
// of closing through the functions it is given. Main queue only.
class AbbinaView {
  public:
    // The actions its elements send besides the panel's imposta {code, value}:
    //   campitura {percent}, studio {percent}, pareggiaLuminosita, guadagniNeutri,
    //   salvaCorrezione, chiudi. Other views' actions are ignored.
    AbbinaView(PannelloModel& m, std::function<void(double livello)> livello,
               std::function<void()> chiudi);

    // The controls appear: the panel model starts, and the Studio Display's brightness is read
    // again (the old value stays when it cannot be).
    void appare();

    std::vector<Blocco> descrivi() const;
    void esegui(const Azione& azione);

    double livello() const { return livello_; }
    double studio() const { return studio_; }
    bool salvato() const { return salvato_; }

  private:
    void impostaStudio(double valore);

    PannelloModel& m_;
    std::function<void(double)> suLivello_;
    std::function<void()> suChiudi_;
    double livello_ = 1.0;
    double studio_;
    bool salvato_ = false;
};

}  // namespace velarco
