#include "monitor/DDC.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "../MondoSimulato.h"
#include "platform/nulla/PiattaformaNulla.h"

namespace velarco {
namespace {

// The capability string alone, without the display it came through.
std::optional<std::string> testoCapacita() {
    const EsitoDDC<DDC::TestoCapacita> letto = DDC::capabilities();
    if (!letto) return std::nullopt;
    return letto->testo;
}

class DDCTest : public ::testing::Test {
  protected:
    MondoSimulato w{ModelloMonitor::pa27jcv()};
};

TEST_F(DDCTest, ReadsAndWritesTheSimulatedMonitor) {
    EXPECT_EQ(DDC::get(0x10), (ValoreVCP{50, 100}));
    EXPECT_EQ(w.adesso(), 60ms);  // one exchange: request, 60 ms, reply

    EXPECT_TRUE(DDC::set(0x10, 70));
    EXPECT_EQ(w.monitor->valore(0x10), 70);
    EXPECT_EQ(w.scrittureDi(0x10).size(), 1u);
    EXPECT_EQ(DDC::get(0x10, 2), (ValoreVCP{70, 100}));
}

TEST_F(DDCTest, OrientationIsTheSensorWithinOneToFour) {
    EXPECT_EQ(DDC::monitorOrientation(), 1);
    w.monitor->giraSupporto(2);
    EXPECT_EQ(DDC::monitorOrientation(), 2);
    for (int fuori : {0, 5}) {
        w.monitor->giraSupporto(fuori);
        EXPECT_EQ(DDC::monitorOrientation(), std::nullopt) << fuori;
    }
}

TEST_F(DDCTest, WithoutAnExternalDisplayEverythingFailsAtOnce) {
    ASSERT_TRUE(w.computer->scollegaDisplay(w.display));  // only the built-in panel is left
    const Durata prima = w.adesso();
    EXPECT_EQ(DDC::get(0x10), std::nullopt);
    EXPECT_FALSE(DDC::set(0x10, 20));
    EXPECT_EQ(testoCapacita(), std::nullopt);
    EXPECT_EQ(DDC::monitorOrientation(), std::nullopt);
    EXPECT_EQ(w.adesso(), prima);
}

TEST_F(DDCTest, ProbesSeveralCandidatesAndKeepsTheOneThatAnswers) {
    // A display without DDC/CI comes first in the list.
    ASSERT_TRUE(w.computer->scollegaDisplay(w.display));
    w.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    w.computer->collegaMonitor(w.monitor, MondoSimulato::usbC);

    EXPECT_EQ(DDC::get(0x10), (ValoreVCP{50, 100}));
    // The silent one refuses the probe at once; the monitor's probe and the read take 60 ms each.
    EXPECT_EQ(w.adesso(), 120ms);
    EXPECT_EQ(DDC::get(0x12), (ValoreVCP{80, 100}));
    EXPECT_EQ(w.adesso(), 180ms);  // no probing once chosen
    EXPECT_EQ(w.monitor->registro().riassunto().at("0x60").scritture, 1);
}

TEST_F(DDCTest, NoCandidateAnsweringCachesNothing) {
    // Two monitors whose replies are never ready in time.
    auto secondo = std::make_shared<MonitorSimulato>(w.orologio(), ModelloMonitor::pa27jcv());
    ComputerSimulato::DisplaySimulato display = ComputerSimulato::asus("PA32UCG");
    display.info.id = 9;
    display.info.uuid = "0A1B2C3D-0000-4000-8000-000000000009";
    w.computer->collegaMonitor(secondo, MondoSimulato::usbC, display);
    for (auto* m : {w.monitor.get(), secondo.get()}) m->impostaGuasti({.rispostaInRitardo = 1});

    EXPECT_EQ(DDC::get(0x10, 1), std::nullopt);
    EXPECT_EQ(w.adesso(), 3 * 2 * 60ms);  // three passes over both
    EXPECT_EQ(DDC::get(0x10, 1), std::nullopt);
    EXPECT_EQ(w.adesso(), 2 * 3 * 2 * 60ms);  // and the same again: nothing was kept
    for (auto* m : {w.monitor.get(), secondo.get()}) {
        EXPECT_EQ(m->registro().riassunto().at("0x60").scritture, 6);
        EXPECT_FALSE(m->registro().riassunto().contains("0x10"));
    }
}

TEST_F(DDCTest, AFailedReadForgetsTheChannelAndTheNextOneDiscoversAgain) {
    EXPECT_TRUE(DDC::get(0x10));
    // Replugged: the old channel is dead, the monitor sits on a new entry.
    w.ricollega();
    const Durata prima = w.adesso();
    EXPECT_EQ(DDC::get(0x10, 3), std::nullopt);
    // The dead channel refuses each request at once; every failed try still pauses.
    EXPECT_EQ(w.adesso() - prima, 3 * 40ms);
    EXPECT_EQ(DDC::get(0x10), (ValoreVCP{50, 100}));
}

// A display of another maker whose monitor speaks DDC/CI too.
ComputerSimulato::DisplaySimulato displayDell() {
    ComputerSimulato::DisplaySimulato dell = ComputerSimulato::asus("U2720Q");
    dell.info.id = 7;
    dell.info.produttore = 0x10AC;
    dell.info.uuid = "0A1B2C3D-0000-4000-8000-000000000007";
    dell.nome = "DELL U2720Q";
    return dell;
}

TEST(DDC, TheChosenDisplaysConnectionIsTakenWithoutProbingTheOthers) {
    MondoSimulato w;
    auto dell = std::make_shared<MonitorSimulato>(w.orologio(), ModelloMonitor::vg27aq());
    w.computer->collegaMonitor(dell, 0x0F, displayDell());
    w.collegaMonitor();
    const ComputerSimulato::DisplaySimulato asus = ComputerSimulato::asus("PA27JCV");

    DDC::scegliDisplay(ComputerSimulato::identita(asus));
    EXPECT_EQ(DDC::get(0x10), (ValoreVCP{50, 100}));
    EXPECT_EQ(w.adesso(), 60ms);  // no probing
    EXPECT_TRUE(DDC::set(0x10, 70));
    EXPECT_EQ(w.monitor->valore(0x10), 70);
    EXPECT_TRUE(dell->registro().trasferimenti().empty());

    // Another choice is picked up by the next operation.
    DDC::scegliDisplay(ComputerSimulato::identita(displayDell()));
    EXPECT_EQ(DDC::get(0x10), (ValoreVCP{80, 100}));
    // A chosen display with no connection of its own leaves only connections nobody can
    // tell: here there are none, so nothing is driven in its place.
    ComputerSimulato::DisplaySimulato assente = asus;
    assente.info.seriale = 99;
    DDC::scegliDisplay(ComputerSimulato::identita(assente));
    EXPECT_EQ(DDC::get(0x10), std::nullopt);
}

TEST(DDC, AnswersWithoutAValueKeepTheChannel) {
    struct Caso {
        const char* cosa;
        bool nullo;
        std::size_t scambi;  // Get VCP requests for the missing code
    };
    const std::vector<Caso> casi{
        {"unsupported result code", false, 1},  // a definite answer: not asked again
        {"null message", true, 2},              // may mean "not ready": every try is used
    };
    for (const Caso& caso : casi) {
        ModelloMonitor tuf = ModelloMonitor::vg27aq();
        tuf.nulloPerCodiciAssenti = caso.nullo;
        MondoSimulato w(tuf);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(DDC::get(0xAA, 2), std::nullopt) << caso.cosa;
        EXPECT_EQ(w.monitor->registro().riassunto().at("0xAA").scritture, 5 * caso.scambi)
            << caso.cosa;
        EXPECT_EQ(DDC::get(0x10, 2), (ValoreVCP{80, 100})) << caso.cosa;
        EXPECT_EQ(w.computer->serviziAV()->elencazioni(), 1) << caso.cosa;  // one discovery
    }
}

TEST(DDC, NothingReachesTheBusWhileDisplayWidgetCenterRuns) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    const Pid dwc = w.computer->avviaApp(
        {{0, "DisplayWidget Center", "com.asus.DisplayWidgetCenter", std::nullopt}, {}, true});
    EXPECT_FALSE(DDC::busLibero());
    EXPECT_EQ(DDC::get(0x10), std::nullopt);
    EXPECT_FALSE(DDC::set(0x10, 20));
    EXPECT_EQ(testoCapacita(), std::nullopt);
    EXPECT_EQ(DDC::monitorOrientation(), std::nullopt);
    EXPECT_EQ(w.trasferimenti(), 0u);
    EXPECT_EQ(w.adesso(), 0ms);

