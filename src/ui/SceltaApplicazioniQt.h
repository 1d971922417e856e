#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/AreaDiLavoro.h"
#include "platform/Dialoghi.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedLayout;

namespace velarco {

// The installed applications, in the order to show them, asked each time the chooser opens;
// none where the system has no such list (its own chooser answers then).
using ElencoAppInstallate = std::function<std::optional<std::vector<AppInstallata>>()>;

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
