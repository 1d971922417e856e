#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "descrizioni/Azione.h"
#include "descrizioni/Blocco.h"
#include "descrizioni/Tema.h"

namespace velarco {

// One element of a panel section as a widget, made for one key and kind and then shown again
// at every refresh with the block as it is now: the widget stays, only what it shows changes.
class Elemento : public QWidget {
  public:
    // Where used elements send their actions.
    using Invia = std::function<void(const Azione&)>;

    explicit Elemento(Invia invia, QWidget* genitore = nullptr);

    // Shows `blocco`, which has the key and kind this element was made for. Nothing is
    // redone for the same block in the same appearance.
    void mostra(const Blocco& blocco);
    const Blocco& blocco() const { return blocco_; }

  protected:
    // Puts the block's texts, values and colours on the widget.
    virtual void applica(const Blocco& blocco) = 0;

    // Sends the block's action, with `valore` appended when given.
    void invia(std::optional<std::int64_t> valore = std::nullopt) const;
    // Sends the block's action with `parametro` as its word argument (a link's address).
    void inviaParametro(std::string parametro) const;

  private:
    Invia invia_;
    Blocco blocco_;
    std::optional<Tema::Aspetto> aspetto_;
};

}  // namespace velarco