    w.computer->terminaApp(dwc);
    EXPECT_EQ(DDC::get(0x10), (ValoreVCP{50, 100}));
}

TEST(DDC, TheModeIsVerifiedOnItsHighByte) {
    ModelloMonitor modello = ModelloMonitor::pa27jcv();
    modello.vcp.at(0xE3).bassoLetto = 0x00;  // this firmware reports 0x0500 for sRGB
    MondoSimulato w(modello);
    EXPECT_TRUE(DDC::set(0xE3, 0x05FF));
    EXPECT_EQ(w.monitor->valore(0xE3), 0x0500);
    EXPECT_EQ(w.scrittureDi(0xE3).size(), 1u);
    EXPECT_TRUE(DDC::corrisponde(0xE3, 0x0500, 0x05FF));
    EXPECT_FALSE(DDC::corrisponde(0xE3, 0x0800, 0x05FF));
}

TEST(DDC, AChunkWhoseChecksumIsAlwaysWrongIsTheFirmwaresOwn) {
    ModelloMonitor modello = ModelloMonitor::pa27jcv();
    modello.pezzoConSommaErrata = 32;
    MondoSimulato w(modello);
    EXPECT_EQ(testoCapacita(), modello.capacita);
}

// Corruption is random: whatever a damaged bus lets through is the monitor's text, never a
// damaged one.
TEST(DDC, ARandomlyCorruptedChunkNeverEntersTheString) {
    int lette = 0;
    for (std::uint64_t seme = 1; seme <= 40; ++seme) {
        MondoSimulato w{ModelloMonitor::pa27jcv()};
        w.monitor->impostaGuasti({.byteCorrotto = 0.3, .seme = seme});
        if (const auto testo = testoCapacita()) {
            EXPECT_EQ(*testo, w.monitor->modello().capacita) << seme;
            ++lette;
        }
    }
    EXPECT_GT(lette, 30);
}

// Each fault of the bus fails every try, and the read says which it was; only the ones in
// which the monitor itself answered leave it counted as there.
TEST(DDC, FaultyRepliesAreFailedTriesThatSayWhy) {
    struct Caso {
        const char* cosa;
        MonitorSimulato::Guasti guasti;
        ErroreDDC motivo;
        bool silenzio;
    };
    const std::vector<Caso> casi{
        {"nak", {.nak = 1}, ErroreDDC::nessunaRisposta, true},
        {"corrupted byte", {.byteCorrotto = 1}, ErroreDDC::checksumErrato, true},
        {"wrong code echoed", {.codiceSbagliato = 1}, ErroreDDC::codiceSbagliato, true},
        {"late reply", {.rispostaInRitardo = 1}, ErroreDDC::messaggioNullo, false},
        // The request itself is dropped: nothing is waiting to be read.
        {"ignored request", {.scritturaIgnorata = 1}, ErroreDDC::messaggioNullo, false},
    };
    for (const Caso& caso : casi) {
        MondoSimulato mondo{ModelloMonitor::pa27jcv()};
        mondo.monitor->impostaGuasti(caso.guasti);
        const EsitoDDC<ValoreVCP> letto = DDC::get(0x10, 2);
        ASSERT_FALSE(letto) << caso.cosa;
        EXPECT_EQ(letto.errore(), caso.motivo) << caso.cosa;
        EXPECT_EQ(DDC::silenzio(), caso.silenzio ? std::optional(caso.motivo) : std::nullopt)
            << caso.cosa;
        EXPECT_EQ(mondo.monitor->registro().riassunto().at("0x10").scritture, 2) << caso.cosa;
        mondo.monitor->impostaGuasti({});
        EXPECT_EQ(DDC::get(0x10, 2), (ValoreVCP{50, 100})) << caso.cosa;
        EXPECT_EQ(DDC::silenzio(), std::nullopt) << caso.cosa;
    }
}

// What the monitor, its firmware and the desk around it are doing gives the reason.
TEST(DDC, TheMonitorsOwnStateSaysWhyAReadFailed) {
    struct Caso {
        const char* cosa;
        ModelloMonitor modello;
        std::function<void(MondoSimulato&)> prepara;
        std::uint8_t codice;
        ErroreDDC motivo;
        bool silenzio;
    };
    ModelloMonitor nulloPerAssenti = ModelloMonitor::vg27aq();
    nulloPerAssenti.nulloPerCodiciAssenti = true;
    ModelloMonitor mutoSuAltroIngresso = ModelloMonitor::pa27jcv();
    mutoSuAltroIngresso.rispondeSuAltroIngresso = false;
    constexpr std::uint8_t hdmi = 0x11;  // no computer behind it: the monitor is searching it
    const auto nulla = [](MondoSimulato&) {};
    const std::vector<Caso> casi{
        {"a code it lacks", ModelloMonitor::pa27jcv(), nulla, 0x41, ErroreDDC::nonSupportato,
         false},
        {"a code it lacks, told with the null message", nulloPerAssenti, nulla, 0xAA,
         ErroreDDC::messaggioNullo, false},
        {"switched off", ModelloMonitor::pa27jcv(),
         [](MondoSimulato& w) { w.monitor->impostaAlimentazione(false); }, 0x10,
         ErroreDDC::nessunaRisposta, true},
        {"quiet while it shows another input", mutoSuAltroIngresso,
         [](MondoSimulato& w) { w.monitor->premiTastoIngresso(hdmi); }, 0x10,
         ErroreDDC::nessunaRisposta, true},
        {"unplugged", ModelloMonitor::pa27jcv(),
         [](MondoSimulato& w) { EXPECT_TRUE(w.computer->scollegaDisplay(w.display)); }, 0x10,
         ErroreDDC::nessunMonitor, true},
        {"DisplayWidget Center on the bus", ModelloMonitor::pa27jcv(),
         [](MondoSimulato& w) {
             w.computer->avviaApp({{0, "DisplayWidget Center", "com.asus.DisplayWidgetCenter",
                                    std::nullopt},
                                   {},
                                   true});
         },
         0x10, ErroreDDC::occupato, true},
    };
    for (const Caso& caso : casi) {
        MondoSimulato w{caso.modello};
        caso.prepara(w);
        const EsitoDDC<ValoreVCP> letto = DDC::get(caso.codice, 2);
        ASSERT_FALSE(letto) << caso.cosa;
        EXPECT_EQ(letto.errore(), caso.motivo) << caso.cosa;
        EXPECT_EQ(DDC::silenzio(), caso.silenzio ? std::optional(caso.motivo) : std::nullopt)
            << caso.cosa;
    }
}

TEST_F(DDCTest, GammaMatchesOnItsHighByte) {
    EXPECT_TRUE(DDC::corrisponde(0x72, 0x0105, 0x0102));
    EXPECT_FALSE(DDC::corrisponde(0x72, 0x0202, 0x0102));
    EXPECT_FALSE(DDC::corrisponde(0x10, 0x0105, 0x0102));
    EXPECT_TRUE(DDC::corrisponde(0x10, 42, 42));

    // The monitor reads gamma back with 0xFF in the low byte.
    EXPECT_TRUE(DDC::set(0x72, 0x8C00));
    EXPECT_EQ(w.monitor->valore(0x72), 0x8CFF);
    EXPECT_EQ(w.scrittureDi(0x72).size(), 1u);
}

TEST_F(DDCTest, AnUnconfirmedWriteIsRepeatedUpToItsLimit) {
    // In sRGB the monitor ignores gamma and brightness: their read-back never matches.
    ASSERT_TRUE(DDC::set(0xE3, 0x05FF));
    const Durata inSrgb = w.adesso();
    const EsitoDDC<Fatto> gamma = DDC::set(0x72, 0x8C00);  // slow: 1.2 s to settle, two attempts
    EXPECT_EQ(gamma.errore(), ErroreDDC::nonConfermato);
    EXPECT_EQ(w.scrittureDi(0x72).size(), 2u);
    EXPECT_EQ(w.adesso() - inSrgb, 2 * (1200ms + 60ms));

    const Durata prima = w.adesso();
    const EsitoDDC<Fatto> luminosita = DDC::set(0x10, 20);  // ordinary: 0.25 s, three attempts
    EXPECT_EQ(luminosita.errore(), ErroreDDC::nonConfermato);
    EXPECT_EQ(w.scrittureDi(0x10).size(), 3u);
    EXPECT_EQ(w.adesso() - prima, 3 * (250ms + 60ms));
    EXPECT_EQ(DDC::silenzio(), std::nullopt);  // the monitor answered every read-back
}

TEST_F(DDCTest, AWriteWhoseReadBackFailsGivesTheReadBacksReason) {
    w.monitor->impostaGuasti({.codiceSbagliato = 1});
    const EsitoDDC<Fatto> scritto = DDC::set(0x10, 20);
    EXPECT_EQ(scritto.errore(), ErroreDDC::codiceSbagliato);
    EXPECT_EQ(w.scrittureDi(0x10).size(), 3u);
    EXPECT_EQ(w.monitor->valore(0x10), 20);  // taken all the same
}

TEST_F(DDCTest, WithoutVerificationItReturnsAtOnce) {
    w.monitor->impostaGuasti({.scritturaIgnorata = 1});
    EXPECT_TRUE(DDC::set(0x10, 20, false));
    EXPECT_EQ(w.adesso(), 0ms);
    EXPECT_EQ(w.monitor->valore(0x10), 50);
}

TEST_F(DDCTest, AnOvertakenWriteStopsAtTheNextSlice) {
    int chiesto = 0;
    EXPECT_EQ(DDC::set(0x10, 20, true, [&] { return ++chiesto == 3; }).errore(),
              ErroreDDC::superato);
    EXPECT_EQ(w.adesso(), 150ms);
    EXPECT_EQ(w.scrittureDi(0x10).size(), 1u);
}

TEST_F(DDCTest, OutOfRangeValuesAreNeverWritten) {
    EXPECT_EQ(DDC::set(0x10, -1).errore(), ErroreDDC::fuoriIntervallo);
    EXPECT_EQ(DDC::set(0x10, 0x10000).errore(), ErroreDDC::fuoriIntervallo);
    EXPECT_EQ(w.trasferimenti(), 0u);
}

TEST_F(DDCTest, ReadsTheWholeCapabilityString) {
    EXPECT_EQ(testoCapacita(), w.monitor->modello().capacita);
}

TEST(DDC, CapabilityTextWithoutVcpIsNone) {
    ModelloMonitor modello = ModelloMonitor::pa27jcv();
    modello.capacita = "(prot(monitor)type(LCD)model(PA27JCV))";
    MondoSimulato mondo(modello);
    EXPECT_EQ(DDC::capabilities().errore(), ErroreDDC::capacitaSenzaVcp);
}

TEST(DDC, AMonitorThatNeverServesItsCapabilitiesAnswersWithTheNullMessage) {
    ModelloMonitor modello = ModelloMonitor::pa27jcv();
    modello.rispondeCapacita = false;
    MondoSimulato mondo(modello);
    EXPECT_EQ(DDC::capabilities().errore(), ErroreDDC::messaggioNullo);
    EXPECT_EQ(DDC::silenzio(), std::nullopt);
    mondo.monitor->impostaAlimentazione(false);
    EXPECT_EQ(DDC::capabilities().errore(), ErroreDDC::nessunaRisposta);
    EXPECT_EQ(DDC::silenzio(), ErroreDDC::nessunaRisposta);
}

TEST(DDC, BrokenFirmwareTextKeepsItsVcpPartWithoutNulBytes) {
    MondoSimulato mondo(ModelloMonitor::va27ehe());
    const auto testo = testoCapacita();
    ASSERT_TRUE(testo);
    EXPECT_EQ(testo->find('\0'), std::string::npos);
    EXPECT_NE(testo->find("\xEF\xBF\xBD"), std::string::npos);  // the stray 0xFF, replaced
    EXPECT_NE(testo->find("vcp(02 04 10"), std::string::npos);
}

// A bus that answers capability requests from a script of replies, for the framing cases a
// real monitor rarely produces.
class BusCopione final : public CanaleI2C {
  public:
    std::deque<std::vector<std::uint8_t>> risposte;
    std::vector<std::vector<std::uint8_t>> richieste;
    bool rifiuta = false;

