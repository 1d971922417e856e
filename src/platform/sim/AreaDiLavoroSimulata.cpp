/*
 * Presents the simulated computer's applications, URLs and notices through the workspace
 * interface. Queries copy their answers out of the shared state, while activation is left to the
 * computer, which keeps the stacking order and sends the notice. The subscriptions register on the
 * computer's own notifiers, so its scripted events reach the listeners added here.
 */
#include "platform/sim/AreaDiLavoroSimulata.h"

#include <algorithm>
#include <filesystem>

namespace velarco {

std::vector<AppInEsecuzione> AreaDiLavoroSimulata::inEsecuzione() {
    return computer_->leggi([](const ComputerSimulato::Stato& s) {
        std::vector<AppInEsecuzione> app;
        for (const auto& a : s.app) app.push_back(a.info);
        return app;
    });
}

bool AreaDiLavoroSimulata::inEsecuzioneDiNome(std::string_view nome) {
    return computer_->leggi([nome](const ComputerSimulato::Stato& s) {
        return std::any_of(s.app.begin(), s.app.end(),
                           [nome](const auto& a) { return a.info.nome == nome; });
    });
}

// The head of the stacking order is the front application: with the starting order {101, 100} that
// is the Finder, process 101.
std::optional<AppInEsecuzione> AreaDiLavoroSimulata::inPrimoPiano() {
    return computer_->leggi([](const ComputerSimulato::Stato& s) -> std::optional<AppInEsecuzione> {
        if (s.pila.empty()) return std::nullopt;
        for (const auto& a : s.app) {
            if (a.info.pid == s.pila.front()) return a.info;
        }
        return std::nullopt;
    });
}

bool AreaDiLavoroSimulata::attiva(Pid pid) {
    return computer_->attivaApp(pid);
}

// A URL needs a non-empty scheme, so "abc" and ":abc" are refused and not recorded. The whole text
// before the colon is compared, case included: "velarco:x" comes back to this application,
// "velarcox:x" is only recorded.
bool AreaDiLavoroSimulata::apri(const std::string& url) {
    const auto dueSegni = url.find(':');
    if (dueSegni == std::string::npos || dueSegni == 0) return false;
    computer_->modifica([&](ComputerSimulato::Stato& s) { s.urlAperti.push_back(url); });
    if (url.compare(0, dueSegni, "velarco") == 0) computer_->riceviUrl(url);
    return true;
}

QuestaApp AreaDiLavoroSimulata::questaApp() {
    return computer_->leggi([](const ComputerSimulato::Stato& s) { return s.questaApp; });
}

// Installed packages are searched first, so an application need not be running to be found; the
// running ones cover paths missing from that table.
std::optional<std::string> AreaDiLavoroSimulata::bundleDi(const std::string& percorso) {
    return computer_->leggi([&](const ComputerSimulato::Stato& s) -> std::optional<std::string> {
        if (const auto it = s.pacchetti.find(percorso); it != s.pacchetti.end()) return it->second;
        for (const auto& a : s.app) {
            if (a.info.percorso == percorso) return a.info.bundle;
        }
        return std::nullopt;
    });
}

// A path ending in a slash has no file name, so its parent is used: "/Applications/Velarco.app/"
// gives "Velarco.app", with the extension kept.
std::string AreaDiLavoroSimulata::nomeVisualizzato(const std::string& percorso) {
    std::filesystem::path p(percorso);
    if (!p.has_filename()) p = p.parent_path();
    return p.filename().string();
}

Iscrizione AreaDiLavoroSimulata::suSchermiCambiati(std::function<void()> azione) {
    return computer_->notifiche().schermiCambiati.aggiungi(std::move(azione));
}

Iscrizione AreaDiLavoroSimulata::suAppAttivata(std::function<void(const AppInEsecuzione&)> azione) {
    return computer_->notifiche().appAttivata.aggiungi(std::move(azione));
}

Iscrizione AreaDiLavoroSimulata::suAppTerminata(
    std::function<void(const AppInEsecuzione&)> azione) {
    return computer_->notifiche().appTerminata.aggiungi(std::move(azione));
}

Iscrizione AreaDiLavoroSimulata::suRiposo(std::function<void(EventoRiposo)> azione) {
    return computer_->notifiche().riposo.aggiungi(std::move(azione));
}

Iscrizione AreaDiLavoroSimulata::suUrlRicevuto(std::function<void(const std::string&)> azione) {
    return computer_->notifiche().urlRicevuto.aggiungi(std::move(azione));
}

}  // namespace velarco
