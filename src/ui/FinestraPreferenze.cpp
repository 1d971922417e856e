/*
 * Hosts the preference pages in tabs and remembers the chosen one in the settings. The list
 * elenco_ runs parallel to the tab bar: a tab's index there finds its stored value, its
 * untranslated title and its symbol. Choosing a tab writes its value; mostra calls aggiorna, which
 * rebuilds texts and icons, refreshes both built-in pages and selects the stored tab before the
 * window appears.
 */
#include "ui/FinestraPreferenze.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "base/L.h"
#include "mondo/Mondo.h"
#include "ui/IconeSimboli.h"
#include "ui/SchedeAdattive.h"
#include "ui/TemaQt.h"
#include "ui/WidgetPrefs.h"
#include "ui/WidgetScorciatoie.h"

namespace velarco {

namespace {

constexpr const char* chiaveScheda = "schedaPreferenze";
constexpr const char* schedaPredefinita = "generale";

}  // namespace

FinestraPreferenze::FinestraPreferenze(std::function<void()> chiusa)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      chiusa_(std::move(chiusa)),
      schede_(new SchedeAdattive(this)),
      generale_(new WidgetPrefs),
      scorciatoie_(new WidgetScorciatoie) {
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(10, 10, 10, 10);
    // The window always takes its layout's preferred size, so the user cannot resize it.
    colonna->setSizeConstraint(QLayout::SetFixedSize);
    colonna->addWidget(schede_);
    aggiungiScheda(schedaPredefinita, "Generale", "gearshape", generale_);
    aggiungiScheda("scorciatoie", "Scorciatoie", "keyboard", scorciatoie_);

    // Connected after the built-in tabs are in, so adding them stores no choice.
    connect(&schede_->barra(), &QTabBar::currentChanged, this, [this](int indice) {
        // Qt reports -1 when no tab is current, and a tab being added reaches the bar before its
        // entry reaches elenco_.
        if (indice < 0 || static_cast<std::size_t>(indice) >= elenco_.size()) return;
        Mondo::corrente().impostazioni().imposta(chiaveScheda,
                                                 elenco_[static_cast<std::size_t>(indice)].valore);
    });
}

void FinestraPreferenze::aggiungiScheda(std::string valore, std::string titolo,
                                        std::string simbolo, QWidget* contenuto) {
    // The title is translated for the tab but kept untranslated in the list, so aggiorna can
    // translate it again after a language change.
    schede_->aggiungi(contenuto, QString::fromStdString(L(titolo)));
    elenco_.push_back({std::move(valore), std::move(titolo), std::move(simbolo)});
}

void FinestraPreferenze::aggiorna() {
    setWindowTitle(QString::fromStdString(L("Preferenze Velarco")));
    for (std::size_t i = 0; i < elenco_.size(); ++i) {
        schede_->setTabText(static_cast<int>(i), QString::fromStdString(L(elenco_[i].titolo)));
        // In this moment's text colour: the appearance may have changed since.
        schede_->setTabIcon(static_cast<int>(i),
                            IconeSimboli::icona(elenco_[i].simbolo, TemaQt::colore(Tema::text)));
    }
    generale_->aggiorna();
    scorciatoie_->aggiorna();

    const std::string scelta =
        Mondo::corrente().impostazioni().testo(chiaveScheda).value_or(schedaPredefinita);
    // A stored value that matches no tab leaves the first one selected.
    std::size_t indice = 0;
    for (std::size_t i = 0; i < elenco_.size(); ++i) {
        if (elenco_[i].valore == scelta) indice = i;
    }
    // Opening on a tab is no choice of the user's: nothing to store.
    const QSignalBlocker zitto(&schede_->barra());
    schede_->setCurrentIndex(static_cast<int>(indice));
}

void FinestraPreferenze::mostra() {
    aggiorna();
    // Only the first showing centres the window; later ones leave it where the user put it. The
    // size is settled first, because centring depends on it.
    if (!centrata_) {
        adjustSize();
        if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
            QRect riquadro = frameGeometry();
            riquadro.moveCenter(schermo->availableGeometry().center());
            move(riquadro.topLeft());
        }
        centrata_ = true;
    }
    show();
    raise();
    activateWindow();
}

void FinestraPreferenze::closeEvent(QCloseEvent* evento) {
    QWidget::closeEvent(evento);
    // The callback is optional, and calling an empty std::function would throw.
    if (chiusa_) chiusa_();
}

}  // namespace velarco
