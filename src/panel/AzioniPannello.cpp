/*
 * Carries out what the panel's elements send, through one switch on the action's command. Numbers
 * are checked before use, mostly by small helpers that give none for a wrong count or range, and
 * an action that fails its check changes nothing. Changes kept outside the panel model, such as
 * settings, app rules and the manual's page, are followed by aspettoCambiato() or aggiorna() on
 * the model, in that order, so that the panel is told once the new state is in place.
 */
#include "panel/AzioniPannello.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppDelegate.h"
#include "app/MenuBarra.h"
#include "base/Lingua.h"
#include "colour/ProfiliColore.h"
#include "descrizioni/Blocchi.h"
#include "finestre/Finestre.h"
#include "macpc/Collegamenti.h"
#include "mondo/Mondo.h"
#include "monitor/LimitiVCP.h"
#include "monitor/MonitorASUS.h"
#include "monitor/Sistema.h"
#include "panel/ManualeView.h"
#include "panel/PannelloModel.h"
#include "panel/Scheda.h"
#include "panel/SchedaFinestre.h"
#include "panel/SchedaIngressi.h"
#include "perapp/PresetApp.h"
#include "update/Aggiornamenti.h"

namespace velarco {

namespace {

// The screen modes in the order of the panel's grid.
constexpr std::array<std::string_view, 3> modiSchermo{"mac", "pc", "pbp"};
// The panel shows the values the Studio Display copy wrote once its re-read is done.
constexpr Durata ritardoDopoCopia = 7s;

// The rotations the panel offers, in degrees.
constexpr std::array<std::int64_t, 4> rotazioni{0, 90, 180, 270};

// The one number of an action, when there is exactly one within [minimo, massimo].
std::optional<std::int64_t> numero(const Azione& azione, std::int64_t minimo,
                                   std::int64_t massimo) {
    // Both bounds count as inside: with 0 and 1, {1} gives 1, while {2}, {} and {0, 1} give none.
    if (azione.numeri.size() != 1) return std::nullopt;
    const std::int64_t n = azione.numeri.front();
    if (n < minimo || n > massimo) return std::nullopt;
    return n;
}

// None is kept apart from false, so a malformed action leaves a switch as it is instead of turning
// it off.
std::optional<bool> interruttore(const Azione& azione) {
    const std::optional<std::int64_t> n = numero(azione, 0, 1);
    if (!n) return std::nullopt;
    return *n == 1;
}

// An input's VCP 0x60 value.
std::optional<int> ingresso(const Azione& azione) {
    // Any 16-bit value passes; whether the monitor has such an input is not checked here. Within
    // this range the cast to int keeps the number.
    const std::optional<std::int64_t> n = numero(azione, 0, 0xFFFF);
    if (!n) return std::nullopt;
    return static_cast<int>(*n);
}

bool modoSchermoNoto(std::string_view modo) {
    return std::ranges::find(modiSchermo, modo) != modiSchermo.end();
}

}  // namespace

AzioniPannello::AzioniPannello(Mondo& mondo) : mondo_(mondo) {}

AzioniPannello& AzioniPannello::shared() {
    return Mondo::corrente().sottosistema<AzioniPannello>();
}

void AzioniPannello::esegui(const Azione& azione) {
    PannelloModel& m = PannelloModel::shared();
    Impostazioni& impostazioni = mondo_.impostazioni();
    const std::vector<std::int64_t>& n = azione.numeri;

    switch (azione.comando) {
        case Comando::imposta:
            if (const std::optional<LimitiVCP::Scrittura> s = LimitiVCP::scrittura(n))
                m.imposta(s->ctrl, s->valore);
            break;
        case Comando::modalitaSchermo:
            if (!modoSchermoNoto(azione.parametro)) return;
            // No number means the mode without a chosen input. A number out of range, or more than
            // one, does nothing, so that it is not mistaken for a missing one.
            if (n.empty()) {
                m.modalitaSchermo(azione.parametro);
            } else if (const std::optional<int> x = ingresso(azione)) {
                m.modalitaSchermo(azione.parametro, x);
            }
            break;
        case Comando::modoSchermo:
            // The upper bound is the last index, 2, so the lookup stays inside the array: {1} asks
            // for "pc".
            if (const auto i = numero(azione, 0, modiSchermo.size() - 1))
                m.modalitaSchermo(std::string(modiSchermo[static_cast<std::size_t>(*i)]));
            break;
        case Comando::ingresso: {
            const std::optional<int> x = ingresso(azione);
            if (!x) return;
            // With the Mac on input 15, {15} asks for "mac" and {17} for "pc" with 17 passed along
            // as its input.
            if (x == m.collegamenti().mac) {
                m.modalitaSchermo("mac");
            } else {
                m.modalitaSchermo("pc", x);
            }
            break;
        }
        case Comando::rilevaCollegamenti:
            // The panel's own run: the model shows it under way until it ends.
            m.rilevaCollegamenti();
            break;
        case Comando::resetMouse:
        case Comando::scegliMonitor:
            MenuBarra::shared().esegui(azione);
            break;
        case Comando::autorizzaAccessibilita:
            Finestre::autorizzato(true);
            // The view shows the permission's notice from its own reading.
            m.aspettoCambiato();
            break;
        case Comando::controllaAggiornamenti:
            Aggiornamenti::shared().controlla(true);
            break;
        case Comando::installaAggiornamento:
            Aggiornamenti::shared().installa();
            break;
        case Comando::ripristinaFabbrica:
            Sistema::ripristinaFabbrica();
            break;
        case Comando::ruota:
            // Compared at full width before narrowing, so a large number cannot wrap to an
            // accepted angle; 45 or 360 is ignored.
            if (n.size() == 1 && std::ranges::find(rotazioni, n[0]) != rotazioni.end())
                m.ruota(static_cast<int>(n[0]));
            break;
        case Comando::rotazioneAuto:
            if (const std::optional<bool> on = interruttore(azione)) m.impostaRotazioneAuto(*on);
            break;
        case Comando::rendiPrincipale:
            // The bound is the largest IdDisplay, so the cast cannot turn one display's number
            // into another's.
            if (const auto display = numero(azione, 0, std::numeric_limits<IdDisplay>::max()))
                m.rendiPrincipale(static_cast<IdDisplay>(*display));
            break;
        case Comando::acquisizione:
            if (const std::optional<bool> on = interruttore(azione)) m.impostaAcquisizione(*on);
            break;
        case Comando::finestraOBS:
            if (const std::optional<bool> on = interruttore(azione)) {
                impostazioni.imposta(std::string(SchedaIngressi::chiaveFinestraOBS), *on);
                m.aspettoCambiato();
            }
            break;
        case Comando::impostaMac:
            // The picker's "not detected" entry (-1) changes nothing.
            if (const std::optional<int> x = ingresso(azione)) {
                Collegamenti::impostaMac(*x);
                m.aggiorna();
            }
            break;
        case Comando::applicaProfiloStudio:
            MenuBarra::shared().esegui(azione);
            // The card's "Applicato" line reads the run just recorded.
            m.aspettoCambiato();
            // Runs even if the panel closes meanwhile: it only refreshes the model.
            mondo_.code().principale().dopo(ritardoDopoCopia, [&m] { m.aggiorna(); });
            // The lambda holds the shared model by reference, which does not end with this call; a
            // local captured this way would be gone when the delay ends.
            break;
        case Comando::abbinaBianco:
            AppDelegate::shared().apriAbbina();
            break;
        case Comando::profiloAutomatico:
            if (const std::optional<bool> on = interruttore(azione)) {
                ProfiliColore::impostaAutomatico(*on);
                m.aggiorna();
            }
            break;
        case Comando::scheda:
            // Checked first so that a name Scheda cannot read back is not stored as the current
            // tab.
            if (!Scheda::daRawValue(azione.parametro)) return;
            // The manual shown anew has nothing to go back to.
            if (azione.parametro == Scheda(Scheda::manuale).rawValue() &&
                impostazioni.testo(Scheda::chiave) != azione.parametro) {
                ManualeView::shared().ricomincia();
            }
            // Must come after the comparison above: stored earlier, the setting would equal the
            // requested tab and the manual would not start over.
            impostazioni.imposta(Scheda::chiave, azione.parametro);
            m.aspettoCambiato();
            break;
        case Comando::sezione: {
            const std::optional<bool> aperta = interruttore(azione);
            if (azione.parametro.empty() || !aperta) return;
            impostazioni.imposta(Blocchi::chiaveSezione(azione.parametro), *aperta);
            m.aspettoCambiato();
            break;
        }
        case Comando::lingua: {
            constexpr auto lingue = Lingua::tutte();
            if (const auto i = numero(azione, 0, lingue.size() - 1)) {
                Lingua::impostaScelta(lingue[static_cast<std::size_t>(*i)]);
                m.aspettoCambiato();
            }
            break;
        }
        case Comando::layout: {
            const std::vector<Finestre::Layout>& layouts = Finestre::layouts();
            // The size is made signed before subtracting: an empty list gives the bound -1, which
            // no index meets, where unsigned arithmetic would wrap to a huge one.
            if (const auto i = numero(azione, 0, static_cast<std::int64_t>(layouts.size()) - 1)) {
                // The id is stored, not the index, so the choice does not depend on the order of
                // the list.
                impostazioni.imposta(std::string(SchedaFinestre::chiaveLayout),
                                     layouts[static_cast<std::size_t>(*i)].id);
                m.aspettoCambiato();
            }
            break;
        }
        case Comando::zona: {
            const std::vector<Finestre::Layout>& layouts = Finestre::layouts();
            // The layout is found by id, while the zone is an index into that layout alone; an
            // unknown id stops before the iterator is read.
            const auto layout = std::ranges::find(layouts, azione.parametro, &Finestre::Layout::id);
            if (layout == layouts.end()) return;
            const auto i = numero(azione, 0, static_cast<std::int64_t>(layout->zone.size()) - 1);
            if (!i) return;
            Finestre::sposta(layout->zone[static_cast<std::size_t>(*i)].r);
            // The move may have made the system ask for the permission the view shows.
            m.aspettoCambiato();
            break;
        }
        case Comando::presetAppAttivo:
            if (const std::optional<bool> on = interruttore(azione)) {
                PresetApp::shared().impostaAttivo(*on);
                m.aspettoCambiato();
            }
            break;
        case Comando::aggiungiApp:
            PresetApp::shared().aggiungi();
            m.aspettoCambiato();
            break;
        case Comando::presetAppTogli: {
            PresetApp& preset = PresetApp::shared();
            std::vector<PresetApp::Regola> regole = preset.regole();
            // Works on a copy of the rules, written back below; when no rule names this app,
            // nothing is written and the panel is not told.
            if (std::erase_if(regole,
                              [&](const auto& r) { return r.bundle == azione.parametro; }) == 0)
                return;
            preset.impostaRegole(std::move(regole));
            m.aspettoCambiato();
            break;
        }
        case Comando::presetAppModo: {
            PresetApp& preset = PresetApp::shared();
            std::vector<PresetApp::Regola> regole = preset.regole();
            // The count is tested first because n[0] and n[1] are read next, and the sign before
            // the unsigned cast. With three rules, indexes 0 to 2 pass.
            if (n.size() != 2 || n[0] < 0 || static_cast<std::uint64_t>(n[0]) >= regole.size())
                return;
            PresetApp::Regola& regola = regole[static_cast<std::size_t>(n[0])];
            const std::vector<ModoProArt> modi = MonitorASUS::shared().modiProArt();
            // An index alone could point at another app's rule if the list changed after the panel
            // was described, so the rule's bundle must match too. The mode must be one the monitor
            // offers now.
            if (regola.bundle != azione.parametro ||
                std::ranges::find(modi, n[1], &ModoProArt::code) == modi.end())
                return;
            // regola refers into regole, so this edits the vector about to be handed over; the
            // reference must not be used after the move.
            regola.modo = n[1];
            preset.impostaRegole(std::move(regole));
            m.aspettoCambiato();
            break;
        }
        case Comando::pagina:
            ManualeView::shared().apri(azione.parametro);
            m.aspettoCambiato();
            break;
        case Comando::indietro:
            ManualeView::shared().indietro();
            m.aspettoCambiato();
            break;
        case Comando::home:
            ManualeView::shared().vaiHome();
            m.aspettoCambiato();
            break;
        case Comando::link:
            // An empty link is dropped before it reaches the manual.
            if (azione.parametro.empty()) return;
            ManualeView::shared().apriLink(azione.parametro);
            m.aspettoCambiato();
            break;
        default:  // no panel element carries another view's command
            break;
    }
}

}  // namespace velarco
