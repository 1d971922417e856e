#pragma once

#include <vector>

#include "ui/Elemento.h"

class QAbstractButton;
class QGridLayout;

namespace velarco {

// A grid of mutually exclusive options, filled row by row in equal columns. The selected ones
// are drawn in the control colour; a disabled grid is drawn faded and sends nothing. The
// grid never changes its selection itself: the next description says what is selected.
class WidgetScelte final : public Elemento {
  public:
    explicit WidgetScelte(Invia invia, QWidget* genitore = nullptr);

    // The option buttons in list order.
    const std::vector<QAbstractButton*>& pulsanti() const { return pulsanti_; }

  protected:
    void applica(const Blocco& blocco) override;

  private:
    void ricostruisci(const Blocco& blocco);

    QGridLayout* griglia_;
    std::vector<QAbstractButton*> pulsanti_;
    int colonne_ = 0;
};

}  // namespace velarco
