#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "descrizioni/Tema.h"
#include "panel/PannelloView.h"

class QScrollArea;
class QVBoxLayout;

namespace velarco {

class BarraLaterale;
class ElencoElementi;
class PannelloModel;
class WidgetSezione;
struct Azione;

// The control-panel window: the sidebar, and the chosen tab's sections as cards in a scroll
// area. Created once, then only hidden and shown again; its frame is kept in the user
// defaults. While shown, the panel model runs, and every change it announces (and every
// action) describes the panel again, once per turn of the event loop; the widgets are updated
// in place, so a slider under the pointer stays there and the scroll position holds. A
// change of tab or language builds the content anew, from the top. Its sidebar also offers the
// shell's settings and "About", and where the desktop has no tray what the tray's menu would:
// "Esci", with a line on how to get a tray. Ctrl+Q quits from it.
class FinestraPannello final : public QWidget {
  public:
    // The user-defaults key of the window's frame: x, y, width, height.
    static constexpr const char* chiaveRiquadro = "PannelloVelarcoSchede";

    // What the shell does for the panel; any may be missing (the row is then left out).
    struct Comandi {
        std::function<void()> preferenze;
        std::function<void()> informazioni;
        std::function<void()> esci;
    };

    explicit FinestraPannello(Comandi comandi = {});
    ~FinestraPannello() override;

    // Shows the window and brings it to the front.
    void mostra();
    // Describes the panel now and shows the description.
    void aggiorna();
    // Lays the window out at its first size without showing it, ready to be drawn.
    void preparaIstantanea();
    // Whether the desktop lacks a tray: then the panel is the way to quit, and says so.
    void senzaVassoio(bool senza);

    const PannelloView& vista() const { return vista_; }
    BarraLaterale& barra() { return *barra_; }
    QScrollArea& scorrimento() { return *scorrimento_; }
    // The elements of the bar above the content (the manual's); none on the other tabs.
    const ElencoElementi& elementiBarra() const { return *elementiBarra_; }
    // The card with that key; null when the tab shows none.
    WidgetSezione* sezione(const std::string& chiave) const;

  protected:
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

  private:
    void esegui(const Azione& azione);
    void pianifica();
    void impostaFondo(bool senzaVassoio);
    void mostraSezioni(bool daCapo);
    void salvaRiquadro() const;
    // Puts the window at its stored frame; false when there is none to use.
    bool ripristinaRiquadro();

    Comandi comandi_;
    PannelloModel& modello_;
    std::vector<int> osservatori_;
    PannelloView vista_;
    std::string lingua_;
    // The appearance and the pixel ratio the widgets were last drawn for.
    Tema::Aspetto aspetto_ = Tema::Aspetto::chiaro;
    qreal rapporto_ = 0;
    bool descritta_ = false;
    // Until first shown, when there is no stored frame to put it back at.
    bool daCentrare_ = true;
    BarraLaterale* barra_;
    QWidget* barraContenuto_;
    std::unique_ptr<ElencoElementi> elementiBarra_;
    QWidget* lineaBarra_;
    QScrollArea* scorrimento_;
    QWidget* pagina_;
    QVBoxLayout* colonna_;
    std::vector<WidgetSezione*> sezioni_;
    QTimer ridisegno_;
    QTimer salvataggio_;
};

}  // namespace velarco
