/*
 * Plays the host and the user against one simulated monitor and checks what comes back over its
 * DDC/CI channel. A typical test writes a frame, moves a virtual clock by hand and reads the
 * reply, then looks at the value or at the result text logged for the transfer. The monitor runs
 * nothing between calls, so delayed effects such as a mode change or the search for a signal
 * appear only once the clock has moved and a call is made. Parameterised suites repeat one
 * sequence over bad frames, delays, inputs and injected faults.
 */
#include "platform/sim/MonitorSimulato.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "BancoDdc.h"

namespace velarco {
namespace {

using namespace banco;
using std::chrono::milliseconds;

using MonitorSimulatoTest = BancoDdc;

// ---- Frames ----

TEST_F(MonitorSimulatoTest, AnswersGetVcpWithTheElevenByteReplyAndItsChecksum) {
    // Brightness 50 of 100: 6E 88 02, result 0, code, type 0, max 0x0064, cur 0x0032, checksum.
    EXPECT_EQ(scambio(0x10),
              (Byte{0x6E, 0x88, 0x02, 0x00, 0x10, 0x00, 0x00, 0x64, 0x00, 0x32, 0xF2}));
    // The momentary factory-reset code reports its type.
    auto reset = scambio(0x04);
    ASSERT_TRUE(reset);
    EXPECT_EQ((*reset)[5], 0x01);
    EXPECT_TRUE(checksumRispostaValido(*reset));
}

TEST_F(MonitorSimulatoTest, AnswersAnUnsupportedCodeWithTheUnsupportedResult) {
    // The reply keeps its full eleven bytes, with result byte 1 and zero values. Its checksum is
    // an XOR that starts from 0x50: 50 ^ 6E ^ 88 ^ 02 ^ 01 ^ 05 = B0.
    EXPECT_EQ(scambio(0x05),
              (Byte{0x6E, 0x88, 0x02, 0x01, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0xB0}));
}

struct CasoFrame {
    std::string nome;
    std::uint8_t chip;
    std::uint8_t indirizzoDati;
    Byte frame;
    bool scritturaAccolta;  // the write is acknowledged
    bool rispostaValida;    // the read 60 ms later carries a valid Get VCP reply
    std::string esito;      // logged for the write
};

// Cases print as their name, so listings stay short and the same from run to run.
void PrintTo(const CasoFrame& caso, std::ostream* os) { *os << caso.nome; }

class FrameRicevuti : public BancoDdc, public ::testing::WithParamInterface<CasoFrame> {};

TEST_P(FrameRicevuti, AreCheckedBeforeTheMonitorAnswers) {
    const CasoFrame& caso = GetParam();
    EXPECT_EQ(canale->scrivi(caso.chip, caso.indirizzoDati, caso.frame),
              caso.scritturaAccolta ? EsitoI2C::fatto : EsitoI2C::nessunAck);
    orologio.avanza(milliseconds(60));
    auto risposta = leggi(11);
    if (caso.rispostaValida) {
        ASSERT_TRUE(risposta);
        EXPECT_EQ((*risposta)[1], 0x88);
        EXPECT_TRUE(checksumRispostaValido(*risposta));
    } else if (risposta) {
        // Nothing valid: the monitor has nothing to say.
        EXPECT_TRUE(eMessaggioNullo(*risposta));
    }
    // The write is the first transfer logged, so the front entry holds its result and not the
    // read's.
    EXPECT_EQ(monitor->registro().trasferimenti().front().esito, caso.esito);
}

// Flips the lowest bit of the last byte, the checksum, so it is certain to be wrong: for code 0x10
// the right AC becomes AD. The frame must not be empty.
Byte conChecksumSbagliato(Byte frame) {
    frame.back() ^= 0x01;
    return frame;
}

// conChecksum gives the malformed frames a correct checksum, so they are turned down for their
// length or command and not for the sum. 0x82 is the 0x80 flag plus two bytes, while 0x83
// announces three and only two follow. With source 0x50 the sum for code 0x10 would have to be AD,
// but the frame carries AC.
INSTANTIATE_TEST_SUITE_P(
    MonitorSimulato, FrameRicevuti,
    ::testing::Values(
        CasoFrame{"Buono", 0x37, 0x51, chiediVcp(0x10), true, true, "ok"},
        CasoFrame{"ChecksumSbagliato", 0x37, 0x51, conChecksumSbagliato(chiediVcp(0x10)), true,
                  false, "checksum errato"},
        // The checksum covers the source address, so another one does not match.
        CasoFrame{"AltroIndirizzoDati", 0x37, 0x50, chiediVcp(0x10), true, false,
                  "checksum errato"},
        CasoFrame{"LunghezzaSenzaFlag", 0x37, 0x51, conChecksum({0x02, 0x01, 0x10}), true, false,
                  "frame non valido"},
        CasoFrame{"LunghezzaSbagliata", 0x37, 0x51, conChecksum({0x83, 0x01, 0x10}), true, false,
                  "frame non valido"},
        CasoFrame{"ComandoSconosciuto", 0x37, 0x51, conChecksum({0x82, 0x7A, 0x10}), true, false,
                  "comando sconosciuto"},
        CasoFrame{"AltroChip", 0x50, 0x51, chiediVcp(0x10), false, false, "chip assente"}),
    [](const auto& info) { return info.param.nome; });

TEST_F(MonitorSimulatoTest, ABadRequestDiscardsTheReplyStillWaiting) {
    ASSERT_TRUE(scrivi(chiediVcp(0x10)));
    orologio.avanza(milliseconds(60));
    ASSERT_TRUE(scrivi(conChecksumSbagliato(chiediVcp(0x12))));
    orologio.avanza(milliseconds(60));
    auto risposta = leggi(11);
    ASSERT_TRUE(risposta);
    EXPECT_TRUE(eMessaggioNullo(*risposta));
}

// The reply becomes readable 40 ms after the request. Reading at 39 ms must not use it up,
// otherwise the read one millisecond later would find nothing.
TEST_F(MonitorSimulatoTest, AReplyReadTooSoonIsNotReady) {
    ASSERT_TRUE(scrivi(chiediVcp(0x10)));
    orologio.avanza(milliseconds(39));
    auto presto = leggi(11);
    ASSERT_TRUE(presto);
    // The null message is 6E 80 and the checksum BE (50 ^ 6E ^ 80), padded with zeros to the
    // eleven bytes asked for.
    EXPECT_EQ(*presto, (Byte{0x6E, 0x80, 0xBE, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The reply is still on its way and can be read once ready.
    orologio.avanza(milliseconds(1));
    auto pronta = leggi(11);
    ASSERT_TRUE(pronta);
    EXPECT_EQ((*pronta)[1], 0x88);
    EXPECT_EQ(monitor->registro().trasferimenti()[1].esito, "non pronta");
}

// ---- Capabilities ----

struct Pezzo {
    std::uint16_t offset;
    std::string testo;
};

class Capacita : public BancoDdc {
  protected:
    // One capability exchange as the transport makes it: request, 100 ms, 38 bytes.
    std::optional<Pezzo> pezzoA(std::uint16_t offset) {
        if (!scrivi(chiediCapacita(offset))) return std::nullopt;
        orologio.avanza(milliseconds(100));
        auto r = leggi(38);
        if (!r) return std::nullopt;
        // The length counts the E3 opcode, the two offset bytes and the text. A full chunk of 32
        // characters gives l = 35, length byte A3, and a frame of l + 3 = 38 bytes. The text
        // starts at index 5 and ends before index l + 2 = 37, where the checksum sits.
        const std::size_t l = (*r)[1] & 0x7F;
        EXPECT_EQ((*r)[0], 0x6E);
        EXPECT_EQ((*r)[1] & 0x80, 0x80);
        EXPECT_EQ((*r)[2], 0xE3);
        EXPECT_LE(l + 3, 38u);
        EXPECT_TRUE(checksumRispostaValido(*r));
        return Pezzo{static_cast<std::uint16_t>((*r)[3] << 8 | (*r)[4]),
                     std::string(r->begin() + 5, r->begin() + static_cast<std::ptrdiff_t>(l + 2))};
    }
    // The whole string, chunk by chunk until the empty one.
    std::string tutta(std::vector<std::size_t>* lunghezze = nullptr) {
        std::string testo;
        // The limit ends the loop if the empty chunk never comes: 79 full chunks and the empty one
        // cover 2528 characters. On failure a marker text is returned, so the caller's comparison
        // fails.
        for (int i = 0; i < 80; ++i) {
            auto p = pezzoA(static_cast<std::uint16_t>(testo.size()));
            if (!p) return "<fallito>";
            EXPECT_EQ(p->offset, testo.size());
            if (lunghezze) lunghezze->push_back(p->testo.size());
            if (p->testo.empty()) return testo;
            testo += p->testo;
        }
        return "<senza fine>";
    }
};

TEST_F(Capacita, ServesTheStringInChunksOfAtMost32BytesEndingWithAnEmptyOne) {
    std::vector<std::size_t> lunghezze;
    const std::string atteso = monitor->modello().capacita;
    EXPECT_EQ(tutta(&lunghezze), atteso);
    ASSERT_GE(lunghezze.size(), 3u);
    EXPECT_EQ(lunghezze.front(), 32u);
    EXPECT_EQ(lunghezze.back(), 0u);
    // The chunk before the empty one holds the remainder, or 32 when the length divides evenly:
    // 100 characters would go out as 32, 32, 32, 4, 0.
    EXPECT_EQ(lunghezze[lunghezze.size() - 2], atteso.size() % 32 ? atteso.size() % 32 : 32);
}

TEST_F(Capacita, AnswersAnyOffsetAndEmptyPastTheEnd) {
    const std::string& testo = monitor->modello().capacita;
    // Offsets need not be multiples of 32. Three before the end leaves three characters, and
    // substr shortens the expected text in the same way.
    for (std::uint16_t offset : {std::uint16_t{0}, std::uint16_t{5}, std::uint16_t{100},
                                 static_cast<std::uint16_t>(testo.size() - 3)}) {
        auto p = pezzoA(offset);
        ASSERT_TRUE(p) << offset;
        EXPECT_EQ(p->offset, offset);
        EXPECT_EQ(p->testo, testo.substr(offset, 32)) << offset;
    }
    // An offset at or past the end still gets a proper reply that echoes it, with no text. The
    // reading loop in tutta depends on this to stop.
    for (std::uint16_t oltre : {static_cast<std::uint16_t>(testo.size()), std::uint16_t{0x7FFF}}) {
        auto p = pezzoA(oltre);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->offset, oltre);
        EXPECT_EQ(p->testo, "");
    }
}

TEST_F(Capacita, ServesAMalformedStringByteForByte) {
    usa(ModelloMonitor::va27ehe());
    const std::string testo = tutta();
    EXPECT_EQ(testo, monitor->modello().capacita);
    // The string holds a zero byte, so it must be carried as counted bytes; stopping at a
    // terminator would cut it short.
    EXPECT_NE(testo.find('\0'), std::string::npos);
}

// ---- Writes ----

struct CasoRitardo {
    ModelloMonitor (*modello)();
    std::uint8_t codice;
    std::uint16_t valore;
    int ancoraVecchioMs;  // still the old value this long after the write
    int giaNuovoMs;       // the new value by then
};

void PrintTo(const CasoRitardo& caso, std::ostream* os) {
    *os << caso.modello().nome << " 0x" << std::hex << int(caso.codice) << std::dec << " = "
        << caso.valore;
}

class RitardiScrittura : public BancoDdc, public ::testing::WithParamInterface<CasoRitardo> {};

TEST_P(RitardiScrittura, AWriteTakesEffectAfterTheCodesDelay) {
    const CasoRitardo& caso = GetParam();
    usa(caso.modello());
    const auto prima = cur(caso.codice);
    ASSERT_TRUE(prima);
    // Both waits are counted from this instant, so the second does not depend on any time the
    // first read takes. For code 0x14 the old value must still be read at 700 ms and the new one
    // at 900 ms.
    const Durata t0 = orologio.adesso();
    imposta(caso.codice, caso.valore);
    orologio.avanzaFino(t0 + milliseconds(caso.ancoraVecchioMs));
    EXPECT_EQ(cur(caso.codice), prima);
    orologio.avanzaFino(t0 + milliseconds(caso.giaNuovoMs));
    EXPECT_EQ(cur(caso.codice), caso.valore);
}

INSTANTIATE_TEST_SUITE_P(MonitorSimulato, RitardiScrittura,
                         ::testing::Values(
                             // Ordinary codes have settled when a host reads them 50 ms on.
                             CasoRitardo{ModelloMonitor::pa27jcv, 0x10, 70, 30, 50},
                             CasoRitardo{ModelloMonitor::pa27jcv, 0x62, 10, 30, 50},
                             CasoRitardo{ModelloMonitor::pa27jcv, 0x14, 6, 700, 900},
                             CasoRitardo{ModelloMonitor::pa27jcv, 0xE3, 0x09FF, 700, 900},
                             // The slow firmware takes longer even for brightness.
                             CasoRitardo{ModelloMonitor::va27ehe, 0x10, 70, 100, 200}));

TEST_F(MonitorSimulatoTest, GammaReadsBackWithFFInItsLowByte) {
    EXPECT_EQ(cur(0x72), 0x78FF);
    // The value sits in the high byte: 0x8C is 140, which stands for gamma 1 + 140/100 = 2.4. The
    // low byte written is dropped.
    imposta(0x72, 0x8C00);
    orologio.avanza(milliseconds(900));
    EXPECT_EQ(cur(0x72), 0x8CFF);
}

// A mode remembers its own values for the controls it governs. Brightness 70 and filter 3 belong
// to Native, so DCI-P3 shows 50 and 0, and Native gets 70 and 3 back on return. Contrast 60 stays
// with sRGB, hence 80 at the end. The mode number travels in the high byte of 0xE3.
TEST_F(MonitorSimulatoTest, AModeChangeMovesTheControlsItGovernsAndLocksTheOthers) {
    imposta(0x10, 70);  // brightness in Native
    imposta(0xE6, 3);   // blue-light filter, adjustable only in Native
    orologio.avanza(milliseconds(200));
    imposta(0xE3, 0x0AFF);  // DCI-P3
    orologio.avanza(milliseconds(900));
    EXPECT_EQ(cur(0xE3), 0x0AFF);
    EXPECT_EQ(cur(0x14), 0x0F);    // DCI-P3 (6300K)
    EXPECT_EQ(cur(0x72), 0xA0FF);  // gamma 2.6
    EXPECT_EQ(cur(0x10), 50);      // DCI-P3's own brightness
    EXPECT_EQ(cur(0xE6), 0);

    imposta(0xE3, 0x05FF);  // sRGB: only contrast and sharpness adjustable
    orologio.avanza(milliseconds(900));
    EXPECT_EQ(cur(0x10), 35);
    // The monitor acknowledges the locked write like an accepted one, so the refusal shows only in
    // the log and in the brightness, still 35 below.
    ASSERT_TRUE(scrivi(impostaVcp(0x10, 90)));
    EXPECT_EQ(monitor->registro().trasferimenti().back().esito, "bloccato dal modo");
    imposta(0x12, 60);
    imposta(0x62, 5);  // volume: no mode locks it
    orologio.avanza(milliseconds(200));
    EXPECT_EQ(cur(0x10), 35);
    EXPECT_EQ(cur(0x12), 60);
    EXPECT_EQ(cur(0x62), 5);

    imposta(0xE3, 0x01FF);  // back to Native: its own values come back
    orologio.avanza(milliseconds(900));
    EXPECT_EQ(cur(0x10), 70);
    EXPECT_EQ(cur(0xE6), 3);
    EXPECT_EQ(cur(0x12), 80);
}

// The button takes the bare mode number, without the FF low byte, and acts at once, whereas a mode
// written over the bus needs between 700 and 900 ms. A press while the monitor is off is dropped,
// not kept for the next start.
TEST_F(MonitorSimulatoTest, TheModeButtonOffersTheModelsModesOnlyAndNothingWhenOff) {
    monitor->premiTastoModo(0x02);  // not one of its modes
    EXPECT_EQ(cur(0xE3), 0x01FF);
    monitor->impostaAlimentazione(false);
    monitor->premiTastoModo(0x05);
    monitor->impostaAlimentazione(true);
    EXPECT_EQ(cur(0xE3), 0x01FF);
    monitor->premiTastoModo(0x05);
    EXPECT_EQ(cur(0xE3), 0x05FF) << "at once";
    EXPECT_EQ(cur(0x10), 35);
}

TEST_F(MonitorSimulatoTest, RefusesWritesItCannotTake) {
    struct Caso {
        Byte frame;
        std::string esito;
    };
    // These frames are acknowledged but must change nothing. Brightness stops at 100, so 101 is
    // out of range, and input 0x12 is not among the model's 1A, 0F and 11.
    const std::vector<Caso> casi = {
        {impostaVcp(0x05, 1), "non supportato"},
        {impostaVcp(0xC0, 1), "sola lettura"},
        {impostaVcp(0xAA, 2), "sola lettura"},
        {impostaVcp(0x10, 101), "fuori intervallo"},
        {impostaVcp(0x60, 0x12), "ingresso inesistente"},
        {impostaVcp(0xE3, 0x02FF), "modo inesistente"},
    };
    for (const Caso& caso : casi) {
        ASSERT_TRUE(scrivi(caso.frame));
        EXPECT_EQ(monitor->registro().trasferimenti().back().esito, caso.esito);
    }
    // Longer than the 900 ms a mode change may take, so a mode accepted by mistake would show by
    // now.
    orologio.avanza(milliseconds(1000));
    EXPECT_EQ(cur(0x10), 50);
    EXPECT_EQ(cur(0x60), usbC);
    EXPECT_EQ(cur(0xE3), 0x01FF);
}

TEST_F(MonitorSimulatoTest, CanIgnoreValuesItsCapabilityStringDoesNotDeclare) {
    for (bool ignora : {false, true}) {
        ModelloMonitor modello = ModelloMonitor::pa27jcv();
        modello.ignoraValoriNonDichiarati = ignora;
        usa(modello);
        imposta(0x14, 0x0A);    // not among the declared colour temperatures
        imposta(0x72, 0x7000);  // gamma 2.12: not a declared high byte
        orologio.avanza(milliseconds(900));
        // With the flag on, the old values 5 and 78FF stay. With it off, 0x0A and 0x70 are taken
        // although the capability string lists neither.
        EXPECT_EQ(cur(0x14), ignora ? 5 : 0x0A) << ignora;
        EXPECT_EQ(cur(0x72), ignora ? 0x78FF : 0x70FF) << ignora;
        imposta(0x14, 0x06);  // declared: always taken
        orologio.avanza(milliseconds(900));
        EXPECT_EQ(cur(0x14), 0x06) << ignora;
    }
}

TEST_F(MonitorSimulatoTest, FactoryResetRestoresTheModelsValuesButNotTheHardware) {
    // The switch to this input below needs a live computer, or it would fall back before the reset
    // is tried.
    monitor->impostaComputer(hdmi, true);
    imposta(0x10, 80);
    imposta(0xCC, 0x05);
    imposta(0xE3, 0x09FF);
    orologio.avanza(milliseconds(900));
    // Written only after the mode change has settled, so it lands in BT.2020's memory and not in
    // Native's.
    imposta(0x12, 20);  // contrast in BT.2020
    imposta(0x60, hdmi);
    monitor->giraSupporto(2);
    orologio.avanza(milliseconds(1500));
    ASSERT_EQ(cur(0x60), hdmi);

    imposta(0x04, 1);
    orologio.avanza(milliseconds(1500));
    EXPECT_EQ(cur(0xCC), 0x05);  // not yet
    orologio.avanza(milliseconds(600));
    EXPECT_EQ(cur(0x10), 50);
    EXPECT_EQ(cur(0xCC), 0x02);
    EXPECT_EQ(cur(0xE3), 0x01FF);
    // Input and orientation follow the connected computer and the stand, so the reset leaves both
    // as they were.
    EXPECT_EQ(cur(0x60), hdmi);
    EXPECT_EQ(cur(0xAA), 2);
    imposta(0xE3, 0x09FF);  // BT.2020's own memory is back to the factory's too
    orologio.avanza(milliseconds(900));
    EXPECT_EQ(cur(0x12), 80);
}

// ---- Inputs ----

class Ingressi : public BancoDdc, public ::testing::WithParamInterface<bool> {
  protected:
    // The signal check the app relies on: write the input, then up to 6 reads 0.5 s apart.
    bool tieneIngresso(std::uint8_t ingresso) {
        // Succeeds at the first read that reports the input, so after 500 ms at the earliest, and
        // gives up after six waits, 3 s in all. An unanswered read compares unequal and counts as
        // not yet.
        if (!scrivi(impostaVcp(0x60, ingresso))) return false;
        for (int i = 0; i < 6; ++i) {
            orologio.avanza(milliseconds(500));
            if (cur(0x60) == ingresso) return true;
        }
        return false;
    }
};

TEST_P(Ingressi, AnInputHoldsOnlyWithAComputerOnBehindIt) {
    const bool pcAcceso = GetParam();
    monitor->impostaComputer(hdmi, pcAcceso);
    EXPECT_EQ(tieneIngresso(hdmi), pcAcceso);
    // The extra two seconds show that the result lasts: a held input stays, and a dead one has
    // gone back to USB-C.
    orologio.avanza(milliseconds(2000));
    EXPECT_EQ(cur(0x60), pcAcceso ? hdmi : usbC);
    EXPECT_EQ(monitor->ingresso(), pcAcceso ? hdmi : usbC);
}

INSTANTIATE_TEST_SUITE_P(MonitorSimulato, Ingressi, ::testing::Bool());

// Two values differ during the search: ingressoCercato names the input being tried, while 0x60
// keeps reporting the one that last had a picture. The fall-back comes after 1500 ms and by 1600
// ms, counted from the write.
TEST_F(MonitorSimulatoTest, AnInputWithoutSignalFallsBackAfterAboutOneAndAHalfSeconds) {
    const Durata t0 = orologio.adesso();
    imposta(0x60, hdmi);
    orologio.avanzaFino(t0 + milliseconds(1000));
    EXPECT_EQ(monitor->ingressoCercato(), hdmi);  // "no signal" on screen
    EXPECT_EQ(cur(0x60), usbC);                   // still reporting the picture it had
    orologio.avanzaFino(t0 + milliseconds(1500));
    EXPECT_EQ(monitor->ingressoCercato(), hdmi);
    orologio.avanzaFino(t0 + milliseconds(1600));
    EXPECT_EQ(monitor->ingressoCercato(), std::nullopt);
    EXPECT_EQ(monitor->ingresso(), usbC);
}

TEST_F(MonitorSimulatoTest, TellsItsObserverOfWhatChangesOnScreenOnly) {
    int cambi = 0;
    monitor->osserva([&] {
        ++cambi;
        monitor->ingresso();  // the lock is free again by then
    });
    // Reading values and setting one that does not move the picture are not visible changes.
    ASSERT_TRUE(cur(0x10));
    imposta(0x10, 40);
    orologio.avanza(milliseconds(500));
    cur(0x10);
    EXPECT_EQ(cambi, 0);
    // The search for a signal shows, and so does the fall-back, each told by the call that
    // finds it due (nothing runs between calls).
    const Durata t0 = orologio.adesso();
    imposta(0x60, hdmi);
    orologio.avanzaFino(t0 + milliseconds(1000));
    EXPECT_EQ(cambi, 0);
    EXPECT_EQ(monitor->ingressoCercato(), hdmi);
    EXPECT_EQ(cambi, 1);
    orologio.avanzaFino(t0 + milliseconds(1700));
    monitor->ingresso();
    EXPECT_EQ(cambi, 2);
    monitor->giraSupporto(2);
    // Turning to the orientation it already has is no change, so the two calls add one, from 2 to
    // 3.
    monitor->giraSupporto(2);
    EXPECT_EQ(cambi, 3);
}

TEST_F(MonitorSimulatoTest, TheInputButtonAndAComputerGoingOffMoveThePicture) {
    monitor->impostaComputer(hdmi, true);
    monitor->premiTastoIngresso(hdmi);
    orologio.avanza(milliseconds(900));
    EXPECT_EQ(cur(0x60), hdmi);
    // Losing the signal leads to the same delayed fall-back as choosing a dead input: HDMI is
    // still reported after 1000 ms, USB-C after 1600 ms.
    monitor->impostaComputer(hdmi, false);  // the PC shuts down
    orologio.avanza(milliseconds(1000));
    EXPECT_EQ(cur(0x60), hdmi);
    orologio.avanza(milliseconds(600));
    EXPECT_EQ(cur(0x60), usbC);  // found the Mac's signal
}

TEST_F(MonitorSimulatoTest, CanStopAnsweringWhileShowingAnotherInput) {
    for (bool risponde : {true, false}) {
        ModelloMonitor modello = ModelloMonitor::pa27jcv();
        modello.rispondeSuAltroIngresso = risponde;
        usa(modello);
        monitor->impostaComputer(hdmi, true);
        monitor->premiTastoIngresso(hdmi);
        orologio.avanza(milliseconds(900));
        EXPECT_EQ(cur(0x60).has_value(), risponde) << risponde;
        if (!risponde) {
            EXPECT_EQ(monitor->registro().trasferimenti().back().esito, "altro ingresso");
        }
        // The button works without the bus, so the picture can be brought back even when the
        // monitor has stopped answering the host.
        monitor->premiTastoIngresso(usbC);
        orologio.avanza(milliseconds(900));
        EXPECT_EQ(cur(0x60), usbC) << risponde;
    }
}

// ---- Split screen ----

class SchermoDiviso : public BancoDdc, public ::testing::WithParamInterface<bool> {
  protected:
    // The app's sequence: sources, 1 s, layout, 1 s, then up to 14 polls 1 s apart.
    int secondiPerAccendere() {
        // The two sources share one value, the first input in the high byte and the second in the
        // low one.
        imposta(0xF5, usbC * 256 + hdmi);
        orologio.avanza(milliseconds(1000));
        imposta(0xF4, 5);
        orologio.avanza(milliseconds(1000));
        for (int i = 0; i < 14; ++i) {
            // 0xF7 reads 1024 or more once the split is on, and an unanswered poll counts as 0,
            // meaning not yet. The result is the number of extra one-second waits after the first
            // poll; -1 means that 14 polls were not enough.
            if (cur(0xF7).value_or(0) >= 1024) return i;
            orologio.avanza(milliseconds(1000));
        }
        return -1;
    }
};

TEST_P(SchermoDiviso, ComesOnAfterAFewSecondsOnlyWithBothSourcesLive) {
    const bool pcAcceso = GetParam();
    monitor->impostaComputer(hdmi, pcAcceso);
    const int secondi = secondiPerAccendere();
    if (!pcAcceso) {
        EXPECT_EQ(secondi, -1);
        EXPECT_FALSE(monitor->divisoAcceso());
        return;
    }
    // Zero would mean that the split was already on at the first poll; it has to need at least one
    // more wait.
    EXPECT_GE(secondi, 1);
    EXPECT_LE(secondi, 4);
    EXPECT_EQ(cur(0x60), usbC);
    imposta(0xF7, 2);
    orologio.avanza(milliseconds(300));
    // An unanswered read becomes 0xFFFF here, so silence fails the check instead of passing as
    // off.
    EXPECT_LT(cur(0xF7).value_or(0xFFFF), 1024);
    EXPECT_EQ(cur(0x60), usbC);
}

INSTANTIATE_TEST_SUITE_P(MonitorSimulato, SchermoDiviso, ::testing::Bool());

// ---- Sensor and power ----

TEST_F(MonitorSimulatoTest, TheSensorFollowsTheStand) {
    EXPECT_EQ(cur(0xAA), 1);
    // The list ends on 1 so that the way back to the starting position is read too.
    for (int orientamento : {2, 3, 4, 1}) {
        monitor->giraSupporto(orientamento);
        EXPECT_EQ(cur(0xAA), orientamento);
    }
}

TEST_F(MonitorSimulatoTest, WhenOffNothingAnswersAndPendingEffectsAreLost) {
    imposta(0x10, 90);
    // Power goes before brightness 90 has had time to apply. The 500 ms spent off are longer than
    // that delay, so a write merely postponed would show as 90 at the end.
    monitor->impostaAlimentazione(false);
    EXPECT_FALSE(scrivi(chiediVcp(0x10)));
    EXPECT_FALSE(leggi(11));
    orologio.avanza(milliseconds(500));
    monitor->impostaAlimentazione(true);
    EXPECT_EQ(cur(0x10), 50);
}

TEST_F(MonitorSimulatoTest, PoweringUpWithoutSignalLooksForALiveInput) {
    monitor->impostaAlimentazione(false);
    monitor->impostaComputer(usbC, false);  // the Mac went to sleep meanwhile
    monitor->impostaComputer(hdmi, true);
    monitor->impostaAlimentazione(true);
    // USB-C is still reported while the search runs; the live HDMI input is taken between 1400 and
    // 1600 ms after power-on.
    orologio.avanza(milliseconds(1400));
    EXPECT_EQ(monitor->ingresso(), usbC);
    orologio.avanza(milliseconds(200));
    EXPECT_EQ(monitor->ingresso(), hdmi);
}

TEST_F(MonitorSimulatoTest, CountsUsageHoursWhileOn) {
    EXPECT_EQ(cur(0xC0), 1234);
    orologio.avanza(std::chrono::hours(2));
    monitor->impostaAlimentazione(false);
    // These five hours pass with the power off and add nothing: 1234 + 2 = 1236.
    orologio.avanza(std::chrono::hours(5));
    monitor->impostaAlimentazione(true);
    EXPECT_EQ(cur(0xC0), 1236);
}

// ---- Other models ----

TEST_F(MonitorSimulatoTest, ATufModelHasNoModesNoSensorAndNoSplitScreen) {
    usa(ModelloMonitor::vg27aq());
    monitor->impostaComputer(displayPort, true);
    // The channel is reopened on DisplayPort, so the requests below arrive through the input with
    // the live computer.
    canale = av->apri({av->collega(monitor, displayPort), "External"});
    for (std::uint8_t codice : {0xE3, 0xAA, 0xF4, 0xF7, 0x72}) {
        auto r = scambio(codice);
        ASSERT_TRUE(r);
        // Result byte 1 is an explicit "unsupported" answer, which a host can tell from silence.
        EXPECT_EQ((*r)[3], 0x01) << int{codice};
    }
    EXPECT_EQ(cur(0x60), displayPort);
    imposta(0x10, 20);  // no mode locks anything
    orologio.avanza(milliseconds(200));
    EXPECT_EQ(cur(0x10), 20);
}

// ---- Faults ----

struct CasoGuasto {
    std::string nome;
    MonitorSimulato::Guasti guasti;
    std::string esito;
    // What the host received for a brightness read, against the reply without the fault.
    std::function<void(const std::optional<Byte>&, const Byte&)> verifica;
};

void PrintTo(const CasoGuasto& caso, std::ostream* os) { *os << caso.nome; }

class GuastiLettura : public BancoDdc, public ::testing::WithParamInterface<CasoGuasto> {};

TEST_P(GuastiLettura, AlterWhatTheHostReads) {
    const CasoGuasto& caso = GetParam();
    const auto pulita = scambio(0x10);
    ASSERT_TRUE(pulita);
    ASSERT_TRUE(scrivi(chiediVcp(0x10)));
    orologio.avanza(milliseconds(60));
    // Faults are switched on after the request has gone through and its reply is ready, so only
    // the read can be hit. The clean reply was fetched for the same brightness, so the two can be
    // compared byte by byte.
    monitor->impostaGuasti(caso.guasti);
    caso.verifica(leggi(11), *pulita);
    EXPECT_EQ(monitor->registro().trasferimenti().back().esito, caso.esito);
}

// Takes a pointer to a member, so the caller names the one rate to raise. A rate of 1.0 makes that
// fault certain; the other fields keep their defaults.
MonitorSimulato::Guasti soltanto(double MonitorSimulato::Guasti::*campo) {
    MonitorSimulato::Guasti guasti;
    guasti.*campo = 1.0;
    return guasti;
}

INSTANTIATE_TEST_SUITE_P(
    MonitorSimulato, GuastiLettura,
    ::testing::Values(CasoGuasto{"Nak", soltanto(&MonitorSimulato::Guasti::nak), "guasto: nak",
                                 [](const auto& letto, const Byte&) { EXPECT_FALSE(letto); }},
                      CasoGuasto{"InRitardo", soltanto(&MonitorSimulato::Guasti::rispostaInRitardo),
                                 "guasto: in ritardo",
                                 [](const auto& letto, const Byte&) {
                                     ASSERT_TRUE(letto);
                                     EXPECT_TRUE(eMessaggioNullo(*letto));
                                 }},
                      CasoGuasto{"ByteCorrotto", soltanto(&MonitorSimulato::Guasti::byteCorrotto),
                                 "guasto: byte corrotto",
                                 [](const auto& letto, const Byte& pulita) {
                                     ASSERT_TRUE(letto);
                                     int diversi = 0;
                                     for (std::size_t i = 0; i < pulita.size(); ++i)
                                         diversi += (*letto)[i] != pulita[i];
                                     EXPECT_EQ(diversi, 1);
                                 }},
                      CasoGuasto{
                          "CodiceSbagliato", soltanto(&MonitorSimulato::Guasti::codiceSbagliato),
                          "guasto: codice sbagliato",
                          [](const auto& letto, const Byte& pulita) {
                              ASSERT_TRUE(letto);
                              // The echoed code is wrong but the checksum fits, and bytes 5 to 9
                              // (type, maximum and current value) are those of the clean reply. A
                              // host that checked only the sum would accept it.
                              EXPECT_NE((*letto)[4], 0x10);
                              EXPECT_TRUE(
                                  checksumRispostaValido(*letto));  // only the echo gives it away
                              EXPECT_EQ(Byte(letto->begin() + 5, letto->begin() + 10),
                                        Byte(pulita.begin() + 5, pulita.begin() + 10));
                          }}),
    [](const auto& info) { return info.param.nome; });

TEST_F(MonitorSimulatoTest, WriteFaultsLoseTheWrite) {
    monitor->impostaGuasti(soltanto(&MonitorSimulato::Guasti::nak));
    EXPECT_FALSE(scrivi(impostaVcp(0x10, 80)));
    monitor->impostaGuasti(soltanto(&MonitorSimulato::Guasti::scritturaIgnorata));
    // Unlike nak, this fault still acknowledges the write, so the host learns of the loss only by
    // reading back.
    EXPECT_TRUE(scrivi(impostaVcp(0x10, 90)));
    EXPECT_EQ(monitor->registro().trasferimenti().back().esito, "guasto: scrittura ignorata");
    // Cleared so that the read-back itself is not disturbed. The wait below is long enough for
    // either write to have shown.
    monitor->impostaGuasti({});
    orologio.avanza(milliseconds(300));
    EXPECT_EQ(cur(0x10), 50);
}

TEST_F(MonitorSimulatoTest, FaultRatesAreHonoured) {
    MonitorSimulato::Guasti guasti;
    guasti.nak = 0.25;
    guasti.seme = 7;
    monitor->impostaGuasti(guasti);
    int falliti = 0;
    // 400 writes at 0.25 give 100 expected failures with a standard deviation of sqrt(400 * 0.25 *
    // 0.75), about 8.7. The limits lie 30 away, some 3.5 deviations, and the fixed seed keeps the
    // count repeatable.
    for (int i = 0; i < 400; ++i) falliti += !scrivi(chiediVcp(0x10));
    EXPECT_GT(falliti, 70);
    EXPECT_LT(falliti, 130);
}

// The same seed and traffic give the same bus log, transfer by transfer.
nlohmann::json traffico(std::uint64_t seme) {
    // The call builds its own clock and monitor, so nothing carries over between runs and the seed
    // is the only difference.
    OrologioVirtuale orologio;
    auto monitor = std::make_shared<MonitorSimulato>(orologio, ModelloMonitor::pa27jcv());
    monitor->impostaComputer(usbC, true);
    // Named initialisers must follow the order in which Guasti declares its fields.
    monitor->impostaGuasti({.nak = 0.2,
                            .byteCorrotto = 0.2,
                            .codiceSbagliato = 0.2,
                            .rispostaInRitardo = 0.2,
                            .scritturaIgnorata = 0.2,
                            .seme = seme});
    for (int i = 0; i < 50; ++i) {
        monitor->scrivi(usbC, 0x37, 0x51, impostaVcp(0x10, static_cast<std::uint16_t>(i)));
        orologio.avanza(milliseconds(250));
        monitor->scrivi(usbC, 0x37, 0x51, chiediVcp(0x10));
        orologio.avanza(milliseconds(60));
        Byte risposta(11);
        monitor->leggi(usbC, 0x37, 0x51, risposta);
    }
    return monitor->registro().trasferimentiJson();
}

TEST(MonitorSimulatoDeterminismo, TheSameSeedGivesTheSameLog) {
    EXPECT_EQ(traffico(42), traffico(42));
    // Equality alone would also hold if the seed were ignored, so another seed must give a
    // different log.
    EXPECT_NE(traffico(42), traffico(43));
}

// Hosts and hands at once: every transfer is logged whole, none is lost or torn.
TEST_F(MonitorSimulatoTest, TakesTransfersAndHandsFromSeveralThreads) {
    // The outcome of a single transfer depends on how the threads interleave, so only totals and
    // sizes are checked: 4 hosts * 200 rounds * 2 transfers = 1600 entries.
    constexpr int host = 4, giri = 200;
    std::vector<std::thread> fili;
    for (int h = 0; h < host; ++h) {
        fili.emplace_back([this] {
            for (int i = 0; i < giri; ++i) {
                monitor->scrivi(usbC, 0x37, 0x51, chiediVcp(0x10));
                Byte risposta(11);
                monitor->leggi(usbC, 0x37, 0x51, risposta);
            }
        });
    }
    // This thread must leave the power alone: a read from a monitor that is off is logged with no
    // bytes, which would break the size check at the end.
    fili.emplace_back([this] {
        for (int i = 0; i < giri; ++i) {
            monitor->impostaComputer(hdmi, i % 2 == 0);
            monitor->premiTastoIngresso(i % 3 == 0 ? hdmi : usbC);
            monitor->giraSupporto(1 + i % 4);
            orologio.avanza(milliseconds(10));
        }
    });
    // The log is counted only once every thread is done, and destroying a std::thread that is
    // still joinable would end the program.
    for (std::thread& f : fili) f.join();
    const RegistroBus registro = monitor->registro();
    EXPECT_EQ(registro.trasferimenti().size(), std::size_t{host * giri * 2});
    for (const auto& t : registro.trasferimenti()) {
        EXPECT_EQ(t.byte.size(), t.scrittura ? 4u : 11u);
    }
}

// ---- The bus log ----

TEST_F(MonitorSimulatoTest, LogsEveryTransferWithItsVirtualTime) {
    orologio.avanza(milliseconds(1000));
    // A scambio lets 60 ms pass between write and read, which gives the times 1000, 1060 and 1120.
    // The capability read follows its request with no wait, so it comes too soon, and the last
    // read still falls at 1120.
    scambio(0x10);
    scambio(0x05);
    ASSERT_TRUE(scrivi(chiediCapacita(0)));
    leggi(38);
    monitor->impostaAlimentazione(false);
    leggi(11);

    const RegistroBus registro = monitor->registro();
    const nlohmann::json elenco = registro.trasferimentiJson();
    ASSERT_EQ(elenco.size(), 7u);
    EXPECT_EQ(
        elenco[0],
        (nlohmann::json{{"t_ms", 1000}, {"dir", "w"}, {"hex", "82 01 10 AC"}, {"esito", "ok"}}));
    EXPECT_EQ(elenco[1], (nlohmann::json{{"t_ms", 1060},
                                         {"dir", "r"},
                                         {"hex", "6E 88 02 00 10 00 00 64 00 32 F2"},
                                         {"esito", "ok"}}));
    EXPECT_EQ(elenco[3]["esito"], "non supportato");
    EXPECT_EQ(elenco[5]["esito"], "non pronta");
    EXPECT_EQ(elenco[6],
              (nlohmann::json{{"t_ms", 1120}, {"dir", "r"}, {"hex", ""}, {"esito", "spento"}}));

    // A read is counted under the code requested before it. The unsupported reply, the early
    // capability read and the read with the power off count as failures. That last one no longer
    // belongs to the capability request, since the power was cut, and goes under "?".
    EXPECT_EQ(registro.riassuntoJson(),
              (nlohmann::json{{"0x10", {{"scritture", 1}, {"letture", 1}, {"fallimenti", 0}}},
                              {"0x05", {{"scritture", 1}, {"letture", 1}, {"fallimenti", 1}}},
                              {"capacita", {{"scritture", 1}, {"letture", 1}, {"fallimenti", 1}}},
                              {"?", {{"scritture", 0}, {"letture", 1}, {"fallimenti", 1}}}}));
}

}  // namespace
}  // namespace velarco
