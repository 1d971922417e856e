/*
 * Logs a transfer twice: as a full entry in a queue that taglia may shorten, and in a tally per
 * subject that trimming leaves alone. With a capacity set, the JSON tallies can therefore cover
 * more transfers than the JSON list shows.
 */
#include "platform/sim/RegistroBus.h"

#include <cstdio>

namespace velarco {

void RegistroBus::aggiungi(Trasferimento trasferimento) {
    Conteggio& conteggio = riassunto_[trasferimento.oggetto];
    (trasferimento.scrittura ? conteggio.scritture : conteggio.letture) += 1;
    // Tallying comes before the move below, after which esito and oggetto can no longer be relied
    // on.
    if (trasferimento.esito != "ok") conteggio.fallimenti += 1;
    trasferimenti_.push_back(std::move(trasferimento));
    taglia();
}

void RegistroBus::impostaCapienza(std::optional<std::size_t> capienza) {
    capienza_ = capienza;
    taglia();
}

// From five entries, a capacity of 2 drops the three at the front; a capacity of 0 keeps none.
void RegistroBus::taglia() {
    if (!capienza_) return;
    while (trasferimenti_.size() > *capienza_) trasferimenti_.pop_front();
}

void RegistroBus::svuota() {
    trasferimenti_.clear();
    riassunto_.clear();
}

std::string RegistroBus::esadecimale(const std::vector<std::uint8_t>& byte) {
    std::string testo;
    for (std::uint8_t b : byte) {
        // Room for two digits and the terminating null; bytes 0x82 and 0x01 become "82 01".
        char cifre[4];
        std::snprintf(cifre, sizeof cifre, "%02X", b);
        if (!testo.empty()) testo += ' ';
        testo += cifre;
    }
    return testo;
}

nlohmann::json RegistroBus::trasferimentiJson() const {
    nlohmann::json elenco = nlohmann::json::array();
    for (const Trasferimento& t : trasferimenti_) {
        elenco.push_back({
            {"t_ms", std::chrono::duration_cast<std::chrono::milliseconds>(t.quando).count()},
            {"dir", t.scrittura ? "w" : "r"},
            {"hex", esadecimale(t.byte)},
            {"esito", t.esito},
        });
    }
    return elenco;
}

nlohmann::json RegistroBus::riassuntoJson() const {
    nlohmann::json riassunto = nlohmann::json::object();
    for (const auto& [oggetto, c] : riassunto_) {
        riassunto[oggetto.empty() ? "?" : oggetto] = {
            {"scritture", c.scritture}, {"letture", c.letture}, {"fallimenti", c.fallimenti}};
    }
    return riassunto;
}

}  // namespace velarco
