#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace velarco {

class SchedeAdattive;
class WidgetPrefs;
class WidgetScorciatoie;

// The preferences window: the general tab and the shortcut editor, titled and closable only, created once and then only hidden and
// shown again, centred the first time. Its tabs are chosen by the setting "schedaPreferenze"
// ("generale" unless it names another tab), and choosing a tab stores it there.
class FinestraPreferenze final : public QWidget {
  public:
    // `chiusa` runs each time the window closes.
    explicit FinestraPreferenze(std::function<void()> chiusa);

    // Adds a tab: `valore` is what "schedaPreferenze" holds for it, `titolo` its Italian label,
    // `simbolo` the named symbol beside it.
    void aggiungiScheda(std::string valore, std::string titolo, std::string simbolo,
                        QWidget* contenuto);

    // Shows the window in front, on the stored tab, its texts in the interface language.
    void mostra();
    // The same without showing it: texts and values of this moment, on the stored tab.
    void aggiorna();

    WidgetPrefs& generale() { return *generale_; }
    WidgetScorciatoie& scorciatoie() { return *scorciatoie_; }
    SchedeAdattive& schede() { return *schede_; }

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    struct Scheda {
        std::string valore;
        std::string titolo;
        std::string simbolo;
    };

    std::function<void()> chiusa_;
    SchedeAdattive* schede_;
    WidgetPrefs* generale_;
    WidgetScorciatoie* scorciatoie_;
    std::vector<Scheda> elenco_;  // in the order of the tabs
    bool centrata_ = false;
};

}  // namespace velarco
