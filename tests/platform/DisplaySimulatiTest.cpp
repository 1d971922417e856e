/*
 * Drives the simulated displays through plugging, rearranging, mirroring, sleep and use from
 * several threads. Changes to the arrangement go through a transaction: configura opens it,
 * origine and duplica fill it, and completa applies all of it or nothing. Queries see the new
 * arrangement at once, but change notifications wait until the main queue is pumped. Several tests
 * also compare the display list with the screen list, which leaves out mirrored displays and
 * measures y upwards.
 */
#include "platform/sim/DisplaySimulati.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "../Stampe.h"
#include "ComputerDiProva.h"
#include "platform/sim/ModelloMonitor.h"
#include "platform/sim/MonitorSimulato.h"

namespace velarco {
namespace {

// The tests rely on these ids being stable: a display that is unplugged and plugged in again comes
// back under the same one.
constexpr IdDisplay laptop = 1;
constexpr IdDisplay asus = 2;
constexpr IdDisplay studio = 3;

struct DisplaySimulatiTest : ::testing::Test {
    DisplaySimulatiTest() {
        // Registered before any test plugs anything in, so notifiche counts every change delivered
        // since the start, the first plug included.
        cambi = c.piattaforma->areaDiLavoro->suSchermiCambiati([this] { ++notifiche; });
    }

    // Only for displays that are online: info gives nothing for an unplugged one, and the result
    // is dereferenced unchecked.
    Rettangolo limiti(IdDisplay id) { return c.piattaforma->display->info(id)->limiti; }

