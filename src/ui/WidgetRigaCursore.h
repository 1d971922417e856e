#pragma once

#include <QWidget>
#include <functional>

#include "app/RigaCursore.h"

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

    QSlider& cursore() { return *cursore_; }
    QString testoNumero() const;

  private:
    std::function<void(int)> mosso_;
    QLabel* titolo_;
    QLabel* numero_;
    QSlider* cursore_;
};

}  // namespace velarco
