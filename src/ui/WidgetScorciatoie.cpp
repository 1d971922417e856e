/*
 * Shows the shortcut editor and feeds it clicks and keys. Clicks arrive through `esegui`, keys
 * through `eventFilter`, and both hand the input to `editor_` and then call `aggiorna`, as does
 * the observer of the registry. `aggiorna` takes a new description, fills head, groups and foot,
 * and ends with `ascolta`, which puts the application-wide key filter in step with the editor. The
 * filter is therefore present only while the editor is recording, and whatever changes the
 * editor's state must be followed by `aggiorna`.
 */
#include "ui/WidgetScorciatoie.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "shortcuts/Scorciatoie.h"
#include "ui/Elemento.h"
#include "ui/ElencoElementi.h"
#include "ui/TastiQt.h"

namespace velarco {

namespace {

constexpr int margine = 18;
constexpr int spaziatura = 10;
constexpr int spaziaturaGruppi = 14;
constexpr int spaziaturaRighe = 6;

QVBoxLayout* colonna(QWidget* widget, int spazio) {
    auto* disposizione = new QVBoxLayout(widget);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->setSpacing(spazio);
    return disposizione;
}

}  // namespace

// One group's widget: its label and rows.
struct WidgetScorciatoie::Gruppo {
    // `elementi` is built on the column laid in `widget`, so `widget` must stay declared before
    // it: members are initialised in the order of declaration, not of this list.
    Gruppo(std::string chiave, Elemento::Invia invia)
        : chiave(std::move(chiave)),
          widget(new QWidget),
          elementi(*colonna(widget, spaziaturaRighe), std::move(invia)) {}
    std::string chiave;
    QWidget* widget;  // owned by the groups' column
    ElencoElementi elementi;
};

WidgetScorciatoie::WidgetScorciatoie() : editor_(Scorciatoie::shared()) {
    setFixedSize(lato, lato);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(margine, margine, margine, margine);
    disposizione->setSpacing(spaziatura);

    const Elemento::Invia invia = [this](const Azione& azione) { esegui(azione); };
    auto* testa = new QVBoxLayout;
    testa->setContentsMargins(0, 0, 0, 0);
    disposizione->addLayout(testa);
    testa_ = std::make_unique<ElencoElementi>(*testa, invia);

    scorrimento_ = new QScrollArea(this);
    QScrollArea* scorrimento = scorrimento_;
    auto* pagina = new QWidget;
    colonnaGruppi_ = colonna(pagina, spaziaturaGruppi);
    colonnaGruppi_->setContentsMargins(0, 4, 0, 4);
    scorrimento->setWidget(pagina);
    scorrimento->setWidgetResizable(true);
    scorrimento->setFrameShape(QFrame::NoFrame);
    scorrimento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scorrimento->viewport()->setAutoFillBackground(false);
    pagina->setAutoFillBackground(false);
    disposizione->addWidget(scorrimento, 1);

    auto* piede = new QVBoxLayout;
    piede->setContentsMargins(0, 0, 0, 0);
    disposizione->addLayout(piede);
    piede_ = std::make_unique<ElencoElementi>(*piede, invia);

    // Registered once the head, the page and the foot exist, since `aggiorna` uses them all.
    osservatore_ = Scorciatoie::shared().osserva([this] { aggiorna(); });
    aggiorna();
}

WidgetScorciatoie::~WidgetScorciatoie() {
    // `inAscolto_` tells whether the filter is on the application at this moment.
    if (inAscolto_) qApp->removeEventFilter(this);
}

void WidgetScorciatoie::aggiorna() {
    vista_ = editor_.descrivi();
    std::vector<Blocco> testa;
    if (vista_.assenza) testa.push_back(*vista_.assenza);
    testa.push_back(vista_.istruzioni);
    testa_->mostra(testa);
    piede_->mostra({vista_.nota});

    // Groups are compared by key and in order. While these match, the widgets stay and only their
    // contents are refreshed; a group added, removed or moved rebuilds them all.
    const bool stessiGruppi = std::ranges::equal(
        gruppi_, vista_.gruppi,
        [](const std::unique_ptr<Gruppo>& g, const Sezione& s) { return g->chiave == s.chiave; });
    if (!stessiGruppi) {
        for (const std::unique_ptr<Gruppo>& gruppo : gruppi_) {
            // Later, not at once: its element may be the one whose click led here.
            gruppo->widget->hide();
            gruppo->widget->deleteLater();
        }
        gruppi_.clear();
        while (QLayoutItem* resto = colonnaGruppi_->takeAt(0)) delete resto;
        const Elemento::Invia invia = [this](const Azione& azione) { esegui(azione); };
        for (const Sezione& sezione : vista_.gruppi) {
            auto gruppo = std::make_unique<Gruppo>(sezione.chiave, invia);
            colonnaGruppi_->addWidget(gruppo->widget);
            gruppi_.push_back(std::move(gruppo));
        }
        // The loop above removed the old stretch along with the groups, so it is added again; it
        // keeps the groups at the top when they are shorter than the page.
        colonnaGruppi_->addStretch(1);
    }
    // Both lists now have the same keys in the same order, so one index serves for both.
    for (std::size_t i = 0; i < gruppi_.size(); ++i) {
        gruppi_[i]->elementi.mostra(vista_.gruppi[i].contenuto);
    }
    ascolta();
}

void WidgetScorciatoie::preparaIstantanea() {
    // Delivers the events still queued, such as layout requests from elements just added, before
    // sizes are read.
    QCoreApplication::sendPostedEvents();
    for (QWidget* figlio : findChildren<QWidget*>()) {
        if (figlio->layout() != nullptr) figlio->layout()->activate();
    }
    QWidget& pagina = *scorrimento_->widget();
    const QSize vista = scorrimento_->viewport()->size();
    // The page takes the viewport's width and at least its height: in a viewport 300 high, content
    // needing 480 makes the page 480, and content needing 200 leaves it at 300.
    pagina.resize(vista.width(), std::max(vista.height(), pagina.minimumSizeHint().height()));
    pagina.layout()->activate();
}

Elemento* WidgetScorciatoie::trova(const std::string& chiave) const {
    for (const std::unique_ptr<Gruppo>& gruppo : gruppi_) {
        if (Elemento* trovato = gruppo->elementi.trova(chiave)) return trovato;
    }
    if (Elemento* trovato = testa_->trova(chiave)) return trovato;
    return piede_->trova(chiave);
}

void WidgetScorciatoie::esegui(const Azione& azione) {
    editor_.esegui(azione);
    aggiorna();
}

void WidgetScorciatoie::ascolta() {
    const bool serve = editor_.registra().has_value();
    // Called after every refresh, so it acts only on a change between recording and not recording.
    if (serve == inAscolto_) return;
    inAscolto_ = serve;
    if (serve) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

// Being installed on the application, it sees the events of every object in it, not just this
// tab's. Returning true keeps an event from its receiver.
bool WidgetScorciatoie::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::ShortcutOverride) {
        // While recording no shortcut of the application's may take the keys.
        evento->accept();
        return true;
    }
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(oggetto, evento);
    const std::optional<Combinazione> premuta =
        TastiQt::combinazione(*static_cast<QKeyEvent*>(evento));
    // A modifier on its own, or a key the Apple keyboard lacks: still waiting for the combination.
    if (!premuta) return true;
    // The editor decides whether the key goes on to its receiver. The answer is kept because
    // `aggiorna` comes before the return, and may remove this filter if the key ended the
    // recording.
    const bool consumato = editor_.tasto(premuta->tasto, premuta->modificatori);
    aggiorna();
    return consumato;
}

void WidgetScorciatoie::hideEvent(QHideEvent* evento) {
    QWidget::hideEvent(evento);
    if (!editor_.registra()) return;
    // The refresh that follows takes the filter off the application, so keys typed elsewhere are
    // no longer caught.
    editor_.fermaRegistrazione();
    aggiorna();
}

}  // namespace velarco
