#pragma once

#include <QWidget>
#include <vector>

#include "panel/PannelloView.h"
#include "ui/Elemento.h"

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace velarco {

// The panel's sidebar: the application's icon and the connection dot, the monitor's name and
// status line, then one button per tab, the chosen one in the control colour. A press sends
// the "scheda" action with the tab's raw value.
class BarraLaterale final : public QWidget {
  public:
    static constexpr int larghezza = 200;

    explicit BarraLaterale(Elemento::Invia invia, QWidget* genitore = nullptr);

    void mostra(const PannelloView& vista);

    QLabel& titolo() { return *titolo_; }
    QLabel& stato() { return *stato_; }
    QWidget& punto() { return *punto_; }
    // The tab buttons, in sidebar order.
    const std::vector<QAbstractButton*>& schede() const { return pulsanti_; }

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    Elemento::Invia invia_;
    QLabel* icona_;
    QWidget* punto_;
    QLabel* titolo_;
    QLabel* stato_;
    QVBoxLayout* elenco_;
    std::vector<QAbstractButton*> pulsanti_;
    std::vector<PannelloView::VoceScheda> voci_;
};

}  // namespace velarco
