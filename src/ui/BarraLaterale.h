#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "panel/PannelloView.h"
#include "ui/Elemento.h"

class QAbstractButton;
class QLabel;
class QMenu;
class QVBoxLayout;

namespace velarco {

// The panel's sidebar: the application's icon and the connection dot, the monitor's name and
// status line, then one button per tab, the chosen one in the control colour. A press sends
// the "scheda" action with the tab's raw value. At its foot, a notice when there is one and
// the rows of what the application offers besides the tabs.
class BarraLaterale final : public QWidget {
  public:
    static constexpr int larghezza = 200;

    // A row at the foot: its symbol, its Italian title (shown through L) and what it does.
    struct VoceFondo {
        const char* icona;
        const char* titolo;
        std::function<void()> fa;
    };

    explicit BarraLaterale(Elemento::Invia invia, QWidget* genitore = nullptr);

    void mostra(const PannelloView& vista);
    // The rows at the foot, in order, instead of the ones there were.
    void impostaFondo(std::vector<VoceFondo> voci);
    // The Italian text (shown through L) of the notice above them; none hides it.
    void impostaAvviso(const char* avviso);

    QLabel& titolo() { return *titolo_; }
    // Shown with several ASUS monitors: its link opens the menu that chooses the one driven.
    QLabel& sceltaMonitor() { return *sceltaMonitor_; }
    QMenu& menuMonitor() { return *menuMonitor_; }
    QLabel& stato() { return *stato_; }
    QWidget& punto() { return *punto_; }
    // The tab buttons, in sidebar order.
    const std::vector<QAbstractButton*>& schede() const { return pulsanti_; }
    const std::vector<QAbstractButton*>& fondo() const { return pulsantiFondo_; }
    QLabel& avviso() { return *avviso_; }

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    // The foot's texts in the language of now.
    void traduciFondo();
    void mostraSceltaMonitor(const std::vector<PannelloView::Intestazione::Monitor>& monitor);

    Elemento::Invia invia_;
    QLabel* icona_;
    QWidget* punto_;
    QLabel* titolo_;
    QLabel* stato_;
    QLabel* sceltaMonitor_;
    QMenu* menuMonitor_;
    std::vector<PannelloView::Intestazione::Monitor> monitor_;
    QVBoxLayout* elenco_;
    std::vector<QAbstractButton*> pulsanti_;
    std::vector<PannelloView::VoceScheda> voci_;
    QLabel* avviso_;
    const char* testoAvviso_ = nullptr;
    QVBoxLayout* piede_;
    std::vector<QAbstractButton*> pulsantiFondo_;
    std::vector<VoceFondo> vociFondo_;
};

}  // namespace velarco
