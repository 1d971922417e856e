// The control panel on the app as it runs, in virtual time: the start-up sequence, the polling
// thread's rounds filling the value cache, the model's refresh every second, and the user's
// hands on the monitor's own buttons.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../Stampe.h"
#include "../scenari/ScenariDiProva.h"
#include "ProvaPannello.h"
#include "monitor/Immagine.h"
#include "scenari/EventoScenario.h"

namespace velarco {
namespace {

// What the Picture tab shows of the mode.
struct Aspetto {
    std::vector<std::string> selezionate;
    bool griglia = false;                // the mode grid can be pressed
    std::optional<bool> luminosita;      // the brightness slider is enabled
    std::optional<std::string> spiegazione;  // the orange line, when there is one
    bool operator==(const Aspetto&) const = default;
};

Aspetto aspettoDi(const PannelloView& v) {
    const Sezione modo = sezione(v, "modo");
    const Blocco griglia = blocco(modo, "modi");
    Aspetto a{selezionate(griglia), griglia.abilitato,
              blocco(sezione(v, "immagine"), "luminosita").abilitato, std::nullopt};
    if (haBlocco(modo, "hdr")) {
        const Blocco riga = blocco(modo, "hdr");
        EXPECT_EQ(riga.stile, Blocco::Stile::attenuato);
        a.spiegazione = riga.testo;
    }
    return a;
}

// Whether the view shows what is expected; an expectation without the slider leaves it out.
bool mostra(Aspetto visto, const Aspetto& atteso) {
    if (!atteso.luminosita) visto.luminosita.reset();
    return visto == atteso;
}

TEST(ScenariPannello, AModeChosenOnTheMonitorsButtonsShowsWithinTwoRefreshes) {
    Scenario scenario = scenarioDi("{}");
    // The HDR mode the monitor enters for an HLG signal; its buttons stand in for the signal.
    scenario.monitor->modello.modi.push_back({17, {0x12}, {}});
    ASSERT_TRUE(EventoScenario::aggiungi(scenario, R"([
        {"t": 10, "evento": "tastoModo", "modo": 5},
        {"t": 30, "evento": "tastoModo", "modo": 17},
        {"t": 50, "evento": "tastoModo", "modo": 1}])"));
    scenario.fino = 70s;
    std::string errore;
    const std::unique_ptr<Simulazione> simulazione = Simulazione::crea(scenario, {}, errore);
    ASSERT_TRUE(simulazione) << errore;
    Simulazione& sim = *simulazione;

    // Every refresh's view, and each change of the mode in the cache, with its time.
    std::vector<std::pair<Durata, Aspetto>> viste;
    std::vector<std::pair<Durata, int>> cache;
    std::function<void()> campiona = [&] {
        const std::optional<ValoreVCP> v = Immagine::shared().valore(Ctrl::modo);
        if (v && (cache.empty() || cache.back().second != v->cur >> 8))
            cache.emplace_back(sim.orologio().adesso(), v->cur >> 8);
        sim.code().principale().dopo(50ms, campiona);
    };
    // The panel opens on the Picture tab once the app has settled.
    sim.code().principale().dopo(5s, [&] {
        Mondo::corrente().impostazioni().imposta(Scheda::chiave, std::string("immagine"));
        // `collegato` is assigned once in every refresh, after the values.
        PannelloModel::shared().osserva([&](PannelloModel::Proprieta p) {
            if (p != PannelloModel::Proprieta::collegato) return;
            viste.emplace_back(sim.orologio().adesso(),
                               aspettoDi(PannelloView::descrivi(PannelloModel::shared())));
        });
        PannelloModel::shared().avvia();
        campiona();
    });
    const nlohmann::ordered_json rapporto = sim.esegui();
    EXPECT_EQ(rapporto["errori"], nlohmann::ordered_json::array());

    struct Passo {
        Durata premuto;
        int codice;
        Aspetto atteso;
    };
    const std::vector<Passo> passi{
        // sRGB fixes the brightness.
        {10s, 5, {{"sRGB"}, true, false, std::nullopt}},
        {30s,
         17,
         {{},
          false,
          std::nullopt,
          "HDR HLG BT.2100 attivo: in HDR la modalità segue il segnale del Mac. Per sceglierne "
          "un'altra disattiva HDR in Impostazioni → Monitor."}},
        // Native lists the brightness again: enabled as soon as the mode is read back.
        {50s, 1, {{"Native"}, true, true, std::nullopt}},
    };
    ASSERT_FALSE(viste.empty());
    EXPECT_EQ(viste.front().second, (Aspetto{{"Native"}, true, true, std::nullopt}));
    for (const Passo& passo : passi) {
        SCOPED_TRACE(passo.codice);
        // The polling thread's round-robin reads the mode within one pass over the controls.
        const auto letto = std::ranges::find_if(cache, [&](const auto& c) {
            return c.first >= passo.premuto && c.second == passo.codice;
        });
        ASSERT_NE(letto, cache.end());
        EXPECT_LT(letto->first - passo.premuto, 10s);
        const auto dopo = std::ranges::find_if(viste, [&](const auto& v) {
            return v.first >= letto->first;
        });
        ASSERT_GE(std::distance(dopo, viste.end()), 2);
        EXPECT_TRUE(mostra(dopo[0].second, passo.atteso) || mostra(dopo[1].second, passo.atteso))
            << "within two refreshes";
    }
}

}  // namespace
}  // namespace velarco