    EsitoI2C scrivi(std::uint8_t, std::uint8_t, std::span<const std::uint8_t> dati) override {
        richieste.emplace_back(dati.begin(), dati.end());
        return rifiuta ? EsitoI2C::nessunAck : EsitoI2C::fatto;
    }
    EsitoI2C leggi(std::uint8_t, std::uint8_t, std::span<std::uint8_t> dati) override {
        if (risposte.empty()) return EsitoI2C::nessunAck;
        std::vector<std::uint8_t> r = std::move(risposte.front());
        risposte.pop_front();
        r.resize(dati.size());
        std::copy(r.begin(), r.end(), dati.begin());
        return EsitoI2C::fatto;
    }
};

class ServiziCopione final : public ServiziAV {
  public:
    explicit ServiziCopione(std::shared_ptr<BusCopione> bus) : bus_(std::move(bus)) {}
    std::vector<VoceServizioAV> elenca() override { return {{"copione", "External"}}; }
    std::shared_ptr<CanaleI2C> apri(const VoceServizioAV&) override { return bus_; }

  private:
    std::shared_ptr<BusCopione> bus_;
};

// A capability reply: `testo` at `offset`, the length byte as given or as it should be, and
// the checksum after the text (XOR of 0x50 and every byte before it).
std::vector<std::uint8_t> pezzo(int offset, std::string_view testo,
                                std::optional<std::uint8_t> lunghezza = std::nullopt) {
    std::vector<std::uint8_t> r(5 + testo.size());
    r[0] = 0x6E;
    r[1] = lunghezza.value_or(static_cast<std::uint8_t>(0x80 | (testo.size() + 3)));
    r[2] = 0xE3;
    r[3] = static_cast<std::uint8_t>(offset >> 8);
    r[4] = static_cast<std::uint8_t>(offset);
    for (std::size_t i = 0; i < testo.size(); ++i) r[5 + i] = static_cast<std::uint8_t>(testo[i]);
    std::uint8_t somma = 0x50;
    for (const std::uint8_t b : r) somma ^= b;
    r.push_back(somma);
    return r;
}

class BusACopione : public ::testing::Test {
  protected:
    BusACopione() {
        std::unique_ptr<Piattaforma> piattaforma = creaPiattaformaNulla();
        piattaforma->serviziAV = std::make_unique<ServiziCopione>(bus);
        auto orologio = std::make_unique<OrologioVirtuale>();
        orologio_ = orologio.get();
        auto code = std::make_unique<CodeManuali>(*orologio);
        mondo = std::make_unique<Mondo>(std::move(piattaforma), std::move(orologio),
                                        std::move(code), std::make_unique<ImpostazioniMemoria>());
        Mondo::installa(mondo.get());
    }
    ~BusACopione() override { Mondo::installa(nullptr); }

