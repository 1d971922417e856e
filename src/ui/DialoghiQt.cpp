#include "ui/DialoghiQt.h"

#include <QApplication>
#include <QPushButton>
#include <QThread>

namespace velarco {

namespace {

// Which of the alert's buttons a box button is: its index in `Avviso::pulsanti`.
constexpr const char* proprietaIndice = "indiceAvviso";

// Widgets live on the main thread only: from another thread `mostra` runs there while the
// caller waits for its answer.
template <typename Mostra>
auto sulFiloPrincipale(QCoreApplication& app, const Mostra& mostra) -> decltype(mostra()) {
    if (QThread::currentThread() == app.thread()) return mostra();
    decltype(mostra()) risposta;
    QMetaObject::invokeMethod(
        &app, [&] { risposta = mostra(); }, Qt::BlockingQueuedConnection);
    return risposta;
}

bool mostraWidget() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

std::optional<std::size_t> DialoghiQt::avviso(const Avviso& avviso) {
    if (!mostraWidget()) return base_->avviso(avviso);
    return sulFiloPrincipale(*QCoreApplication::instance(), [&avviso] {
        // A new modal window: the desktop brings it to the front with its application.
        const std::unique_ptr<QMessageBox> box = riquadro(avviso);
        box->exec();
        return scelta(*box);
    });
}

std::optional<std::vector<std::string>> DialoghiQt::scegliApplicazioni(
    const SceltaApplicazioni& scelta) {
    std::optional<std::vector<AppInstallata>> elenco;
    if (applicazioni_ && mostraWidget()) elenco = applicazioni_();
    if (!elenco) return base_->scegliApplicazioni(scelta);
    return sulFiloPrincipale(*QCoreApplication::instance(), [&] {
        SceltaApplicazioniQt dialogo(scelta, std::move(*elenco));
        dialogo.exec();
        return dialogo.scelte();
    });
}

void DialoghiQt::suonoAvviso() {
    base_->suonoAvviso();
}

std::unique_ptr<QMessageBox> DialoghiQt::riquadro(const Avviso& avviso) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(QGuiApplication::applicationDisplayName());
    box->setIcon(avviso.stile == StileAvviso::critico ? QMessageBox::Warning
                                                      : QMessageBox::Information);
    box->setText(QString::fromStdString(avviso.messaggio));
    box->setInformativeText(QString::fromStdString(avviso.dettaglio));
    const std::vector<std::string> pulsanti =
        avviso.pulsanti.empty() ? std::vector<std::string>{"OK"} : avviso.pulsanti;
    for (std::size_t i = 0; i < pulsanti.size(); ++i) {
        // The desktop's own layout places the accepting button and the others around it.
        QPushButton* pulsante =
            box->addButton(QString::fromStdString(pulsanti[i]),
                           i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        pulsante->setProperty(proprietaIndice, QVariant::fromValue(i));
        if (i == 0) box->setDefaultButton(pulsante);
        // Our alerts put the way out last; a lone button is both the answer and the way out.
        if (i + 1 == pulsanti.size()) box->setEscapeButton(pulsante);
    }
    return box;
}

std::optional<std::size_t> DialoghiQt::scelta(const QMessageBox& riquadro) {
    const QAbstractButton* cliccato = riquadro.clickedButton();
    if (cliccato == nullptr) return std::nullopt;
    const QVariant indice = cliccato->property(proprietaIndice);
    if (!indice.isValid()) return std::nullopt;
    return indice.value<std::size_t>();
}

std::string DialoghiQt::descrizione(const QMessageBox& riquadro) {
    std::string testo =
        "avviso (" +
        std::string(riquadro.icon() == QMessageBox::Warning ? "critico" : "informativo") + ")\n" +
        riquadro.text().toStdString() + "\n";
    if (!riquadro.informativeText().isEmpty()) {
        testo += riquadro.informativeText().toStdString() + "\n";
    }
    // In the alert's order, whatever order the desktop's layout shows them in.
    std::vector<const QAbstractButton*> pulsanti(riquadro.buttons().size());
    for (const QAbstractButton* pulsante : riquadro.buttons()) {
        pulsanti.at(pulsante->property(proprietaIndice).value<std::size_t>()) = pulsante;
    }
    for (const QAbstractButton* pulsante : pulsanti) {
        testo += "[" + pulsante->text().toStdString() + "]";
        if (pulsante == riquadro.defaultButton()) testo += " default";
        if (pulsante == riquadro.escapeButton()) testo += " Escape";
        testo += "\n";
    }
    return testo;
}

}  // namespace velarco
