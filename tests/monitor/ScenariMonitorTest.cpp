// The monitor link as the app drives it: identification at start, the polling thread's rounds,
// user writes arriving at any moment, the queues running as their threads would.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "../MondoSimulato.h"
#include "monitor/DDC.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"

namespace velarco {
namespace {

const std::string chiavePA27JCV = "capacita.PA27JCV";

// Start-up as the app does it: identify the monitor, one full pass over the controls.
void avvia(MondoSimulato& w) {
    MonitorASUS::shared().aggiorna();
    for (std::size_t i = 0; i < Ctrl::allCases.size(); ++i) {
        Immagine::shared().aggiornaUno();
        w.code().pompaTutto();
    }
}

// One round of the polling thread: the sensor, one control, the pause. Work queued meanwhile
// runs before the next round, as the queues' own threads would run it.
void giro(MondoSimulato& w) {
    DDC::monitorOrientation();
    Immagine::shared().aggiornaUno();
    w.code().pompaTutto();
    w.orologio().attendi(250ms);
}

void pollFino(MondoSimulato& w, Durata fine) {
    while (w.adesso() < fine) giro(w);
}

void expectCacheComeIlMonitor(MondoSimulato& w) {
    for (Ctrl c : Ctrl::allCases) {
        const auto sulMonitor = w.monitor->valore(c.rawValue());
        if (!sulMonitor) continue;
        const auto inCache = Immagine::shared().valore(c);
        ASSERT_TRUE(inCache) << c.nome();
        EXPECT_EQ(inCache->cur, *sulMonitor) << c.nome();
    }
}

TEST(ScenariMonitor, SixSecondsOfPollingFillTheCacheAndReadTheCapabilitiesOnce) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    avvia(w);
    pollFino(w, 6s);
    expectCacheComeIlMonitor(w);
    EXPECT_EQ(Immagine::shared().valore(Ctrl::luminosita), (ValoreVCP{50, 100}));
    EXPECT_EQ(w.lettureCapacita(), 1);
    EXPECT_TRUE(MonitorASUS::shared().capacitaLette());
    const auto salvata = w.impostazioni().testo(chiavePA27JCV);
    EXPECT_EQ(salvata, w.monitor->modello().capacita);

    // A restart with that cache asks the monitor for no capabilities.
    MondoSimulato riavvio{ModelloMonitor::pa27jcv()};
    riavvio.impostazioni().imposta(chiavePA27JCV, *salvata);
    avvia(riavvio);
    pollFino(riavvio, 6s);
    EXPECT_EQ(riavvio.richiesteCapacita(), 0);
    EXPECT_TRUE(MonitorASUS::shared().capacitaLette());
    EXPECT_EQ(MonitorASUS::shared().vcp(), MonitorASUS::analizza(*salvata));
    expectCacheComeIlMonitor(riavvio);
}

// Ten minutes of polling on a bus where 30 % of transfers go wrong, with the user changing
// controls now and then (single clicks and slider drags).
TEST(ScenariMonitor, TenFaultyMinutesNeverShowAValueNobodyHad) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    w.monitor->impostaGuasti({.nak = 0.12,
                              .byteCorrotto = 0.08,
                              .codiceSbagliato = 0.04,
                              .rispostaInRitardo = 0.04,
                              .scritturaIgnorata = 0.04,
                              .seme = 2026});
    Immagine& immagine = Immagine::shared();

    // Every value each control has shown on the monitor or was asked for by the user.
    std::map<std::uint8_t, std::set<int>> ammessi;
    auto osserva = [&] {
        for (Ctrl c : Ctrl::allCases) {
            if (auto v = w.monitor->valore(c.rawValue())) ammessi[c.rawValue()].insert(*v);
        }
    };
    std::function<void()> campiona = [&] {
        osserva();
        w.orologio().programma(w.adesso() + 10ms, campiona);
    };
    campiona();

