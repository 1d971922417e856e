/*
 * Moves the window the user is working in into a zone given as fractions of a screen's usable
 * area. A fixed catalogue supplies the zones, and a user default names the chosen layout. The move
 * picks a target application, finds the screen under the window's centre, turns the fractions into
 * points and issues them through the accessibility interface. The catalogue and the remembered
 * previous application share one per-world state, where only the latter changes, under a mutex.
 */
#include "finestre/Finestre.h"

#include <algorithm>
#include <mutex>

#include "base/L.h"
#include "base/Uuid.h"
#include "mondo/Mondo.h"
#include "monitor/UltimoAvviso.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

constexpr double terzo = 1.0 / 3.0;
constexpr double dueTerzi = 2.0 / 3.0;

// The identifier is random, so it changes whenever the catalogue is built and cannot serve as a
// stored key.
Finestre::Zona zona(std::string nome, Rettangolo r) {
    return Finestre::Zona{.id = Uuid::casuale().testo(), .nome = std::move(nome), .r = r};
}

// Each zone is x, y, width and height in fractions: on an area 1920 points wide, the columns of
// "3c" start at 0, 640 and 1280.
std::vector<Finestre::Layout> catalogo() {
    using Finestre::Layout;
    return {
        Layout{"2c",
               "Due colonne",
               {zona("Sinistra", {0, 0, 0.5, 1}), zona("Destra", {0.5, 0, 0.5, 1})}},
        Layout{"3c",
               "Tre colonne",
               {zona("Sinistra", {0, 0, terzo, 1}), zona("Centro", {terzo, 0, terzo, 1}),
                zona("Destra", {dueTerzi, 0, terzo, 1})}},
        Layout{"13",
               "⅓ + ⅔",
               {zona("Terzo sinistro", {0, 0, terzo, 1}),
                zona("Due terzi destri", {terzo, 0, dueTerzi, 1})}},
        Layout{"23",
               "⅔ + ⅓",
               {zona("Due terzi sinistri", {0, 0, dueTerzi, 1}),
                zona("Terzo destro", {dueTerzi, 0, terzo, 1})}},
        Layout{"4q",
               "Quattro quadranti",
               {zona("Alto sinistra", {0, 0, 0.5, 0.5}), zona("Alto destra", {0.5, 0, 0.5, 0.5}),
                zona("Basso sinistra", {0, 0.5, 0.5, 0.5}),
                zona("Basso destra", {0.5, 0.5, 0.5, 0.5})}},
        Layout{"2r", "Due righe", {zona("Sopra", {0, 0, 1, 0.5}), zona("Sotto", {0, 0.5, 1, 0.5})}},
        Layout{"1", "Schermo intero", {zona("Tutto lo schermo", {0, 0, 1, 1})}},
    };
}

// The world's catalogue and the application in front before this one.
struct StatoFinestre {
    explicit StatoFinestre(Mondo&) {}
    // Const, so it is read without the lock, and the pointers layout() hands out stay valid as
    // long as this state.
    const std::vector<Finestre::Layout> layouts = catalogo();
    std::mutex l;
    std::optional<AppInEsecuzione> appPrecedente;  // guarded by `l`
};

StatoFinestre& stato() {
    return Mondo::corrente().sottosistema<StatoFinestre>();
}

// The application whose window moves: the one in front, unless that is this application (the
// panel or the menu is in use), then the one the user had in front before.
std::optional<AppInEsecuzione> bersaglio(Piattaforma& piattaforma) {
    const std::optional<AppInEsecuzione> davanti = piattaforma.areaDiLavoro->inPrimoPiano();
    // With nothing in front this also falls back to the remembered application, which may itself
    // be none.
    if (davanti && davanti->bundle != piattaforma.areaDiLavoro->questaApp().bundle) return davanti;
    return Finestre::appPrecedente();
}

}  // namespace

