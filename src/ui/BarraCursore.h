#pragma once

#include <QSlider>

#include "descrizioni/Tema.h"

namespace velarco {

// The panel's horizontal slider, drawn in the theme's colours so that its track and thumb
// stand out on a card in either appearance: the track filled up to the thumb in the tint, the
// rest of it and a disabled thumb in muted tones. The style still places the thumb and handles
// the pointer.
class BarraCursore final : public QSlider {
  public:
    explicit BarraCursore(QWidget* genitore = nullptr);

    void impostaTinta(Tema::Colore tinta);

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    Tema::Colore tinta_ = Tema::control;
};

}  // namespace velarco
