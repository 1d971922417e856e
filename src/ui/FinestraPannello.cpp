#include "ui/FinestraPannello.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/Impostazioni.h"
#include "base/Lingua.h"
#include "descrizioni/Tema.h"
#include "mondo/Mondo.h"
#include "panel/AzioniPannello.h"
#include "panel/ManualeView.h"
#include "panel/PannelloModel.h"
#include "ui/BarraLaterale.h"
#include "ui/ElencoElementi.h"
#include "ui/TemaQt.h"
#include "ui/WidgetSezione.h"

namespace velarco {

namespace {

constexpr QSize misura(700, 760);
constexpr QSize minima(660, 480);
// A move or a resize is stored once the user has let go for this long.
constexpr int attesaSalvataggioMs = 500;

// The line between the sidebar and the content, or under the content's bar.
class Linea final : public QWidget {
  public:
    explicit Linea(QWidget* genitore, bool orizzontale = false) : QWidget(genitore) {
        if (orizzontale) {
            setFixedHeight(1);
        } else {
            setFixedWidth(1);
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), TemaQt::colore(Tema::line));
    }
};

}  // namespace

FinestraPannello::FinestraPannello(Comandi comandi)
    : comandi_(std::move(comandi)),
      modello_(PannelloModel::shared()),
      barra_(new BarraLaterale([this](const Azione& azione) { esegui(azione); }, this)),
      barraContenuto_(new QWidget(this)),
      scorrimento_(new QScrollArea(this)),
      pagina_(new QWidget),
      colonna_(new QVBoxLayout(pagina_)) {
    setWindowTitle("Velarco");
    setMinimumSize(minima);
    TemaQt::sfondoAdattivo(*this, Tema::nsAdattivo(0xEBEBE7, 0x222220));

    colonna_->setContentsMargins(16, 16, 16, 16);
    colonna_->setSpacing(12);
    colonna_->addStretch();
    pagina_->setAutoFillBackground(false);
    scorrimento_->setWidget(pagina_);
    scorrimento_->setWidgetResizable(true);
    scorrimento_->setFrameShape(QFrame::NoFrame);
    scorrimento_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scorrimento_->viewport()->setAutoFillBackground(false);

    auto* righeBarra = new QVBoxLayout(barraContenuto_);
    righeBarra->setContentsMargins(12, 8, 12, 8);
    elementiBarra_ = std::make_unique<ElencoElementi>(
        *righeBarra, [this](const Azione& azione) { esegui(azione); });
    lineaBarra_ = new Linea(this, true);
    auto* contenuto = new QVBoxLayout;
    contenuto->setContentsMargins(0, 0, 0, 0);
    contenuto->setSpacing(0);
    contenuto->addWidget(barraContenuto_);
    contenuto->addWidget(lineaBarra_);
    contenuto->addWidget(scorrimento_, 1);

    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(0);
    riga->addWidget(barra_);
    riga->addWidget(new Linea(this));
    riga->addLayout(contenuto, 1);

    impostaFondo(false);
    resize(misura);
    daCentrare_ = !ripristinaRiquadro();

    // However many properties a refresh changes, the panel is described once.
    ridisegno_.setSingleShot(true);
    ridisegno_.setInterval(0);
    connect(&ridisegno_, &QTimer::timeout, this, [this] { aggiorna(); });
    salvataggio_.setSingleShot(true);
    salvataggio_.setInterval(attesaSalvataggioMs);
    connect(&salvataggio_, &QTimer::timeout, this, [this] { salvaRiquadro(); });
    osservatori_ = {modello_.osserva([this](PannelloModel::Proprieta) { pianifica(); }),
                    modello_.osservaAspetto([this] { pianifica(); })};
    aggiorna();
}

FinestraPannello::~FinestraPannello() {
    for (const int token : osservatori_) modello_.smettiDiOsservare(token);
}

void FinestraPannello::mostra() {
    if (daCentrare_) {
        // The content's own rectangle: the frame around it is known only once it is shown.
        if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
            QRect riquadro = geometry();
            riquadro.moveCenter(schermo->availableGeometry().center());
            setGeometry(riquadro);
        }
    }
    daCentrare_ = false;
    show();
    raise();
    activateWindow();
}

void FinestraPannello::preparaIstantanea() {
    resize(misura);
    // A hidden window gets its layouts' requests only from the event loop; a text measured
    // again for the width the first pass gave it asks once more.
    for (int passo = 0; passo < 2; ++passo) {
        QCoreApplication::sendPostedEvents();
        layout()->activate();
        pagina_->layout()->activate();
    }
}

void FinestraPannello::senzaVassoio(bool senza) {
    impostaFondo(senza);
    barra_->impostaAvviso(
        senza ? "Nessuna area di notifica: Velarco resta in questa finestra. Su GNOME l'icona "
                "arriva con l'estensione AppIndicator."
              : nullptr);
}

void FinestraPannello::impostaFondo(bool senzaVassoio) {
    std::vector<BarraLaterale::VoceFondo> voci;
    if (comandi_.preferenze) voci.push_back({"gearshape", "Preferenze…", comandi_.preferenze});
    if (comandi_.informazioni) {
        voci.push_back({"info.circle", "Informazioni su Velarco", comandi_.informazioni});
    }
    // Where there is a tray, its menu ends the application.
    if (senzaVassoio && comandi_.esci) voci.push_back({"xmark.circle.fill", "Esci", comandi_.esci});
    barra_->impostaFondo(std::move(voci));
}