namespace Finestre {

const std::vector<Layout>& layouts() {
    return stato().layouts;
}

const Layout* layout(std::string_view id) {
    const std::vector<Layout>& tutti = layouts();
    const auto trovato = std::ranges::find(tutti, id, &Layout::id);
    return trovato == tutti.end() ? nullptr : &*trovato;
}

// The default covers only a missing setting; a stored identifier that matches no layout gives
// null, so callers must check.
const Layout* layoutCorrente() {
    return layout(Mondo::corrente()
                      .impostazioni()
                      .testo(std::string(chiaveLayout))
                      .value_or(std::string(layoutPredefinito)));
}

bool autorizzato(bool chiedi) {
    return Mondo::corrente().piattaforma().accessibilita->autorizzato(chiedi);
}

bool sposta(const Rettangolo& r) {
    // `perche` is one of the reasons' Italian texts.
    const auto nonApplicata = [](const char* perche) {
        // The lambda keeps the bare pointer, so each reason must be a string literal, which
        // outlives any later call.
        UltimoAvviso::shared().segnala([perche] { return L("Zona non applicata: %@", L(perche)); });
        return false;
    };
    Piattaforma& piattaforma = Mondo::corrente().piattaforma();
    Accessibilita& accessibilita = *piattaforma.accessibilita;
    if (!accessibilita.autorizzato(true))
        return nonApplicata("Velarco non ha il permesso di spostare le finestre");
    const std::optional<AppInEsecuzione> app = bersaglio(piattaforma);
    const std::optional<RiferimentoFinestra> finestra =
        app ? accessibilita.finestraAttiva(app->pid) : std::nullopt;
    // Without an application the window is empty too, so past this test `app` holds a value.
    if (!finestra) return nonApplicata("nessuna finestra di un'altra app da spostare");

    const std::vector<SchermoDesktop> schermi = piattaforma.schermi->elenco();
    if (schermi.empty()) return nonApplicata("nessuno schermo");
    // Windows are placed from the top-left corner of the primary screen, screens from its
    // bottom-left corner: H converts between the two.
    const double H = schermi.front().cornice.altezza;
    // An unreadable position or size counts as zero. With H 1080, a window at y 100 and 400 high
    // has its centre at 1080 - 300 = 780.
    const Punto p = accessibilita.posizione(*finestra).value_or(Punto{});
    const Dimensione d = accessibilita.dimensione(*finestra).value_or(Dimensione{});
    const Punto centro{p.x + d.larghezza / 2, H - (p.y + d.altezza / 2)};

    std::optional<SchermoDesktop> schermo;
    for (const SchermoDesktop& s : schermi) {
        if (s.cornice.contiene(centro)) {
            schermo = s;
            break;
        }
    }
    // Reached when the centre lies on no screen, as with a window mostly dragged outside.
    if (!schermo) schermo = piattaforma.schermi->principale();
    if (!schermo) schermo = schermi.front();

    const Rettangolo& V = schermo->visibile;
    // maxY() is the area's top edge. With H 1080 and an area from 0 to 1055, r.y 0.5 gives 1080 -
    // (1055 - 527.5) = 552.5 from the top.
    const Punto posizione{V.x + r.x * V.larghezza, H - (V.maxY() - r.y * V.altezza)};
    const Dimensione dimensione{r.larghezza * V.larghezza, r.altezza * V.altezza};
    // Position again after the size: an application may shift the window while resizing.
    accessibilita.impostaPosizione(*finestra, posizione);
    accessibilita.impostaDimensione(*finestra, dimensione);
    accessibilita.impostaPosizione(*finestra, posizione);
    // The target may not be in front, as when this application's own panel was in use.
    piattaforma.areaDiLavoro->attiva(app->pid);
    return true;
}

std::optional<AppInEsecuzione> appPrecedente() {
    StatoFinestre& s = stato();
    std::lock_guard tenuto(s.l);
    return s.appPrecedente;
}

void impostaAppPrecedente(std::optional<AppInEsecuzione> app) {
    StatoFinestre& s = stato();
    std::lock_guard tenuto(s.l);
    s.appPrecedente = std::move(app);
}

}  // namespace Finestre

}  // namespace velarco
