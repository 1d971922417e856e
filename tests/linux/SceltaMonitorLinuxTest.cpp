/*
 * Runs monitor commands against four simulated displays to check how a user's choice of monitor is
 * resolved. Each test parses a command, sets the choice on it and executes it, then looks at the
 * answer and, where a choice is made, at which buses saw traffic. Those transfer logs are shared
 * state: reading them also empties them, so each look covers only what happened since the one
 * before.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MacchinaLinux.h"
#include "app/ComandoMonitor.h"
#include "app/EsecuzioneComando.h"
#include "base/L.h"
#include "base/Testo.h"
#include "monitor/MonitorASUS.h"

namespace velarco {
namespace {

// Four ASUS monitors, their buses out of step with their numbers and serials that are no small
// numbers: three identical ProArts and a TUF, named from their EDIDs.
class QuattroMonitor : public ::testing::Test {
  protected:
    // Each pair gives a bus and the model answering on it. The connectors added below must use
    // these same buses, or a display would have no simulated monitor behind it.
    QuattroMonitor() : m("3=PA27JCV,4=PA27JCV,6=VG27AQ,8=PA27JCV") {
        const auto pa = [](std::uint32_t seriale) { return edidProArt(seriale).byte(); };
        m.radice.aggiungi({.nome = "card0-DP-1", .edid = pa(1001), .bus = 3});
        m.radice.aggiungi({.nome = "card0-DP-2", .edid = pa(1002), .bus = 4});
        // The third connector is on bus 8 and has serial 1004, while 1003 belongs to the HDMI one:
        // a mix-up of number, bus and serial reaches the wrong monitor and shows.
        m.radice.aggiungi({.nome = "card0-DP-3", .edid = pa(1004), .bus = 8});
        m.radice.aggiungi({.nome = "card0-HDMI-A-1",
                           .edid = EdidDiProva{"AUS", 0x2704, 1003, "ASUS VG27AQ"}.byte(),
                           .bus = 6});
    }

    EsecuzioneComando::Risposta esegui(const std::vector<std::string>& parole,
                                       const std::string& monitor) {
        LetturaComando letto = ComandoMonitor::analizza(parole);
        EXPECT_TRUE(letto.comando) << letto.errore;
        // The choice is set after parsing, so the words given to the parser never contain it.
        letto.comando->monitor = monitor;
        return EsecuzioneComando::esegui(*letto.comando, [this] { m.code().pompaTutto(); });
    }

    // The buses whose monitor saw a transfer since the last call, and the logs emptied.
    std::vector<int> raggiunti() {
        std::vector<int> bus;
        // Buses are visited in rising order, so the result is sorted however the transfers were
        // made.
        for (const int n : {3, 4, 6, 8}) {
            const std::shared_ptr<MonitorSimulato> monitor = m.bus().monitor(n);
            if (!monitor->registro().trasferimenti().empty()) bus.push_back(n);
            monitor->svuotaRegistro();
        }
        return bus;
    }

    MacchinaLinux m;
};

TEST_F(QuattroMonitor, ListsEveryMonitorByItsEdidNameWithANumber) {
    const EsecuzioneComando::Risposta r = esegui({"elenca"}, "");
    ASSERT_EQ(r.esito, ComandoMonitor::ok) << r.testo;
    std::vector<std::string> nomi;
    // Number, name and identifier are joined in one string, so a single comparison checks all
    // three and the order of the list.
    for (const auto& riga : r.json["monitor"]) {
        nomi.push_back(std::to_string(riga["numero"].get<int>()) + " " +
                       riga["nome"].get<std::string>() + " " + riga["id"].get<std::string>());
    }
    EXPECT_EQ(nomi, (std::vector<std::string>{
                        "1 ASUS PA27JCV card0-DP-1", "2 ASUS PA27JCV card0-DP-2",
                        "3 ASUS PA27JCV card0-DP-3", "4 ASUS VG27AQ card0-HDMI-A-1"}));
    EXPECT_TRUE(r.testo.starts_with("1  ASUS PA27JCV · card0-DP-1 · ")) << r.testo;
    EXPECT_EQ(r.json["monitor"][0]["guidato"], true) << "the app's own: the first";
}

// Each way of naming a monitor reaches that one and no other.
TEST_F(QuattroMonitor, EachChoiceReachesItsMonitorOnly) {
    // "3" is the list number and leads to bus 8, although a bus 3 exists; "6" is beyond the four
    // numbers and is taken as the bus. "1003" matches a serial, and names match in part and in any
    // case.
    const std::map<std::string, int> casi{
        {"3", 8},     {"DP-2", 4}, {"card0-DP-1", 3}, {"6", 6},           {"/dev/i2c-4", 4},
        {"i2c-8", 8}, {"1003", 6}, {"VG27AQ", 6},     {"asus vg27aq", 6},
    };
    for (const auto& [quale, bus] : casi) {
        // Drops traffic left by the previous round, which would otherwise count for this choice.
        raggiunti();
        const EsecuzioneComando::Risposta r = esegui({"leggi", "0x10"}, quale);
        EXPECT_EQ(r.esito, ComandoMonitor::ok) << quale << ": " << r.testo;
        EXPECT_EQ(raggiunti(), std::vector<int>{bus}) << quale;
    }
}

TEST_F(QuattroMonitor, AnAmbiguousOrUnknownChoiceIsRefusedWithTheCandidates) {
    // Three monitors share this name, so the command must stop instead of picking the first.
    const EsecuzioneComando::Risposta ambiguo = esegui({"leggi", "0x10"}, "PA27JCV");
    EXPECT_EQ(ambiguo.esito, ComandoMonitor::uso);
    EXPECT_TRUE(ambiguo.testo.starts_with(L("%@ indica più monitor:", citato("PA27JCV"))))
        << ambiguo.testo;
    EXPECT_NE(ambiguo.testo.find("card0-DP-3"), std::string::npos);
    EXPECT_EQ(ambiguo.testo.find("HDMI-A-1"), std::string::npos) << "only the candidates";

    const EsecuzioneComando::Risposta sconosciuto = esegui({"leggi", "0x10"}, "DP-9");
    EXPECT_EQ(sconosciuto.esito, ComandoMonitor::uso);
    EXPECT_NE(sconosciuto.testo.find("card0-HDMI-A-1"), std::string::npos) << sconosciuto.testo;
    // This is the first look at the logs in this test, so it covers both refusals: neither sent
    // anything to a monitor.
    EXPECT_EQ(raggiunti(), std::vector<int>{});
}

}  // namespace
}  // namespace velarco
