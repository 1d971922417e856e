#pragma once

#include <QRectF>
#include <optional>

#include "ui/Elemento.h"

namespace velarco {

// The miniature of a window layout: the screen as a rounded 16:9 area fitted to the space
// offered, each zone a button over its part of it. The zone under the pointer is highlighted
// (one at a time); a click sends the zone's index.
class WidgetAnteprimaZone final : public Elemento {
  public:
    explicit WidgetAnteprimaZone(Invia invia, QWidget* genitore = nullptr);

    // Where the screen and each zone are drawn, in the widget's coordinates.
    QRectF schermo() const;
    QRectF zona(std::size_t indice) const;
    // The zone under the pointer; none when the pointer is over none.
    std::optional<std::size_t> sopra() const { return sopra_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int larghezza) const override;
    QSize sizeHint() const override;

  protected:
    void applica(const Blocco& blocco) override;
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

  private:
    std::optional<std::size_t> zonaIn(QPointF punto) const;
    void imposta(std::optional<std::size_t> sopra);

    std::optional<std::size_t> sopra_;
    std::optional<std::size_t> premuta_;
};

}  // namespace velarco
