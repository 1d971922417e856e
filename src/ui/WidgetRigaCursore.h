#pragma once

#include <QWidget>
#include <functional>

#include "app/RigaCursore.h"

class QHBoxLayout;
class QLabel;
class QSlider;

namespace velarco {

// The slider row of a menu: title and value on one line, the slider below, 280 × 46.
class WidgetRigaCursore final : public QWidget {
  public:
    // `mosso` gets every value the user moves the slider to.
    explicit WidgetRigaCursore(std::function<void(int)> mosso);

    // Shows `riga`. While the user holds the slider its position is left alone, so a refresh
    // never pulls the thumb from under the pointer.
    void mostra(const RigaCursore& riga, bool abilitata);

    // Puts the title where the menu's items begin their text, `x` from the row's leading edge,
    // in the menu's font; the slider then ends as far from the trailing edge.
    void allinea(int x, const QFont& font);

    QSlider& cursore() { return *cursore_; }
    QString testoNumero() const;
    int inizioTitolo() const;

  protected:
    void changeEvent(QEvent* evento) override;

  private:
    void spegniRiempimento();

    std::function<void(int)> mosso_;
    QLabel* titolo_;
    QLabel* numero_;
    QSlider* cursore_;
    QHBoxLayout* rigaTitolo_;
};

}  // namespace velarco
