#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "descrizioni/Blocco.h"
#include "ui/Elemento.h"

class QAbstractButton;
class QLabel;

namespace velarco {

class ElencoElementi;

// A section's card: the header (icon, title, note, and for a foldable card the chevron, the
// whole header then a button) and the content's elements, shown only while the card is open.
// A fixed card shows its content whatever is stored. Folding goes through the "sezione"
// action; the next description says whether the card is open, and the chevron turns and the
// content fades in as it unfolds and out as it folds.
class WidgetSezione final : public QWidget {
  public:
    explicit WidgetSezione(Elemento::Invia invia, QWidget* genitore = nullptr);
    ~WidgetSezione() override;

    void mostra(const Sezione& sezione);
    const Sezione& sezione() const { return sezione_; }

    QAbstractButton& testata() { return *testata_; }
    QLabel& titolo() { return *titolo_; }
    QLabel& nota() { return *nota_; }
    QWidget& contenuto() { return *contenuto_; }
    const ElencoElementi& elementi() const { return *elementi_; }

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    // Fades the content in, or out and then hides it.
    void dissolvi(bool entra);
    // Shows or hides the content at once, with the gap above it.
    void mostraContenuto(bool visibile);

    Elemento::Invia invia_;
    Sezione sezione_;
    // Whether the content was open when last shown; none before the first time.
    std::optional<bool> aperta_;
    QAbstractButton* testata_;
    QLabel* icona_;
    QLabel* titolo_;
    QLabel* nota_;
    QWidget* freccia_;
    QWidget* contenuto_;
    std::unique_ptr<ElencoElementi> elementi_;
    // A fold's fade-out is running: the content goes when it ends.
    bool inUscita_ = false;
};

}  // namespace velarco