    const std::vector<Ctrl> scrivibili{Ctrl::luminosita, Ctrl::contrasto,   Ctrl::volume,
                                       Ctrl::gamma,      Ctrl::temperatura, Ctrl::saturazione};
    struct Richiesta {
        int valore;
        Durata quando;
    };
    std::map<std::uint8_t, Richiesta> ultimi;
    std::mt19937 caso(11);
    auto valoreA = [&](Ctrl c) {
        if (c == Ctrl::gamma) {
            const auto& scelte = MonitorASUS::tuttiIGamma();
            return scelte[caso() % scelte.size()].valore;
        }
        if (c == Ctrl::temperatura) {
            const std::vector<int> dichiarati{3, 4, 5, 6, 7, 8, 9, 14, 15, 17};
            return dichiarati[caso() % dichiarati.size()];
        }
        return static_cast<int>(caso() % 101);
    };
    auto chiedi = [&](Ctrl c, int v) {
        ammessi[c.rawValue()].insert(v);
        ultimi[c.rawValue()] = {v, w.adesso()};
        immagine.imposta(c, v);
    };
    // Writes from 5 s to 9 minutes, 3 to 20 s apart; one in four is a 1 s drag.
    const Durata fineScritture = 9min;
    for (Durata t = 5s; t < fineScritture; t += Durata(3s) + Durata((caso() % 17000) * 1000)) {
        const Ctrl c = scrivibili[caso() % scrivibili.size()];
        const bool trascinato = caso() % 4 == 0 && c != Ctrl::gamma && c != Ctrl::temperatura;
        for (int passo = 0; passo < (trascinato ? 40 : 1); ++passo) {
            const int v = valoreA(c);
            w.orologio().programma(t + passo * 25ms, [&, c, v] { chiedi(c, v); });
        }
    }

    std::map<std::uint8_t, Durata> pendenteDa;
    avvia(w);
    while (w.adesso() < 10min) {
        giro(w);
        for (const auto& [code, valore] : immagine.valori()) {
            ASSERT_TRUE(ammessi[code].contains(valore.cur))
                << "0x" << std::hex << int(code) << " shows " << std::dec << valore.cur;
        }
        const auto pendenti = immagine.pendenti();
        std::erase_if(pendenteDa, [&](const auto& voce) { return !pendenti.contains(voce.first); });
        for (const auto& [code, valore] : pendenti) {
            const Durata da = pendenteDa.try_emplace(code, w.adesso()).first->second;
            ASSERT_LT(w.adesso() - da, 30s) << "0x" << std::hex << int(code);
        }
    }
    EXPECT_TRUE(immagine.pendenti().empty());
    EXPECT_GT(ultimi.size(), 4u);
    // The last value asked for each control is on the monitor, unless its write ran out of
    // attempts: writes are given up after 2 (slow codes) or 3 attempts, and then only the
    // cache coming back to the monitor's real value (checked below) tells the user.
    int abbandonate = 0;
    for (const auto& [code, richiesta] : ultimi) {
        const int sulMonitor = *w.monitor->valore(code);
        if (DDC::corrisponde(code, sulMonitor, richiesta.valore)) continue;
        ++abbandonate;
        std::size_t tentativi = 0;
        for (const auto& s : w.scrittureDi(code)) {
            tentativi += s.quando >= richiesta.quando && s.valore == richiesta.valore;
        }
        const bool lento = code == 0x14 || code == 0x72;
        EXPECT_EQ(tentativi, lento ? 2u : 3u)
            << "0x" << std::hex << int(code) << std::dec << ": asked " << richiesta.valore
            << ", monitor " << sulMonitor;
    }
    EXPECT_LE(abbandonate, 1);
    // Once the bus is sound again, a full pass brings the cache in line with the monitor.
    w.monitor->impostaGuasti({});
    pollFino(w, w.adesso() + 6s);
    expectCacheComeIlMonitor(w);
}

}  // namespace
}  // namespace velarco
