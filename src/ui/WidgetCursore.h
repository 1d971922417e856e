#pragma once

#include "ui/BarraCursore.h"
#include "ui/Elemento.h"

class QLabel;

namespace velarco {

// A slider row for one monitor control: the title and the value on one line, the slider
// below. The slider runs in hundredths of a unit, so the value it sends is the position
// rounded to the nearest integer, halves away from zero.
class WidgetCursore final : public Elemento {
  public:
    // Hundredths of a unit per step of the Qt slider.
    static constexpr int scala = 100;

    explicit WidgetCursore(Invia invia, QWidget* genitore = nullptr);

    BarraCursore& cursore() { return *cursore_; }
    QLabel& numero() { return *numero_; }

    // The value a slider position sends.
    static int arrotonda(int posizione);

  protected:
    void applica(const Blocco& blocco) override;

  private:
    QLabel* titolo_;
    QLabel* numero_;
    BarraCursore* cursore_;
};

}  // namespace velarco
