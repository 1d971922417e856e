#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "panel/AbbinaView.h"

class QVBoxLayout;

namespace velarco {

class ElencoElementi;
class PannelloModel;

// The white-matching controls window: the controls' description rendered with the panel's
// elements and updated in place, described again once per turn of the event loop after any
// model notice or action. Not resizable; the theme's panel colour behind it; above the patches.
// Its close button, "Chiudi" and Escape all close it, and `chiusa` hears of it once.
class FinestraAbbina final : public QWidget {
  public:
    static constexpr int larghezza = 400;

    FinestraAbbina(std::function<void(double livello)> livello, std::function<void()> chiusa);
    ~FinestraAbbina() override;

    // Describes the controls now and shows the description.
    void aggiorna();

    const AbbinaView& vista() const { return vista_; }
    const ElencoElementi& elementi() const { return *elementi_; }

  protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private:
    void esegui(const Azione& azione);
    void pianifica();

    PannelloModel& modello_;
    AbbinaView vista_;
    std::function<void()> chiusa_;
    std::vector<int> osservatori_;
    QVBoxLayout* colonna_;
    std::unique_ptr<ElencoElementi> elementi_;
    QTimer ridisegno_;
};

}  // namespace velarco
