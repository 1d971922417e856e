/*
 * Checks the cache of control values that sits between its readers and the DDC bus. A request
 * shows in the cache at once and waits as pending until a queued worker writes it; round-robin
 * polls bring in what the monitor really holds. Time is simulated: writes run only when a test
 * pumps the queue, and an action scheduled on the clock fires while a write or a read is waiting.
 * That is how the tests place a request in the middle of an operation.
 */
#include "monitor/Immagine.h"

#include <gtest/gtest.h>

#include "../MondoSimulato.h"
#include "Trascinamento.h"
#include "monitor/DDC.h"

namespace velarco {
namespace {

class ImmagineTest : public ::testing::Test {
  protected:
    // Polls the controls before `c` in the round-robin, so that `c` is polled next.
    void portaA(Ctrl c) {
        while (Ctrl::allCases[prossimo_ % Ctrl::allCases.size()] != c) aggiorna();
    }
    void aggiorna(bool forza = false) {
        // Mirrors the position of the cache's own round-robin, so single polls must go through
        // this helper. A skipped poll uses up its turn too.
        ++prossimo_;
        immagine.aggiornaUno(forza);
    }
    // Polls up to and including `c`.
    void pollFino(Ctrl c) {
        // If `c` was the last one polled, this first goes round the nineteen others.
        portaA(c);
        aggiorna();
    }
    std::vector<int> valoriScritti(Ctrl c) const {
        std::vector<int> valori;
        for (const auto& s : w.scrittureDi(c.rawValue())) valori.push_back(s.valore);
        return valori;
    }

