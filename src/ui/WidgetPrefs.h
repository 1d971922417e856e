#pragma once

#include <QWidget>

#include "app/PrefsView.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace velarco {

// The general tab of the preferences window: PrefsView drawn as a grouped form of three
// sections. Every change goes straight to Prefs, and the form is drawn again from a fresh
// description, so it always shows what is stored.
class WidgetPrefs final : public QWidget {
  public:
    WidgetPrefs();

    // Draws the description of this moment (values, texts in the interface language).
    void aggiorna();
    void mostra(const PrefsView& vista);

    QCheckBox& rotazione() { return *rotazione_; }
    QComboBox& velocita() { return *velocita_; }
    QCheckBox& login() { return *login_; }
    QLabel& didascalia() { return *didascalia_; }

  private:
    QCheckBox* rotazione_;
    QLabel* titoloVelocita_;
    QComboBox* velocita_;
    QCheckBox* login_;
    QLabel* didascalia_;
    // The seconds of each choice of `velocita_`, in its order.
    std::vector<double> intervalli_;
};

}  // namespace velarco
