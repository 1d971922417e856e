/*
 * Turns the manual's content into panel pages and keeps track of the page that is open. The
 * current page is a string in the settings, read back through pagina() each time; the object
 * itself holds only the history. apri, indietro and vaiHome change the page through imposta, while
 * barra and sezioni draw what paginaMostrata() resolves it to. A stored entry that is hidden for
 * the moment stays stored and shows the index, so it comes back when its rule holds again.
 */
#include "panel/ManualeView.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/Impostazioni.h"
#include "base/L.h"
#include "descrizioni/Blocchi.h"
#include "mondo/Mondo.h"
#include "monitor/MonitorASUS.h"
#include "panel/PannelloModel.h"
#include "platform/AreaDiLavoro.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

// A row of the monitor's data sheet: its label, and its value beside it, both fitting the
// panel's narrowest card (a long value wraps inside its own width).
constexpr int larghezzaEtichettaSpecifica = 160;
constexpr int larghezzaValoreSpecifica = 260;

Azione apre(std::string_view pagina) {
    return Azione{Comando::pagina, std::string(pagina)};
}

// Any entry of the content, shown or not.
bool voceEsistente(std::string_view id) {
    // No `mostra` is called here. With the filtered list instead, pagina() would answer "home" for
    // a stored entry as soon as its rule failed, and the page could not come back.
    for (const auto& elenco : {Manuale::voci(), Manuale::vociVL()}) {
        if (std::ranges::find(elenco, id, &VoceManuale::id) != elenco.end()) return true;
    }
    return false;
}

Blocco collegamento(std::string chiave, std::string_view titolo, std::string icona, Azione azione) {
    Blocco b = Blocchi::pulsante(std::move(chiave), titolo, true, std::move(azione));
    b.icona = std::move(icona);
    b.colore = Tema::control;
    return b;
}

Sezione scoperta(std::string chiave, std::vector<Blocco> contenuto) {
    Sezione s;
    s.chiave = std::move(chiave);
    s.scoperta = true;
    s.contenuto = std::move(contenuto);
    return s;
}

// The data sheet row is there without a monitor too; only its text changes.
std::vector<Sezione> paginaHome(const PannelloModel& m) {
    std::vector<Sezione> pagina;
    const MonitorASUS& monitor = MonitorASUS::shared();
    const bool collegato = m.collegato();
    Sezione tuo =
        Blocchi::sezione("Il tuo monitor", "display", "man.home.monitor", std::nullopt, true, true);
    tuo.contenuto.push_back(Blocchi::rigaLink(
        std::string(ManualeView::specifiche), "list.bullet.clipboard", L("Specifiche tecniche"),
        collegato ? monitor.nomeCompleto() : L("Nessun monitor ASUS collegato."),
        apre(ManualeView::specifiche)));
    pagina.push_back(std::move(tuo));
    for (const Capitolo& capitolo : ManualeView::capitoli()) {
        Sezione s = Blocchi::sezione(capitolo.titolo, capitolo.icona, capitolo.id, std::nullopt,
                                     true, true);
        for (const VoceManuale& voce : capitolo.voci) {
            s.contenuto.push_back(
                Blocchi::rigaLink(voce.id, voce.icona, L(voce.titolo), {}, apre(voce.id)));
        }
        pagina.push_back(std::move(s));
    }
    pagina.push_back(scoperta(
        "man.nota",
        {Blocchi::testo("nota", L("Il manuale mostra solo le funzioni che il monitor collegato "
                                  "dichiara di supportare."))}));
    return pagina;
}