    MondoSimulato w{ModelloMonitor::pa27jcv()};
    Immagine& immagine = Immagine::shared();
    std::size_t prossimo_ = 0;
};

TEST_F(ImmagineTest, ReadersSeeTheLastKnownValueWithoutTraffic) {
    EXPECT_EQ(immagine.valore(Ctrl::luminosita), std::nullopt);
    EXPECT_EQ(immagine.modo(), std::nullopt);
    immagine.aggiornaTutti();
    EXPECT_EQ(immagine.valore(Ctrl::luminosita), (ValoreVCP{50, 100}));
    EXPECT_EQ(immagine.modo()->nome, "Native");
    const std::size_t prima = w.trasferimenti();
    EXPECT_EQ(immagine.valore(Ctrl::contrasto), (ValoreVCP{80, 100}));
    EXPECT_EQ(w.trasferimenti(), prima);
}

TEST_F(ImmagineTest, QuickChangesQueueOneWorkerThatWritesOnlyTheLatest) {
    immagine.aggiornaTutti();
    for (int v : {10, 20, 30}) {
        immagine.imposta(Ctrl::luminosita, v);
        EXPECT_EQ(immagine.valore(Ctrl::luminosita), (ValoreVCP{v, 100}));  // at once
    }
    // Three requests share one worker, and the pending map keeps one value per code, so 10 and 20
    // never reach the bus.
    EXPECT_EQ(w.scritture().inAttesa(), 1u);
    EXPECT_EQ(immagine.pendenti(), (std::map<std::uint8_t, int>{{0x10, 30}}));

    w.scritture().pompa();
    EXPECT_EQ(valoriScritti(Ctrl::luminosita), std::vector<int>{30});
    EXPECT_EQ(w.monitor->valore(0x10), 30);
    EXPECT_TRUE(immagine.pendenti().empty());
}

TEST_F(ImmagineTest, AChangeDuringTheSettleTimeIsWrittenNextAtOnce) {
    immagine.imposta(Ctrl::luminosita, 10);
    const Durata inizio = w.adesso();
    // The settle wait is cut into 50 ms slices. A change at 120 ms is noticed at 150 ms, so the
    // rest of the 250 ms wait and the read-back of 10 are skipped.
    w.orologio().programma(inizio + 120ms, [&] { immagine.imposta(Ctrl::luminosita, 40); });
    w.scritture().pompa();

    const auto scritte = w.scrittureDi(0x10);
    ASSERT_EQ(scritte.size(), 2u);
    EXPECT_EQ(scritte[0].valore, 10);
    EXPECT_EQ(scritte[0].quando, inizio);
    EXPECT_EQ(scritte[1].valore, 40);
    EXPECT_EQ(scritte[1].quando, inizio + 150ms);  // the slice the change arrived in
    EXPECT_EQ(w.monitor->valore(0x10), 40);
    EXPECT_EQ(w.scritture().inAttesa(), 0u);
}

// A slider drag: the first value at once, then at most one frame per settle slice while the
// value keeps changing, never a backlog, and the last value written and confirmed.
TEST_F(ImmagineTest, ASliderDragReachesTheBusPacedAndEndsOnTheLastValue) {
    const Trascinamento t = Trascinamento::esegui(w);
    ASSERT_FALSE(t.frame.empty());
    EXPECT_EQ(t.frame.front().quando, t.inizio);
    EXPECT_EQ(t.frame.front().valore, 100);
    EXPECT_LE(t.frame.size(), 21u);
    EXPECT_GE(t.intervalloMinimo(), 50ms);
    EXPECT_EQ(t.frame.back().valore, t.ultimoChiesto);
    EXPECT_EQ(t.ultimoChiesto, 1);
    EXPECT_TRUE(t.lettoDopoUltimo);
    EXPECT_EQ(t.valoriNonMostrati, 0);
    EXPECT_FALSE(t.pendenteAllaFine);
    EXPECT_EQ(w.monitor->valore(0x10), 1);
}

TEST_F(ImmagineTest, PollingLeavesAJustSetControlAloneUntilItsProtectionEnds) {
    immagine.aggiornaTutti();
    portaA(Ctrl::luminosita);
    // Unconfirmed writes are given up after three attempts; the cache keeps what was asked.
    w.monitor->impostaGuasti({.scritturaIgnorata = 1});
    // The monitor drops this write and stays at 50 while the cache says 70, so the value read
    // later tells whether a poll was applied.
    immagine.imposta(Ctrl::luminosita, 70);
    aggiorna();  // pending: skipped
    w.scritture().pompa();
    EXPECT_EQ(w.scrittureDi(0x10).size(), 3u);
    EXPECT_TRUE(immagine.pendenti().empty());
    w.monitor->impostaGuasti({});
    const Durata fine = w.adesso();

    portaA(Ctrl::luminosita);
    // The protection runs from the end of the writing, not from the request: three attempts settle
    // for at least 750 ms, so two seconds counted from the request would already be over here.
    w.orologio().avanzaFino(fine + 1900ms);
    aggiorna();  // still protected
    EXPECT_EQ(immagine.valore(Ctrl::luminosita)->cur, 70);
    // Polling the nineteen other controls moves the clock past the two seconds.
    portaA(Ctrl::luminosita);
    ASSERT_GT(w.adesso(), fine + 2s);
    aggiorna();
    EXPECT_EQ(immagine.valore(Ctrl::luminosita)->cur, 50);  // the monitor's real value
}

TEST_F(ImmagineTest, ForcedPollIgnoresTheProtectionButNotAPendingWrite) {
    immagine.aggiornaTutti();
    portaA(Ctrl::luminosita);
    immagine.imposta(Ctrl::luminosita, 70);
    aggiorna(true);  // pending: skipped even when forced
    EXPECT_EQ(immagine.valore(Ctrl::luminosita)->cur, 70);
    w.scritture().pompa();
    const Durata fine = w.adesso();
    // Going straight to DDC leaves the cache at 70 with the monitor at 20, so only an applied poll
    // can show 20.
    ASSERT_TRUE(DDC::set(0x10, 20));  // changed behind the cache's back

    portaA(Ctrl::luminosita);
    ASSERT_LT(w.adesso(), fine + 2s);  // still protected
    aggiorna(true);
    EXPECT_EQ(immagine.valore(Ctrl::luminosita)->cur, 20);
}

TEST_F(ImmagineTest, APollOverlappingAWriteRequestDoesNotUndoIt) {
    immagine.aggiornaTutti();
    // The request lands while the poll's read waits for the reply.
    portaA(Ctrl::luminosita);
    // A read takes 60 ms, so at 30 ms it is already under way. Its reply of 50 is older than the
    // request and must be thrown away, or the cache would jump back.
    w.orologio().programma(w.adesso() + 30ms, [&] { immagine.imposta(Ctrl::luminosita, 90); });
    aggiorna();
    EXPECT_EQ(immagine.valore(Ctrl::luminosita)->cur, 90);
    w.scritture().pompa();
    EXPECT_EQ(w.monitor->valore(0x10), 90);
}

TEST_F(ImmagineTest, GammaIsConfirmedOnItsHighByte) {
    immagine.imposta(Ctrl::gamma, 0x8C00);
    w.scritture().pompa();
    // The read-back is 0x8CFF, so comparing both bytes would fail and repeat the write; a single
    // entry shows that it did not.
    EXPECT_EQ(valoriScritti(Ctrl::gamma), std::vector<int>{0x8C00});  // confirmed at once
    EXPECT_EQ(w.monitor->valore(0x72), 0x8CFF);
    EXPECT_TRUE(immagine.pendenti().empty());
}

TEST_F(ImmagineTest, ModeFollowsTheCachedValue) {
    immagine.imposta(Ctrl::modo, 0x05FF);
    // No poll has run and nothing is written yet: the mode comes from the requested value alone.
    EXPECT_EQ(immagine.modo()->nome, "sRGB");
    w.scritture().pompa();
    EXPECT_EQ(w.monitor->valore(0xE3), 0x05FF);
}

TEST_F(ImmagineTest, WritesToDifferentControlsGoOneAfterAnother) {
    immagine.imposta(Ctrl::luminosita, 20);
    immagine.imposta(Ctrl::volume, 40);
    EXPECT_EQ(w.scritture().inAttesa(), 2u);
    w.scritture().pompa();
    const auto luminosita = w.scrittureDi(0x10);
    const auto volume = w.scrittureDi(0x62);
    ASSERT_EQ(luminosita.size(), 1u);
    ASSERT_EQ(volume.size(), 1u);
    // The second write waits until the first has settled for 250 ms and been read back in 60 ms.
    EXPECT_GE(volume[0].quando, luminosita[0].quando + 250ms + 60ms);
}

TEST_F(ImmagineTest, WithoutAMonitorAWriteIsDroppedAtOnce) {
    ASSERT_TRUE(w.computer->scollegaDisplay(w.display));
    immagine.imposta(Ctrl::luminosita, 20);
    const Durata prima = w.adesso();
    w.scritture().pompa();
    // With no display there is no settle time and no retry, so the clock stands still.
    EXPECT_EQ(w.adesso(), prima);
    EXPECT_TRUE(immagine.pendenti().empty());
    // The maximum is 0 because no read has supplied one; the requested value stays visible
    // although the write was dropped.
    EXPECT_EQ(immagine.valore(Ctrl::luminosita), (ValoreVCP{20, 0}));
}

TEST_F(ImmagineTest, OutOfRangeRequestsAreIgnored) {
    immagine.imposta(Ctrl::luminosita, -5);
    // 0x10000 is the first value that no longer fits in 16 bits.
    immagine.imposta(Ctrl::luminosita, 0x10000);
    EXPECT_EQ(immagine.valore(Ctrl::luminosita), std::nullopt);
    EXPECT_EQ(w.scritture().inAttesa(), 0u);
}

TEST_F(ImmagineTest, EverySuccessfulInputReadIsReportedEvenWhenDiscarded) {
    std::vector<int> osservati;
    immagine.impostaOsservatoreIngresso([&](int ingresso) { osservati.push_back(ingresso); });
    pollFino(Ctrl::ingresso);
    EXPECT_EQ(osservati, std::vector<int>{MondoSimulato::usbC});

    portaA(Ctrl::ingresso);
    w.orologio().programma(w.adesso() + 30ms, [&] { immagine.imposta(Ctrl::ingresso, 0x0F); });
    aggiorna();  // read while the request arrives: discarded, still reported
    EXPECT_EQ(osservati, (std::vector<int>{MondoSimulato::usbC, MondoSimulato::usbC}));
    // The observer was told what the monitor reported, while the cache keeps the newer request.
    EXPECT_EQ(immagine.valore(Ctrl::ingresso)->cur, 0x0F);

    w.scritture().pompa();
    w.monitor->impostaGuasti({.nak = 1});
    // Lets the protection of the input just set run out. Otherwise the poll would be skipped, and
    // the silence would say nothing about failed reads.
    w.orologio().avanza(10s);
    pollFino(Ctrl::ingresso);  // a failed read reports nothing
    EXPECT_EQ(osservati.size(), 2u);
}

}  // namespace
}  // namespace velarco
