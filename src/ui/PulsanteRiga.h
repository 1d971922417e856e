#pragma once

#include <QAbstractButton>

#include "descrizioni/Tema.h"

class QHBoxLayout;

namespace velarco {

// A plain button over a whole row, on a rounded background, holding whatever widgets its
// layout is given (they let the press through to it).
class PulsanteRiga final : public QAbstractButton {
  public:
    explicit PulsanteRiga(QWidget* genitore = nullptr);

    QHBoxLayout& disposizione() { return *disposizione_; }
    // The background: `colore` at `opacita`.
    void sfondo(Tema::Colore colore, qreal opacita);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int larghezza) const override;

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void childEvent(QChildEvent* evento) override;

  private:
    QHBoxLayout* disposizione_;
    Tema::Colore colore_ = Tema::chip;
    qreal opacita_ = 0.5;
};

}  // namespace velarco