void FinestraPannello::pianifica() {
    if (!ridisegno_.isActive()) ridisegno_.start();
}

void FinestraPannello::esegui(const Azione& azione) {
    AzioniPannello::shared().esegui(azione);
    pianifica();
}

void FinestraPannello::aggiorna() {
    ridisegno_.stop();
    PannelloView vista = PannelloView::descrivi(modello_);
    const std::string lingua(Lingua::codice());
    const Tema::Aspetto aspetto = TemaQt::aspetto();
    const qreal rapporto = devicePixelRatioF();
    // A new page of the manual opens at its top too.
    const bool daCapo = !descritta_ || vista.scheda != vista_.scheda ||
                        vista.pagina != vista_.pagina || lingua != lingua_;
    // The model announces some properties every second, changed or not: the same description
    // in the same appearance leaves every widget alone, so an idle panel repaints nothing.
    if (!daCapo && vista == vista_ && aspetto == aspetto_ && rapporto == rapporto_) return;
    vista_ = std::move(vista);
    lingua_ = lingua;
    aspetto_ = aspetto;
    rapporto_ = rapporto;
    descritta_ = true;
    barra_->mostra(vista_);
    elementiBarra_->mostra(vista_.barra);
    barraContenuto_->setVisible(!vista_.barra.empty());
    lineaBarra_->setVisible(!vista_.barra.empty());
    mostraSezioni(daCapo);
    if (daCapo) scorrimento_->verticalScrollBar()->setValue(0);
}

void FinestraPannello::mostraSezioni(bool daCapo) {
    const std::vector<WidgetSezione*> prima = sezioni_;
    std::vector<WidgetSezione*> vecchie = daCapo ? std::vector<WidgetSezione*>{} : sezioni_;
    std::vector<WidgetSezione*> nuove;
    for (const Sezione& sezione : vista_.sezioni) {
        const auto trovata = std::ranges::find_if(
            vecchie, [&](const WidgetSezione* w) { return w->sezione().chiave == sezione.chiave; });
        if (trovata != vecchie.end()) {
            nuove.push_back(*trovata);
            vecchie.erase(trovata);
        } else {
            nuove.push_back(
                new WidgetSezione([this](const Azione& azione) { esegui(azione); }, pagina_));
        }
    }
    // Later, not at once: a card may hold the element whose signal led here.
    for (WidgetSezione* vecchia : prima) {
        if (std::ranges::find(nuove, vecchia) != nuove.end()) continue;
        vecchia->hide();
        vecchia->deleteLater();
    }
    if (nuove != prima) {
        while (QLayoutItem* voce = colonna_->takeAt(0)) delete voce;
        for (WidgetSezione* widget : nuove) colonna_->addWidget(widget);
        colonna_->addStretch();
    }
    sezioni_ = std::move(nuove);
    for (std::size_t i = 0; i < sezioni_.size(); ++i) {
        sezioni_[i]->mostra(vista_.sezioni[i]);
        // At once, not on the layout's later turn: what is described is what is shown.
        sezioni_[i]->show();
    }
}

WidgetSezione* FinestraPannello::sezione(const std::string& chiave) const {
    const auto trovata = std::ranges::find_if(
        sezioni_, [&](const WidgetSezione* w) { return w->sezione().chiave == chiave; });
    return trovata != sezioni_.end() ? *trovata : nullptr;
}

bool FinestraPannello::event(QEvent* evento) {
    switch (evento->type()) {
        // A new desktop appearance: every element takes its colours again.
        case QEvent::ApplicationPaletteChange:
        case QEvent::ThemeChange:
            pianifica();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (isVisible()) salvataggio_.start();
            break;
        default:
            break;
    }
    return QWidget::event(evento);
}

void FinestraPannello::keyPressEvent(QKeyEvent* evento) {
    // The key the menu gives "Esci", whatever the desktop's own key bindings say.
    if (evento->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Q) &&
        comandi_.esci) {
        comandi_.esci();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void FinestraPannello::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // The manual shown anew has nothing to go back to.
    ManualeView::shared().ricomincia();
    modello_.avvia();
    aggiorna();
}

// Closing only hides the window: the model stops until it is shown again.
void FinestraPannello::hideEvent(QHideEvent* evento) {
    QWidget::hideEvent(evento);
    salvataggio_.stop();
    salvaRiquadro();
    modello_.ferma();
}

void FinestraPannello::salvaRiquadro() const {
    const QRect riquadro = geometry();
    Mondo::corrente().impostazioni().imposta(
        chiaveRiquadro,
        std::vector<std::int64_t>{riquadro.x(), riquadro.y(), riquadro.width(), riquadro.height()});
}

bool FinestraPannello::ripristinaRiquadro() {
    const std::optional<std::vector<std::int64_t>> salvato =
        Mondo::corrente().impostazioni().interi(chiaveRiquadro);
    if (!salvato || salvato->size() != 4) return false;
    const auto& v = *salvato;
    // A frame no window could have (a hand-edited file) is no frame.
    const auto fuori = [](std::int64_t n) { return n < -100000 || n > 100000; };
    if (v[2] < minima.width() || v[3] < minima.height() || v[2] > 100000 || v[3] > 100000 ||
        fuori(v[0]) || fuori(v[1])) {
        return false;
    }
    const QRect riquadro(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                         static_cast<int>(v[3]));
    // Where it was may be on a display that is gone: then only its size is kept.
    resize(riquadro.size());
    if (QGuiApplication::screenAt(riquadro.center()) == nullptr) return false;
    setGeometry(riquadro);
    return true;
}

}  // namespace velarco