// Gives the text section and, when there is something for it, a second one with the tab button,
// the outside link and the related entries. Those are gathered in `dopo` first, so that an empty
// group adds no section.
std::vector<Sezione> paginaVoce(const VoceManuale& voce) {
    Sezione testo = Blocchi::sezione(voce.titolo, voce.icona, "voce." + voce.id);
    // The texts that name the Mac's own settings are in this system's words.
    testo.contenuto.push_back(
        Blocchi::testoFormattato("testo", Blocchi::parole().testo(voce.testo)));
    std::vector<Blocco> dopo;
    // An entry without a tab, such as "displaywidget", gets no button, nor does one whose tab is
    // unavailable now.
    if (voce.scheda && voce.scheda->disponibile()) {
        dopo.push_back(collegamento("scheda", L("Apri nella scheda %@", L(voce.scheda->titolo())),
                                    "arrow.up.forward.app",
                                    Azione{Comando::scheda, std::string(voce.scheda->rawValue())}));
    }
    if (voce.url && voce.url->find("://") != std::string::npos) {
        dopo.push_back(collegamento("asus", "Approfondisci sul sito ASUS…", "safari",
                                    Azione{Comando::link, *voce.url}));
    }
    std::vector<Blocco> correlate;
    for (const std::string& id : voce.correlate) {
        // Looks among the shown entries only, so "profilo" lists "copiastudio" just while that
        // entry's rule holds. Each lookup builds and filters the whole manual again.
        if (const std::optional<VoceManuale> altra = ManualeView::voce(id)) {
            correlate.push_back(
                Blocchi::rigaLink("correlata." + id, altra->icona, L(altra->titolo), {}, apre(id)));
        }
    }
    if (!correlate.empty()) {
        dopo.push_back(Blocchi::etichetta("vediAnche", "Vedi anche"));
        std::ranges::move(correlate, std::back_inserter(dopo));
    }
    std::vector<Sezione> pagina{std::move(testo)};
    if (!dopo.empty()) pagina.push_back(scoperta("man.voce", std::move(dopo)));
    return pagina;
}

// Three outcomes: without a monitor, a card with just the message; for a model in the table, its
// rows and their source; for another model, a short text instead. The site search follows in both
// connected cases.
std::vector<Sezione> paginaSpecifiche(const PannelloModel& m) {
    const MonitorASUS& monitor = MonitorASUS::shared();
    const bool collegato = m.collegato();
    const std::string nome =
        collegato ? monitor.nomeCompleto() : L("Nessun monitor ASUS collegato.");
    Sezione scheda = Blocchi::sezione("Specifiche tecniche", "list.bullet.clipboard", "specifiche");
    scheda.contenuto.push_back(Blocchi::testo("nome", nome, Blocco::Stile::titolo));
    std::vector<Sezione> pagina;
    if (collegato) {
        const auto& tabella = Manuale::specifiche();
        if (const auto righe = tabella.find(monitor.modello()); righe != tabella.end()) {
            // Numbers the rows so that each has its own key: "riga.0", "riga.1" and so on.
            int n = 0;
            for (const auto& [etichetta, valore] : righe->second) {
                Blocco nomeRiga = Blocchi::testo("etichetta", L(etichetta), Blocco::Stile::normale);
                nomeRiga.colore = Tema::muted;
                nomeRiga.larghezzaFissa = larghezzaEtichettaSpecifica;
                Blocco valoreRiga = Blocchi::testo("valore", L(valore), Blocco::Stile::normale);
                // A width of its own, so that a long value wraps within the card.
                valoreRiga.larghezzaFissa = larghezzaValoreSpecifica;
                scheda.contenuto.push_back(
                    Blocchi::riga("riga." + std::to_string(n++), {nomeRiga, valoreRiga}));
            }
            scheda.contenuto.push_back(
                Blocchi::testo("fonte", L("Fonte: specifiche tecniche ufficiali ASUS.")));
        } else {
            Blocco assenti = Blocchi::testo(
                "assenti", L("Specifiche di %@ non incluse: le trovi sul sito ASUS.", nome),
                Blocco::Stile::normale);
            assenti.colore = Tema::muted;
            scheda.contenuto.push_back(std::move(assenti));
        }
    }
    pagina.push_back(std::move(scheda));
    if (collegato) {
        pagina.push_back(scoperta(
            "man.sito",
            {collegamento("sito", "Pagina del monitor sul sito ASUS…", "safari",
                          Azione{Comando::link, Manuale::ricercaASUS(monitor.modello())})}));
    }
    return pagina;
}

}  // namespace

ManualeView::ManualeView(Mondo& mondo) : mondo_(mondo) {}

ManualeView& ManualeView::shared() {
    return Mondo::corrente().sottosistema<ManualeView>();
}

std::string ManualeView::pagina() const {
    const std::optional<std::string> salvata = mondo_.impostazioni().testo(chiavePagina);
    // "home" and "specifiche" are tested apart because they are not entry ids, and voceEsistente()
    // would not find them.
    if (!salvata || (*salvata != home && *salvata != specifiche && !voceEsistente(*salvata))) {
        return std::string(home);
    }
    return *salvata;
}

