#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/Iscrizione.h"
#include "shortcuts/ScorciatoieView.h"

class QScrollArea;
class QVBoxLayout;

namespace velarco {

class ElencoElementi;
class Elemento;

// The shortcut tab of the preferences window: ScorciatoieView drawn with the panel's elements,
// described again after every click, key press and change of the registry. While an action is
// being recorded it listens to every key press of the application and hands it to the editor,
// which consumes it; recording stops when the tab is hidden.
class WidgetScorciatoie final : public QWidget {
  public:
    static constexpr int lato = 520;  // points, both ways

    WidgetScorciatoie();
    ~WidgetScorciatoie() override;

    // Draws the description of this moment (availability, texts in the interface language).
    void aggiorna();

    // The tab's size whatever its content asks (the tab widget sizes to its pages' hints).
    QSize sizeHint() const override { return {lato, lato}; }

    // Lays out at once what was made anew, as the event loop would: a hidden window's scroll
    // area otherwise keeps its page's old size.
    void preparaIstantanea();

    ScorciatoieView& editor() { return editor_; }
    const ScorciatoieView::Descrizione& vista() const { return vista_; }
    // The element with that key (in rows too); null when the editor does not show it.
    Elemento* trova(const std::string& chiave) const;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

  private:
    struct Gruppo;

    void esegui(const Azione& azione);
    // Listens to the keys exactly while something is being recorded.
    void ascolta();

    ScorciatoieView editor_;
    ScorciatoieView::Descrizione vista_;
    bool inAscolto_ = false;
    std::unique_ptr<ElencoElementi> testa_;
    QScrollArea* scorrimento_;
    QVBoxLayout* colonnaGruppi_;
    std::vector<std::unique_ptr<Gruppo>> gruppi_;
    std::unique_ptr<ElencoElementi> piede_;
    Iscrizione osservatore_;
};

}  // namespace velarco
