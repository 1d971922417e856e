#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialoghi.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedLayout;

namespace velarco {

// One installed application as the desktop lists it.
struct AppInstallata {
    std::string id{};        // the desktop entry's identity, e.g. "org.gimp.GIMP"
    std::string nome{};      // the name shown, in the user's language
    std::string icona{};     // the icon's file; empty, or a file that will not load: a generic one
    std::string percorso{};  // the desktop entry's file: what choosing the application answers
};

// The installed applications, in the order to show them; asked each time the chooser opens.
using ElencoAppInstallate = std::function<std::vector<AppInstallata>()>;

// The application chooser: a search field with the focus above the applications with their
// icons. Typing filters the list by name and identity (neither case nor accents count), Up and
// Down move through it while typing, Enter or a double click confirms, Escape cancels.
class SceltaApplicazioniQt final : public QDialog {
  public:
    SceltaApplicazioniQt(const SceltaApplicazioni& scelta, std::vector<AppInstallata> applicazioni,
                         QWidget* genitore = nullptr);

    // The chosen applications' desktop entries, in the list's order, once confirmed; none
    // while not confirmed or when cancelled.
    std::optional<std::vector<std::string>> scelte() const;

    QLineEdit& ricerca() const { return *ricerca_; }
    QListWidget& elenco() const { return *elenco_; }

    // The message, the filter, the rows shown (the selected ones marked, the ones without an
    // icon of their own too), or the line saying there are none, and the buttons, one a line.
    std::string descrizione() const;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    void filtra(const QString& testo);
    void conferma();
    void aggiornaPulsante();

    std::string messaggio_;
    QLineEdit* ricerca_;
    QListWidget* elenco_;
    QLabel* nessuna_;
    QStackedLayout* pagine_;
    QPushButton* confermaPulsante_;
    QPushButton* annulla_;
};

}  // namespace velarco