std::vector<VoceManuale> ManualeView::tutteLeVoci() {
    std::vector<VoceManuale> tutte;
    // The temporary from capitoli() lives until the loop ends and nothing reads it afterwards, so
    // its entries can be moved out.
    for (Capitolo& capitolo : capitoli())
        std::ranges::move(capitolo.voci, std::back_inserter(tutte));
    return tutte;
}

std::optional<VoceManuale> ManualeView::voce(std::string_view id) {
    std::vector<VoceManuale> tutte = tutteLeVoci();
    const auto trovata = std::ranges::find(tutte, id, &VoceManuale::id);
    if (trovata == tutte.end()) return std::nullopt;
    // `trovata` points into the local list, so the entry is moved into the result before that list
    // is destroyed.
    return std::move(*trovata);
}

// Stores the page unchecked: the callers check the id first or take it from the history.
void ManualeView::imposta(std::string_view pagina) {
    mondo_.impostazioni().imposta(chiavePagina, std::string(pagina));
}

void ManualeView::apri(std::string_view id) {
    const std::string attuale = pagina();
    if (id == attuale) return;
    if (id != home && id != specifiche && !voce(id)) return;
    // Recorded before imposta() overwrites it. From the index, opening "gamma" and then "rgb"
    // leaves "home", "gamma" in the history, and going back returns to "gamma".
    cronologia_.push_back(attuale);
    imposta(id);
}

void ManualeView::indietro() {
    if (cronologia_.empty()) return;
    // Moved out before pop_back() destroys it. The page is then set through imposta() and not
    // apri(), which would record the page being left and make going back bounce between two pages.
    // An entry hidden in the meantime is left to paginaMostrata().
    const std::string precedente = std::move(cronologia_.back());
    cronologia_.pop_back();
    imposta(precedente);
}

void ManualeView::vaiHome() {
    const std::string attuale = pagina();
    if (attuale == home) return;
    cronologia_.push_back(attuale);
    imposta(home);
}

void ManualeView::apriLink(std::string_view url) {
    const std::size_t dopoSchema = url.find("://");
    std::string schemaLink(url.substr(0, dopoSchema == std::string_view::npos ? 0 : dopoSchema));
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(schemaLink, schemaLink.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (schemaLink == schema) {
        std::string_view resto = url.substr(dopoSchema + 3);
        std::string host(resto.substr(0, resto.find_first_of("/?#")));
        std::ranges::transform(host, host.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!host.empty()) {
            // The link ends here even when apri() finds no such page: it is not passed on to the
            // desktop.
            apri(host);
            return;
        }
    }
    mondo_.piattaforma().areaDiLavoro->apri(std::string(url));
}

std::string ManualeView::paginaMostrata() const {
    const std::string p = pagina();
    if (p == home || p == specifiche || voce(p)) return p;
    return std::string(home);
}

std::vector<Blocco> ManualeView::barra() const {
    const std::string p = pagina();
    const std::string mostrata = paginaMostrata();
    std::string titolo = L("Manuale");
    if (mostrata == specifiche) {
        titolo = L("Il tuo monitor");
    } else if (mostrata != home) {
        // The dereference relies on paginaMostrata() having just found this id among the shown
        // entries; sezioni() relies on the same.
        titolo = L(voce(mostrata)->titolo);
    }
    Blocco indietro = Blocchi::pulsante("indietro", "", !cronologia_.empty(),
                                        Azione{Comando::indietro}, "Indietro");
    indietro.icona = "chevron.left";
    // Compares the stored page, as vaiHome() does: with a hidden entry stored, the index is
    // displayed but the button stays enabled.
    Blocco casa = Blocchi::pulsante("home", "Home", p != home, Azione{Comando::home});
    casa.icona = "house";
    Blocco nome = Blocchi::testo("titolo", titolo, Blocco::Stile::normale);
    nome.colore = Tema::muted;
    return {Blocchi::riga("barra", {std::move(indietro), std::move(casa), std::move(nome)})};
}

std::vector<Sezione> ManualeView::sezioni(const PannelloModel& m) const {
    const std::string mostrata = paginaMostrata();
    if (mostrata == home) return paginaHome(m);
    if (mostrata == specifiche) return paginaSpecifiche(m);
    return paginaVoce(*voce(mostrata));
}

std::vector<Sezione> ManualeView::sezioniPannello(const PannelloModel& m) {
    return shared().sezioni(m);
}

}  // namespace velarco