    std::shared_ptr<BusCopione> bus = std::make_shared<BusCopione>();
    std::unique_ptr<Mondo> mondo;
    OrologioVirtuale* orologio_ = nullptr;
};

TEST_F(BusACopione, OverlongLengthIsAskedAgainAtOnceAndShortOneEnds) {
    bus->risposte = {pezzo(0, "vcp(10 ", 0x80 | 37),  // would end past the 38 bytes
                     pezzo(0, "vcp(10 "), pezzo(7, std::string("\0\0 12)", 6)), pezzo(13, "")};
    EXPECT_EQ(testoCapacita(), "vcp(10  12)");
    // Four requests, each followed by its 100 ms wait; the retry came without a 40 ms pause.
    ASSERT_EQ(bus->richieste.size(), 4u);
    EXPECT_EQ(orologio_->adesso(), 4 * 100ms);
    EXPECT_EQ(bus->richieste[0], (std::vector<std::uint8_t>{0x83, 0xF3, 0, 0, 0x4F}));
    EXPECT_EQ(bus->richieste[2], (std::vector<std::uint8_t>{0x83, 0xF3, 0, 7, 0x48}));
}

TEST_F(BusACopione, WrongEchoIsRetriedAfterAPauseAndTenFailuresGiveNone) {
    bus->risposte = {pezzo(1, "vcp(10)"), pezzo(0, "vcp(10)"), pezzo(7, "")};
    EXPECT_EQ(testoCapacita(), "vcp(10)");
    EXPECT_EQ(orologio_->adesso(), 3 * 100ms + 40ms);

    bus->risposte.clear();  // nothing answers any more
    bus->richieste.clear();
    EXPECT_EQ(DDC::capabilities().errore(), ErroreDDC::nessunaRisposta);
    EXPECT_EQ(bus->richieste.size(), 10u);
}

// Past 255 bytes the offset's high byte counts too: a chunk echoing 0x0000 when 0x0100 was
// asked has the right low byte, yet it is a failed try, never spliced into the string.
TEST_F(BusACopione, AnEchoWrongInItsHighByteIsAFailedTry) {
    std::string atteso;
    for (char c = 'a'; c < 'a' + 8; ++c) {
        const std::string testo = c == 'a' ? "vcp(" + std::string(28, c) : std::string(32, c);
        bus->risposte.push_back(pezzo(static_cast<int>(atteso.size()), testo));
        atteso += testo;
    }
    bus->risposte.push_back(pezzo(0x0000, std::string(32, 'x')));
    bus->risposte.push_back(pezzo(0x0100, "10)"));
    bus->risposte.push_back(pezzo(0x0103, ""));
    EXPECT_EQ(testoCapacita(), atteso + "10)");
    ASSERT_EQ(bus->richieste.size(), 11u);
    EXPECT_EQ(bus->richieste[9], (std::vector<std::uint8_t>{0x83, 0xF3, 0x01, 0x00, 0x4E}))
        << "the chunk at 0x0100 asked again";
}

TEST_F(BusACopione, AChunkWithAWrongChecksumIsAFailedTry) {
    std::vector<std::uint8_t> danneggiato = pezzo(0, "vcp(10)");
    danneggiato[6] ^= 0x04;  // "vcp(" becomes "vgp(" on the wire
    std::vector<std::uint8_t> fineDanneggiata = pezzo(7, "");
    fineDanneggiata.back() ^= 0x01;
    bus->risposte = {danneggiato, pezzo(0, "vcp(10)"), fineDanneggiata, pezzo(7, "")};
    EXPECT_EQ(testoCapacita(), "vcp(10)");
    EXPECT_EQ(bus->richieste.size(), 4u);
    EXPECT_EQ(orologio_->adesso(), 4 * 100ms + 2 * 40ms);
}

TEST_F(BusACopione, TheSameWrongChecksumTwiceInARowIsTaken) {
    std::vector<std::uint8_t> sbagliato = pezzo(0, "vcp(10)");
    sbagliato.back() ^= 0x5A;
    std::vector<std::uint8_t> altroSbagliato = sbagliato;
    altroSbagliato[10] ^= 0x01;  // "10" becomes "11"
    // Two different wrong chunks are noise; the same one twice is the firmware's text.
    bus->risposte = {sbagliato, altroSbagliato, altroSbagliato, pezzo(7, "")};
    EXPECT_EQ(testoCapacita(), "vcp(11)");
    EXPECT_EQ(bus->richieste.size(), 4u);
}

TEST_F(BusACopione, StopsAfterEightyChunks) {
    int offset = 0;
    for (int i = 0; i < 90; ++i) {
        const std::string_view testo = i == 0 ? "vcp(" : "1";
        bus->risposte.push_back(pezzo(offset, testo));
        offset += static_cast<int>(testo.size());
    }
    const auto testo = testoCapacita();
    ASSERT_TRUE(testo);
    EXPECT_EQ(*testo, "vcp(" + std::string(79, '1'));
    EXPECT_EQ(bus->richieste.size(), 80u);
}

// A reply left over from an earlier request must not pass for the answer to a refused one.
TEST_F(BusACopione, NothingIsReadAfterARefusedRequest) {
    const std::vector<std::uint8_t> risposta{
        0x6E, 0x88, 0x02, 0x00, 0x10, 0x00, 0x00, 0x64, 0x00, 0x2A, 0x10 ^ 0x64 ^ 0x2A ^ 0xB4};
    bus->risposte = {risposta, risposta};
    EXPECT_EQ(DDC::get(0x10, 1), (ValoreVCP{42, 100}));
    bus->rifiuta = true;
    EXPECT_EQ(DDC::get(0x10, 1), std::nullopt);
    EXPECT_EQ(bus->risposte.size(), 1u);  // never read
    bus->risposte = {pezzo(0, "vcp(10)")};
    EXPECT_EQ(testoCapacita(), std::nullopt);
    EXPECT_EQ(bus->risposte.size(), 1u);
}

}  // namespace
}  // namespace velarco