    ComputerDiProva c;
    Display& display = *c.piattaforma->display;
    int notifiche = 0;
    // Declared last, so it is destroyed first, while the counter and the computer its callback
    // depends on still exist.
    Iscrizione cambi;
};

TEST_F(DisplaySimulatiTest, TheAsusDisplayFollowsTheMonitorBeingPlugged) {
    auto monitor = std::make_shared<MonitorSimulato>(c.orologio, ModelloMonitor::pa27jcv());
    EXPECT_EQ(c.computer->collegaMonitor(monitor, 0x1A), asus);
    c.pompa();
    EXPECT_EQ(notifiche, 1);
    EXPECT_EQ(display.online(), (std::vector<IdDisplay>{laptop, asus}));
    const InfoDisplay info = *display.info(asus);
    EXPECT_EQ(info.produttore, 1715u);
    EXPECT_FALSE(info.integrato);
    EXPECT_FALSE(info.principale);
    // A new display goes to the right of the laptop, so its x is the laptop's width, 1512.
    EXPECT_EQ(info.limiti, (Rettangolo{1512, 0, 2560, 1440}));
    EXPECT_EQ(c.piattaforma->schermi->elenco().at(1).nome, "ASUS PA27JCV");
    const auto voci = c.piattaforma->serviziAV->elenca();
    ASSERT_EQ(voci.size(), 2u);
    EXPECT_EQ(voci[1].posizione, "External");
    // Opened now and kept across the unplugging, to see what a channel does once its monitor is
    // gone.
    auto canale = c.piattaforma->serviziAV->apri(voci[1]);

    EXPECT_TRUE(c.computer->scollegaDisplay(asus));
    c.pompa();
    EXPECT_EQ(notifiche, 2);
    EXPECT_EQ(display.online(), (std::vector<IdDisplay>{laptop}));
    EXPECT_FALSE(display.info(asus));
    EXPECT_EQ(c.piattaforma->serviziAV->elenca().size(), 1u);
    // A well-formed Get VCP request for code 0x10: 0x6E ^ 0x51 ^ 0x82 ^ 0x01 ^ 0x10 is 0xAC. The
    // missing acknowledgement is therefore due to the absent monitor and not to a bad frame.
    const std::uint8_t richiesta[] = {0x82, 0x01, 0x10, 0xAC};
    EXPECT_EQ(canale->scrivi(0x37, 0x51, richiesta), EsitoI2C::nessunAck);
}

TEST_F(DisplaySimulatiTest, MakingTheMonitorMainShiftsEveryDisplayPermanently) {
    c.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
    auto configurazione = display.configura();
    ASSERT_TRUE(configurazione);
    // The display at the origin is the main one, so making the monitor main means putting it at 0,
    // 0 and moving the laptop left by its own width.
    EXPECT_TRUE(configurazione->origine(asus, 0, 0));
    EXPECT_TRUE(configurazione->origine(laptop, -1512, 0));
    EXPECT_EQ(display.principale(), laptop);  // nothing moves before completion
    EXPECT_TRUE(configurazione->completa(DurataConfigurazione::permanente));
    c.pompa();

    EXPECT_EQ(display.principale(), asus);
    EXPECT_TRUE(display.info(asus)->principale);
    EXPECT_EQ(limiti(laptop), (Rettangolo{-1512, 0, 1512, 982}));
    EXPECT_EQ(c.computer->leggi([](const auto& s) { return s.configurazioniCompletate; }),
              (std::vector<DurataConfigurazione>{DurataConfigurazione::permanente}));
    // One for plugging the monitor in and one for the completed configuration, however many
    // displays that moved.
    EXPECT_EQ(notifiche, 2);

    // The screens now start from the monitor, in a space whose y grows upwards.
    const auto schermi = c.piattaforma->schermi->elenco();
    ASSERT_EQ(schermi.size(), 2u);
    EXPECT_EQ(schermi[0].numero, asus);
    EXPECT_EQ(schermi[0].cornice, (Rettangolo{0, 0, 2560, 1440}));
    EXPECT_EQ(schermi[0].visibile, (Rettangolo{0, 0, 2560, 1415}));
    // With y upwards from the bottom of the main screen, the laptop's bottom edge is at 1440 - (0
    // + 982) = 458. The visible area keeps that y and is only shorter, 945 against 982, so the
    // strip left out is at the top.
    EXPECT_EQ(schermi[1].cornice, (Rettangolo{-1512, 458, 1512, 982}));
    EXPECT_EQ(schermi[1].visibile, (Rettangolo{-1512, 458, 1512, 945}));
}

TEST_F(DisplaySimulatiTest, MirroringGathersTheScreensAndEndingItGivesThemBack) {
    c.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
    c.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    // Displays line up to the right: 1512 + 2560 = 4072.
    EXPECT_EQ(limiti(studio), (Rettangolo{4072, 0, 2560, 1440}));

    auto configurazione = display.configura();
    // The first display becomes a copy of the second, so the monitor takes the other's position.
    // It still counts as active, but the screen list shows only the display it copies.
    EXPECT_TRUE(configurazione->duplica(asus, studio));
    EXPECT_TRUE(configurazione->completa(DurataConfigurazione::sessione));
    EXPECT_EQ(display.info(asus)->duplica, studio);
    EXPECT_EQ(limiti(asus).x, 4072);
    EXPECT_EQ(display.attivi(), (std::vector<IdDisplay>{laptop, asus, studio}));
    std::vector<std::optional<IdDisplay>> numeri;
    for (const auto& s : c.piattaforma->schermi->elenco()) numeri.push_back(s.numero);
    EXPECT_EQ(numeri, (std::vector<std::optional<IdDisplay>>{laptop, studio}));

    configurazione = display.configura();
    EXPECT_TRUE(configurazione->duplica(asus, std::nullopt));
    // Mirroring had moved the monitor to x = 4072, so its old place is given again in the same
    // transaction that ends the mirroring.
    EXPECT_TRUE(configurazione->origine(asus, 1512, 0));
    EXPECT_TRUE(configurazione->completa(DurataConfigurazione::sessione));
    EXPECT_FALSE(display.info(asus)->duplica);
    EXPECT_EQ(limiti(asus), (Rettangolo{1512, 0, 2560, 1440}));
    EXPECT_EQ(c.piattaforma->schermi->elenco().size(), 3u);
}

TEST_F(DisplaySimulatiTest, AnUncompletedOrRefusedConfigurationChangesNothing) {
    c.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
    c.pompa();
    // The plug has been delivered by the pump above; starting again from zero lets the last check
    // count only what follows.
    notifiche = 0;
    {
        // The inner scope destroys this transaction without completing it, which must discard the
        // origin it holds.
        auto abbandonata = display.configura();
        abbandonata->origine(asus, -2560, 0);
    }
    // An unknown display, and a display mirroring itself, are refused as soon as they are asked
    // for, without waiting for completa.
    EXPECT_FALSE(display.configura()->origine(99, 0, 0));
    EXPECT_FALSE(display.configura()->duplica(asus, asus));

    c.computer->modifica([](auto& s) { s.rifiutaConfigurazioni = true; });
    auto rifiutata = display.configura();
    rifiutata->duplica(asus, laptop);
    EXPECT_FALSE(rifiutata->completa(DurataConfigurazione::sessione));
    c.computer->modifica([](auto& s) { s.rifiutaConfigurazioni = false; });

    // A display unplugged while the transaction was open makes it fail whole.
    auto tardiva = display.configura();
    // This move is valid on its own, since the laptop stays plugged in. The laptop's limits
    // checked below show that it was not applied when the monitor's part failed.
    tardiva->origine(laptop, -2560, 0);
    tardiva->origine(asus, 0, 0);
    c.computer->scollegaDisplay(asus);
    EXPECT_FALSE(tardiva->completa(DurataConfigurazione::sessione));

    EXPECT_EQ(limiti(laptop), (Rettangolo{0, 0, 1512, 982}));
    c.pompa();
    EXPECT_EQ(notifiche, 1);  // the unplug only
}

TEST_F(DisplaySimulatiTest, APluggedDisplayReturnsWhereItWas) {
    c.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
    auto configurazione = display.configura();
    configurazione->origine(asus, -2560, -400);
    ASSERT_TRUE(configurazione->completa(DurataConfigurazione::permanente));
    c.computer->scollegaDisplay(asus);
    c.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
    // The place comes from the permanent configuration and not from the default to the right of
    // the laptop, which would be x = 1512.
    EXPECT_EQ(limiti(asus), (Rettangolo{-2560, -400, 2560, 1440}));
    EXPECT_EQ(display.principale(), laptop);
}

TEST_F(DisplaySimulatiTest, UnpluggingTheMainDisplayMakesAnotherMain) {
    c.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
    c.computer->scollegaDisplay(laptop);
    EXPECT_EQ(display.principale(), asus);
    // The remaining display moves from x = 1512 to the origin, because the main display has to sit
    // there.
    EXPECT_EQ(limiti(asus), (Rettangolo{0, 0, 2560, 1440}));
}

TEST_F(DisplaySimulatiTest, AsleepDisplaysAreNotActiveButKeepTheirPlace) {
    c.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
    // Sleep is set straight in the state; display[0] is the laptop, as the checks on its id
    // confirm.
    c.computer->modifica([](auto& s) { s.display[0].info.dorme = true; });
    const InfoDisplay info = *display.info(laptop);
    EXPECT_TRUE(info.dorme);
    EXPECT_FALSE(info.attivo);
    EXPECT_TRUE(info.principale);
    EXPECT_EQ(display.attivi(), (std::vector<IdDisplay>{asus}));
    EXPECT_EQ(display.online(), (std::vector<IdDisplay>{laptop, asus}));
    EXPECT_EQ(c.piattaforma->schermi->elenco().size(), 2u);
    c.computer->scollegaDisplay(asus);
    EXPECT_EQ(limiti(laptop), (Rettangolo{0, 0, 1512, 982}));
}

// The polling thread, background queues and the main thread all reach the computer at once.
TEST_F(DisplaySimulatiTest, ThreadsMayUseItTogether) {
    c.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
    // Read before the threads start, while nothing else is changing the displays.
    const std::string uuid = *display.info(asus)->uuid;
    std::vector<std::thread> fili;
    fili.emplace_back([&] {
        for (int i = 0; i < 200; ++i) {
            // The first pass finds no such display to unplug. Every pass ends by plugging it in,
            // so it is online when the thread finishes.
            c.computer->scollegaDisplay(studio);
            c.computer->collegaDisplay(ComputerSimulato::studioDisplay());
        }
    });
    fili.emplace_back([&] {
        for (int i = 0; i < 200; ++i) {
            // Only this thread rotates the display, so the outcome is fixed: the last pass has i =
            // 199, which is odd, and leaves 90 degrees.
            c.piattaforma->processi->eseguiMuto(
                std::string(ComputerSimulato::percorsoRotazione),
                {"id:" + uuid + (i % 2 ? " degree:90" : " degree:0")});
        }
    });
    fili.emplace_back([&] {
        for (int i = 0; i < 200; ++i) {
            // A display may be unplugged between the listing and the query, so the results are not
            // checked; what matters is that the calls can overlap.
            for (IdDisplay id : display.online()) display.info(id);
            c.piattaforma->schermi->elenco();
            c.piattaforma->registro->trasportiDisplayPort();
        }
    });
    fili.emplace_back([&] {
        for (int i = 0; i < 200; ++i) {
            auto configurazione = display.configura();
            // Keeps the laptop at the origin, so it is still the main display whichever of these
            // transactions succeed.
            configurazione->origine(laptop, 0, 0);
            configurazione->completa(DurataConfigurazione::sessione);
        }
    });
    // All threads must have finished before the queue is pumped and the final state is read, or
    // the checks would race with them.
    for (auto& filo : fili) filo.join();
    c.pompa();
    EXPECT_EQ(display.online().size(), 3u);
    EXPECT_EQ(display.principale(), laptop);
    EXPECT_EQ(display.info(asus)->rotazione, 90);
}

}  // namespace
}  // namespace velarco
