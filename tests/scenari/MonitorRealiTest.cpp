// The app's own start-up and polling on monitors as untidy as real ones: DisplayWidget Center
// open at launch, a monitor silent at first, one that never serves its capabilities, a gaming
// monitor that packs its capability codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ScenariDiProva.h"

namespace velarco {
namespace {

using nlohmann::ordered_json;

// One I2C transfer of a report's "trasferimenti".
struct Trasferimento {
    int t;
    bool scrittura;
    std::vector<int> byte;
};

std::vector<Trasferimento> trasferimenti(const ordered_json& rapporto) {
    std::vector<Trasferimento> elenco;
    for (const auto& t : rapporto.at("trasferimenti")) {
        Trasferimento letto{t.at("t_ms").get<int>(), t.at("dir") == "w", {}};
        const std::string hex = t.at("hex").get<std::string>();
        for (std::size_t i = 0; i + 1 < hex.size(); i += 3) {
            letto.byte.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
        }
        elenco.push_back(std::move(letto));
    }
    return elenco;
}

bool richiestaVcp(const Trasferimento& t) {
    return t.scrittura && t.byte.size() == 4 && t.byte[0] == 0x82 && t.byte[1] == 0x01;
}
// A request for the first chunk of the capability string: each try of a read starts with one.
bool primoPezzo(const Trasferimento& t) {
    return t.scrittura && t.byte.size() == 5 && t.byte[0] == 0x83 && t.byte[2] == 0 &&
           t.byte[3] == 0;
}

ordered_json rapportoConBus(const std::string& scenario) {
    return rapportoDi(scenario, Simulazione::Opzioni{.bus = true});
}

TEST(MonitorReali, DisplayWidgetCenterOpenAtLaunchMeansNoTrafficUntilItQuits) {
    const ordered_json r = rapportoConBus(R"({
        "app": [{"nome": "DisplayWidget Center"}],
        "fino": 40,
        "cronologia": [
            {"t": 29.9, "evento": "checkpoint", "nome": "aperto"},
            {"t": 30, "evento": "displayWidget", "avviato": false},
            {"t": 40, "evento": "checkpoint", "nome": "chiuso"}
        ]})");
    const std::vector<Trasferimento> bus = trasferimenti(r);
    ASSERT_FALSE(bus.empty());
    for (const Trasferimento& t : bus) ASSERT_GE(t.t, 30000);
    int letture = 0;
    for (const Trasferimento& t : bus) letture += richiestaVcp(t) && t.t < 36000;
    EXPECT_GE(letture, 20);  // the first pass over every control
    EXPECT_FALSE(checkpoint(r, "aperto")["monitorASUS"]["capacitaLette"].get<bool>());
    EXPECT_TRUE(checkpoint(r, "chiuso")["monitorASUS"]["capacitaLette"].get<bool>());
    EXPECT_TRUE(r["impostazioni"].contains("capacita.PA27JCV"));
}

TEST(MonitorReali, AMonitorSilentAtFirstHasItsCapabilitiesReadOnceItAnswers) {
    const ordered_json r = rapportoConBus(R"({
        "monitor": {"guasti": {"nak": 1}},
        "fino": 30,
        "cronologia": [
            {"t": 12, "evento": "guasti", "tassi": {}},
            {"t": 20, "evento": "checkpoint", "nome": "letto"}
        ]})");
    std::vector<int> inizi;
    for (const Trasferimento& t : trasferimenti(r)) {
        if (primoPezzo(t) && t.t >= 12000) inizi.push_back(t.t);
    }
    ASSERT_EQ(inizi.size(), 1u);  // one read, and it succeeded
    EXPECT_LT(inizi[0], 14000);   // soon after the monitor answers
    EXPECT_TRUE(checkpoint(r, "letto")["monitorASUS"]["capacitaLette"].get<bool>());
    EXPECT_TRUE(r["impostazioni"].contains("capacita.PA27JCV"));
}

// Some monitors answer every control but never their capability string: the read comes back
// a handful of times at most, and the user's writes still reach the monitor promptly.
TEST(MonitorReali, CapabilitiesNeverServedCostAHandfulOfReadsAndDelayNoWrite) {
    ordered_json scenario = {
        {"monitor", {{"modello", {{"base", "PA27JCV"}, {"rispondeCapacita", false}}}}},
        {"fino", 1800},
        {"cronologia", ordered_json::array()},
    };
    std::vector<std::pair<int, int>> scritte;  // (ms, value)
    for (int t = 1; t < 1800; t += 7) {
        const int valore = 20 + (t % 60);
        scenario["cronologia"].push_back(
            {{"t", t}, {"evento", "imposta"}, {"controllo", "luminosita"}, {"valore", valore}});
        scritte.emplace_back(t * 1000, valore);
    }
    const std::vector<Trasferimento> bus = trasferimenti(rapportoConBus(scenario.dump()));

    int prove = 0;
    for (const Trasferimento& t : bus) prove += primoPezzo(t);
    // Three tries per read, each asking ten times for the first chunk.
    const int letture = prove / 30;
    EXPECT_GE(letture, 2);
    EXPECT_LE(letture, 5);

    // One try holds the bus for 10 × (100 + 40) ms; a poll may come first.
    constexpr int unaLettura = 1400 + 200;
    for (const auto& [quando, valore] : scritte) {
        int scritta = -1;
        for (const Trasferimento& t : bus) {
            if (t.t >= quando && t.scrittura && t.byte.size() == 6 && t.byte[0] == 0x84 &&
                t.byte[2] == 0x10 && (t.byte[3] << 8 | t.byte[4]) == valore) {
                scritta = t.t;
                break;
            }
        }
        ASSERT_GE(scritta, 0) << quando;
        EXPECT_LE(scritta - quando, unaLettura) << quando;
    }
}

TEST(MonitorReali, AGamingMonitorIsAskedOnlyForWhatItDeclares) {
    const ordered_json r = rapportoConBus(R"({
        "monitor": {"modello": "VG27AQ", "ingressoMac": "DisplayPort"},
        "fino": 60,
        "cronologia": [{"t": 60, "evento": "checkpoint", "nome": "fine"}]})");
    const ordered_json monitor = checkpoint(r, "fine")["monitorASUS"];
    ASSERT_TRUE(monitor["capacitaLette"].get<bool>());
    std::set<int> dichiarati;
    for (const auto& [codice, valori] : monitor["vcp"].items()) {
        dichiarati.insert(std::stoi(codice, nullptr, 16));
    }
    // Its packed string gives every code of its table.
    EXPECT_EQ(dichiarati, (std::set<int>{0x02, 0x04, 0x10, 0x12, 0x14, 0x16, 0x18, 0x1A, 0x60,
                                         0x62, 0x87, 0x8A, 0xCC, 0xDF, 0xE1}));
    int letture = 0;
    for (const Trasferimento& t : trasferimenti(r)) {
        if (!richiestaVcp(t)) continue;
        ++letture;
        EXPECT_TRUE(dichiarati.contains(t.byte[2])) << "read of " << t.byte[2] << " at " << t.t;
    }
    EXPECT_GT(letture, 100);
}

}  // namespace
}  // namespace velarco
