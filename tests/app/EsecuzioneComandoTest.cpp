/*
 * Runs command lines against a simulated monitor and checks the exit code, the sentence and the
 * JSON they give, together with the traffic they cause on the bus. The words are parsed first,
 * then executed with a callback that pumps the simulated queues, so that work a command waits for
 * is done on the test's own thread and in virtual time. Tables build a new MondoSimulato for each
 * row, because transfers, writes and capability reads are counted per world. Known capabilities
 * can refuse a command before it reaches the bus; unknown ones let it through and leave the
 * verdict to the read-back.
 */
#include "app/EsecuzioneComando.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>

#include "../MondoSimulato.h"
#include "base/L.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

using EsecuzioneComando::Risposta;

// Takes the same path as a real command line: ComandoMonitor parses, EsecuzioneComando executes.
// `parole` must be a valid command, because the parsed result is dereferenced; the texts for wrong
// usage are not reachable from here.
Risposta esegui(MondoSimulato& w, const std::vector<std::string>& parole) {
    const LetturaComando letto = ComandoMonitor::analizza(parole);
    EXPECT_TRUE(letto.comando) << letto.errore;
    return EsecuzioneComando::esegui(*letto.comando, [&w] { w.pompa(); });
}

// The monitor identified and its capabilities read, as an earlier command would leave them.
void capacitaLette(MondoSimulato& w) {
    MonitorASUS::shared().aggiorna();
    // Identification leaves its reading on the queues; without this pump the capabilities would
    // still be unknown at the check below.
    w.pompa();
    // A fatal assertion leaves this helper and not the test that called it, so the caller goes on
    // after a failure here.
    ASSERT_TRUE(MonitorASUS::shared().capacitaLette());
}

// Transfers about one VCP code, requests and replies alike.
int trasferimentiDi(MondoSimulato& w, std::uint8_t codice) {
    // Kept in a local so that both iterators of the count below come from one and the same
    // register.
    const RegistroBus registro = w.monitor->registro();
    // Room for "0x", two digits and the terminator; a uint8_t never needs more than two
    // hexadecimal digits.
    char oggetto[5];
    std::snprintf(oggetto, sizeof oggetto, "0x%02X", codice);
    return static_cast<int>(
        std::count_if(registro.trasferimenti().begin(), registro.trasferimenti().end(),
                      [&](const RegistroBus::Trasferimento& t) { return t.oggetto == oggetto; }));
}

ModelloMonitor senzaModo(std::uint16_t modo) {
    ModelloMonitor m = ModelloMonitor::pa27jcv();
    std::erase(m.vcp.at(0xE3).valori, modo);
    // The capability string is composed again from the changed table, otherwise it would still
    // declare the removed mode. The firmware's own list, `modi`, is left alone: the monitor has
    // the mode but does not say so.
    m.capacita = ModelloMonitor::componiCapacita(m.nome, m.vcp);
    return m;
}

TEST(EsecuzioneComandoTest, ReadsWithoutWaitingForTheCapabilities) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    const Risposta r = esegui(w, {"leggi", "0x10"});
    EXPECT_EQ(r.esito, ComandoMonitor::ok);
    // ordered_json keeps the keys in the order given, so the expected object also fixes the order
    // codice, cur, max.
    EXPECT_EQ(r.json, nlohmann::ordered_json({{"codice", "0x10"}, {"cur", 50}, {"max", 100}}));
    EXPECT_EQ(r.testo, L("VCP %1$@: attuale %2$d, massimo %3$d", "0x10", 50, 100));
    EXPECT_EQ(w.lettureCapacita(), 0);
}

TEST(EsecuzioneComandoTest, WritesDeclaredValuesVerifiedAndReadsThemBack) {
    struct Caso {
        std::vector<std::string> parole;
        std::uint8_t codice;
        // `scritto` is the value sent and `letto` the one the monitor holds afterwards; they
        // differ for gamma, where 0x8C00 goes out and 0x8CFF comes back, yet the write counts as
        // taken.
        int scritto;
        int letto;
    };
    const std::vector<Caso> casi = {
        {{"scrivi", "0x10", "40"}, 0x10, 40, 40},  // no value list: anything up to the maximum
        {{"set", "0x14", "0x05"}, 0x14, 5, 5},
        // Gamma declares its choice, the high byte, and reads back its own low byte.
        {{"set", "0x72", "0x8C00"}, 0x72, 0x8C00, 0x8CFF},
        {{"set", "0xE3", "0x09FF"}, 0xE3, 0x09FF, 0x09FF},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(::testing::PrintToString(caso.parole));
        MondoSimulato w{ModelloMonitor::pa27jcv()};
        const Risposta r = esegui(w, caso.parole);
        ASSERT_EQ(r.esito, ComandoMonitor::ok) << r.testo;
        // The answer carries both numbers: `valore` is what was asked for, `cur` what the
        // read-back found.
        EXPECT_EQ(r.json["valore"], caso.scritto);
        EXPECT_EQ(r.json["cur"], caso.letto);
        EXPECT_EQ(w.monitor->valore(caso.codice), caso.letto);
        // Fatal, because front() on an empty list in the next line would be undefined.
        ASSERT_FALSE(w.scrittureDi(caso.codice).empty());
        EXPECT_EQ(w.scrittureDi(caso.codice).front().valore, caso.scritto);
        // A write needs the declared values, so it reads the capabilities first, and does so once.
        EXPECT_EQ(w.lettureCapacita(), 1);
    }
}

TEST(EsecuzioneComandoTest, RefusesWhatTheMonitorDoesNotDeclareWithoutBusTraffic) {
    struct Caso {
        ModelloMonitor modello;
        std::vector<std::string> parole;
        std::string motivo;
    };
    const std::string pa = "ASUS ProArt PA27JCV";
    // Gamma choices are listed by their high byte. Thus 0x7700 is refused because 0x77 is not
    // among them, and 0x78 because as a whole value it is 0x0078, whose high byte is 0.
    const std::string dichiaratiGamma = "0x50 0x64 0x78 0x8C 0xA0";
    const std::vector<Caso> casi = {
        {ModelloMonitor::pa27jcv(),
         {"scrivi", "0x8D", "1"},
         L("%1$@ non dichiara VCP %2$@", pa, "0x8D")},
        {ModelloMonitor::pa27jcv(),
         {"scrivi", "0x14", "2"},
         L("%1$@ non dichiara il valore %2$@ per VCP %3$@ (dichiarati: %4$@)", pa, "0x02", "0x14",
           "0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0E 0x0F 0x11")},
        {ModelloMonitor::pa27jcv(),
         {"scrivi", "0x72", "0x7700"},
         L("%1$@ non dichiara il valore %2$@ per VCP %3$@ (dichiarati: %4$@)", pa, "0x7700", "0x72",
           dichiaratiGamma)},
        // A declared choice is no value of its own for a code that carries it in the high byte.
        {ModelloMonitor::pa27jcv(),
         {"scrivi", "0x72", "0x78"},
         L("%1$@ non dichiara il valore %2$@ per VCP %3$@ (dichiarati: %4$@)", pa, "0x78", "0x72",
           dichiaratiGamma)},
        {senzaModo(0x0B), {"modo", "dicom"}, L("%1$@ non dichiara il modo %2$@", pa, "DICOM")},
        {ModelloMonitor::vg27aq(), {"modo", "sRGB"}, L("%@ non ha modi ProArt", "ASUS TUF VG27AQ")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(::testing::PrintToString(caso.parole));
        MondoSimulato w{caso.modello};
        // The capabilities are read before the count is taken, so that `prima` already includes
        // that traffic and any later difference belongs to the command itself.
        capacitaLette(w);
        const std::size_t prima = w.trasferimenti();
        const Risposta r = esegui(w, caso.parole);
        EXPECT_EQ(r.esito, ComandoMonitor::rifiutato);
        EXPECT_EQ(r.testo, caso.motivo);
        EXPECT_EQ(r.json, nlohmann::ordered_json({{"errore", caso.motivo}}));
        // Equal counts prove that the refusal was decided from what was already known, with
        // neither a write nor a read.
        EXPECT_EQ(w.trasferimenti(), prima);
    }
}

TEST(EsecuzioneComandoTest, ARefusalWaitsForTheCapabilitiesAndNeverTouchesTheCode) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    // Nothing has been read beforehand here, so the command itself must fetch the capabilities
    // before it can refuse; the bus is used for that and never for 0x8D.
    const Risposta r = esegui(w, {"scrivi", "0x8D", "1"});
    EXPECT_EQ(r.esito, ComandoMonitor::rifiutato);
    EXPECT_EQ(w.lettureCapacita(), 1);
    EXPECT_EQ(trasferimentiDi(w, 0x8D), 0);
}

TEST(EsecuzioneComandoTest, WaitsForTheCapabilityReadsLaterTries) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    // Silent for the first try; the next comes a couple of seconds later.
    w.monitor->impostaAlimentazione(false);
    // The power returns through an event on the virtual clock, which advances while the command
    // waits. The event falls between the first try and the next one.
    w.orologio().programma(w.adesso() + 1s, [&w] { w.monitor->impostaAlimentazione(true); });
    const Risposta r = esegui(w, {"scrivi", "0x8D", "1"});
    EXPECT_EQ(r.esito, ComandoMonitor::rifiutato);
    EXPECT_TRUE(MonitorASUS::shared().capacitaLette());
    // Power alone is back at 1 s; reaching 2 s shows that the command held on until the later try
    // and did not give up after the first silence.
    EXPECT_GE(w.adesso(), 2s);
    EXPECT_EQ(trasferimentiDi(w, 0x8D), 0);
}

TEST(EsecuzioneComandoTest, UnknownCapabilitiesRefuseNothing) {
    ModelloMonitor muto = ModelloMonitor::pa27jcv();
    // The monitor still answers ordinary requests, it just never hands over its capability string.
    // With no list to compare against, the value 2 for 0x14, refused when the list is known, is
    // written and taken.
    muto.rispondeCapacita = false;
    MondoSimulato w{muto};
    const Risposta r = esegui(w, {"scrivi", "0x14", "2"});
    EXPECT_FALSE(MonitorASUS::shared().capacitaLette());
    EXPECT_EQ(r.esito, ComandoMonitor::ok) << r.testo;
    EXPECT_EQ(w.monitor->valore(0x14), 2);
    EXPECT_EQ(esegui(w, {"modo", "DICOM"}).esito, ComandoMonitor::ok);
}

TEST(EsecuzioneComandoTest, ChoosesAProArtModeByItsCodeInTheHighByte) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    // The mode name is matched without regard to case, and the answer uses the spelling of the
    // list: "adobe rgb" comes back as "Adobe RGB".
    const Risposta r = esegui(w, {"mode", "adobe rgb"});
    ASSERT_EQ(r.esito, ComandoMonitor::ok) << r.testo;
    ASSERT_EQ(w.scrittureDi(0xE3).size(), 1u);
    // Mode 8 in the high byte and 255 in the low one: 8 * 256 + 255 = 2303, or 0x08FF.
    EXPECT_EQ(w.scrittureDi(0xE3).front().valore, 8 * 256 + 255);
    EXPECT_EQ(r.json["modo"], "Adobe RGB");
    EXPECT_EQ(r.json["cur"], 8 * 256 + 255);
    EXPECT_EQ(r.testo, L("Modo ProArt: %@", "Adobe RGB"));
}

TEST(EsecuzioneComandoTest, ListsTheExternalConnectionsAndNamesTheIdentifiedMonitor) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    // A second connection that offers no DDC, so there is nothing to identify behind it. It must
    // still be listed and numbered.
    w.computer->serviziAV()->collegaSenzaDDC();
    // The product number is taken from the simulated display, which keeps the expected text right
    // if the simulation changes it.
    const std::optional<InfoDisplay> info = w.mondo().piattaforma().display->info(w.display);
    ASSERT_TRUE(info);

    const Risposta r = esegui(w, {"list"});
    ASSERT_EQ(r.esito, ComandoMonitor::ok) << r.testo;
    using json = nlohmann::ordered_json;
    // nlohmann reads a brace list as an object when every element is a pair that starts with a
    // string, and as an array otherwise. The inner lists therefore become two objects inside one
    // array. The unidentified connection has null fields and no "modello" key at all.
    EXPECT_EQ(r.json, json({{"monitor",
                             {{{"numero", 1},
                               {"id", "av1"},
                               {"bus", "simulato:av1"},
                               {"nome", "ASUS PA27JCV"},
                               {"produttore", "AUS"},
                               {"prodotto", info->modello},
                               {"seriale", 1},
                               {"guidato", true},
                               {"modello", "PA27JCV"}},
                              {{"numero", 2},
                               {"id", "av2"},
                               {"bus", "simulato:av2"},
                               {"nome", nullptr},
                               {"produttore", nullptr},
                               {"prodotto", nullptr},
                               {"seriale", nullptr},
                               {"guidato", false}}}}}));
    EXPECT_EQ(r.testo, "1  ASUS PA27JCV · av1 · " + L("bus %@", "simulato:av1") + " · " +
                           L("%1$@, prodotto %2$d, seriale %3$d", "AUS", info->modello, 1) + " · " +
                           L("guidato: %@", "ASUS ProArt PA27JCV") + "\n2  " +
                           L("display sconosciuto") + " · av2 · " + L("bus %@", "simulato:av2"));
    // Listing relies on what the system reports about the connections and sends nothing to a
    // monitor.
    EXPECT_EQ(w.trasferimenti(), 0u);
}

TEST(EsecuzioneComandoTest, ManufacturerLettersComeFromTheEdidCode) {
    ComputerSimulato::DisplaySimulato schermo = ComputerSimulato::asus("PA27JCV");
    // The manufacturer arrives as a number and must come out as its three letters, while the model
    // is still recognised under this second code.
    schermo.info.produttore = MonitorASUS::codiceACI;
    schermo.info.seriale = 0;
    MondoSimulato w{ModelloMonitor::pa27jcv(), schermo};
    const Risposta r = esegui(w, {"elenca"});
    ASSERT_EQ(r.esito, ComandoMonitor::ok);
    EXPECT_EQ(r.json["monitor"][0]["produttore"], "ACI");
    EXPECT_EQ(r.json["monitor"][0]["seriale"], nullptr);  // the display gives none
    EXPECT_EQ(r.json["monitor"][0]["modello"], "PA27JCV");
}

TEST(EsecuzioneComandoTest, WithoutAMonitorEveryCommandSaysSo) {
    // A world built without a model has no monitor plugged in.
    MondoSimulato w;
    const Risposta elenco = esegui(w, {"elenca"});
    EXPECT_EQ(elenco.esito, ComandoMonitor::nessunMonitor);
    // The list keeps its "monitor" key with an empty array beside the error, so a program reading
    // the JSON finds the same shape as on success.
    EXPECT_EQ(elenco.json, nlohmann::ordered_json({{"monitor", nlohmann::ordered_json::array()},
                                                   {"errore", L("nessun monitor trovato")}}));
    for (const std::vector<std::string>& parole : std::vector<std::vector<std::string>>{
             {"capacita"}, {"leggi", "0x10"}, {"scrivi", "0x10", "1"}, {"modo", "sRGB"}}) {
        const Risposta r = esegui(w, parole);
        EXPECT_EQ(r.esito, ComandoMonitor::nessunMonitor) << parole[0];
        EXPECT_EQ(r.testo, L("Nessun monitor ASUS collegato"));
    }
}

// A failed transfer says why: a code the monitor answers it lacks is refused, a monitor that
// acknowledges nothing gave no answer, a value read back otherwise was not taken, and the rest
// names what came instead of the answer.
TEST(EsecuzioneComandoTest, AFailureSaysWhyAndACodeTheMonitorLacksIsRefused) {
    struct Caso {
        const char* cosa;
        ModelloMonitor modello;
        // Puts the monitor in the state of the row after the world is built and before the command
        // runs, so the first transfer already meets it.
        std::function<void(MonitorSimulato&)> prepara;
        std::vector<std::string> parole;
        int esito;
        std::string testo;
    };
    ModelloMonitor senzaCapacita = ModelloMonitor::pa27jcv();
    senzaCapacita.rispondeCapacita = false;
    // Its firmware declares DICOM and has no such mode.
    ModelloMonitor senzaDicom = ModelloMonitor::pa27jcv();
    // The reverse of senzaModo: the mode leaves the firmware but stays declared, so the command is
    // let through and it is the read-back that shows the mode was not taken.
    std::erase_if(senzaDicom.modi, [](const ModelloMonitor::Modo& m) { return m.codice == 0x0B; });
    const auto nulla = [](MonitorSimulato&) {};
    const auto spento = [](MonitorSimulato& m) { m.impostaAlimentazione(false); };
    const std::string nullo = L("solo il messaggio nullo, niente da dire");
    // The sentences give values in hexadecimal: the 40 sent to the locked brightness is reported
    // as 0x28. The exit code separates a monitor that answers it lacks a code, `rifiutato`, from
    // one whose answer is absent, damaged or different, `guasto`.
    const std::vector<Caso> casi{
        {"a code it lacks", ModelloMonitor::pa27jcv(), nulla, {"leggi", "0x41"},
         ComandoMonitor::rifiutato, L("il monitor non supporta il codice %@", "0x41")},
        // Unknown capabilities refuse nothing; the read-back tells.
        {"writing a code it lacks", senzaCapacita, nulla, {"scrivi", "0x41", "1"},
         ComandoMonitor::rifiutato, L("il monitor non supporta il codice %@", "0x41")},
        {"silent", ModelloMonitor::pa27jcv(), spento, {"leggi", "0x10"}, ComandoMonitor::guasto,
         L("nessuna risposta del monitor per VCP %@", "0x10")},
        {"silent, writing", ModelloMonitor::pa27jcv(), spento, {"scrivi", "0x10", "40"},
         ComandoMonitor::guasto, L("nessuna risposta del monitor per VCP %@", "0x10")},
        {"silent capabilities", ModelloMonitor::pa27jcv(), spento, {"capacita"},
         ComandoMonitor::guasto,
         L("il monitor non ha dato la sua stringa delle capacità: %@",
           L("nessun riscontro sul bus (NAK)"))},
        {"replies never ready", ModelloMonitor::pa27jcv(),
         [](MonitorSimulato& m) { m.impostaGuasti({.rispostaInRitardo = 1}); },
         {"leggi", "0x10"}, ComandoMonitor::guasto,
         L("nessuna risposta valida del monitor per VCP %1$@: %2$@", "0x10", nullo)},
        {"damaged replies", ModelloMonitor::pa27jcv(),
         [](MonitorSimulato& m) { m.impostaGuasti({.byteCorrotto = 1}); }, {"leggi", "0x10"},
         ComandoMonitor::guasto,
         L("nessuna risposta valida del monitor per VCP %1$@: %2$@", "0x10",
           L("checksum errato"))},
        // sRGB locks the brightness: the monitor reads back what it had.
        {"a locked control", ModelloMonitor::pa27jcv(),
         [](MonitorSimulato& m) { m.premiTastoModo(0x05); }, {"scrivi", "0x10", "40"},
         ComandoMonitor::guasto, L("il monitor non ha preso %1$@ per VCP %2$@", "0x28", "0x10")},
        {"a mode it declares and lacks", senzaDicom, nulla, {"modo", "DICOM"},
         ComandoMonitor::guasto, L("il monitor non ha preso il modo %@", "DICOM")},
        // Every request dropped: nothing is waiting to be read back.
        {"deaf to every message", ModelloMonitor::pa27jcv(),
         [](MonitorSimulato& m) { m.impostaGuasti({.scritturaIgnorata = 1}); },
         {"modo", "sRGB"}, ComandoMonitor::guasto,
         L("nessuna risposta valida del monitor per VCP %1$@: %2$@", "0xE3", nullo)},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.cosa);
        MondoSimulato w{caso.modello};
        caso.prepara(*w.monitor);
        const Risposta r = esegui(w, caso.parole);
        EXPECT_EQ(r.esito, caso.esito);
        EXPECT_EQ(r.testo, caso.testo);
        // The JSON repeats the sentence and holds nothing else, so a failure never carries a
        // half-read value.
        EXPECT_EQ(r.json, nlohmann::ordered_json({{"errore", caso.testo}}));
    }
}

// The machine's services, with buses it could not open.
class ServiziConProblemi final : public ServiziAV {
  public:
    // Takes over the real services and forwards listing and opening to them; the list of problems
    // is the one thing it replaces. The monitor therefore works as before while the machine also
    // reports buses it could not open.
    ServiziConProblemi(std::unique_ptr<ServiziAV> servizi, std::vector<ProblemaAccesso> problemi)
        : servizi_(std::move(servizi)), problemi_(std::move(problemi)) {}
    std::vector<VoceServizioAV> elenca() override { return servizi_->elenca(); }
    std::shared_ptr<CanaleI2C> apri(const VoceServizioAV& voce) override {
        return servizi_->apri(voce);
    }
    std::vector<ProblemaAccesso> problemiAccesso() override { return problemi_; }

  private:
    std::unique_ptr<ServiziAV> servizi_;
    std::vector<ProblemaAccesso> problemi_;
};

// A monitor silent, or not found, because its bus could not be opened is told as that: which
// device and what to do, as the menu says it; a refusal or a success stays what it is.
TEST(EsecuzioneComandoTest, ABusThatCannotBeOpenedIsToldAsThat) {
    struct Caso {
        const char* cosa;
        bool monitor;
        // Must stay true in the rows without a monitor, because a false value makes the loop use
        // `w->monitor`, which those worlds do not have.
        bool acceso;
        std::vector<std::string> parole;
        int esito;
    };
    const std::vector<Caso> casi{
        {"silent", true, false, {"leggi", "0x10"}, ComandoMonitor::guasto},
        {"silent capabilities", true, false, {"capacita"}, ComandoMonitor::guasto},
        {"no monitor identified",
         false,
         true,
         {"scrivi", "0x10", "1"},
         ComandoMonitor::nessunMonitor},
        {"nothing listed", false, true, {"elenca"}, ComandoMonitor::nessunMonitor},
        {"a refusal", true, true, {"leggi", "0x41"}, ComandoMonitor::rifiutato},
        {"a success", true, true, {"leggi", "0x10"}, ComandoMonitor::ok},
    };
    const std::string negato =
        L("%@: accesso negato. Aggiungi il tuo utente al gruppo i2c, o installa la regola udev "
          "di Velarco",
          "/dev/i2c-3");
    const std::string manca =
        L("%@ manca: carica il modulo i2c-dev (sudo modprobe i2c-dev)", "/dev/i2c-4");
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.cosa);
        auto w = caso.monitor ? std::make_unique<MondoSimulato>(ModelloMonitor::pa27jcv())
                              : std::make_unique<MondoSimulato>();
        if (!caso.acceso) w->monitor->impostaAlimentazione(false);
        // A reference to the platform's own slot: the old services move into the wrapper first,
        // and the finished wrapper is then stored in the place they came from.
        std::unique_ptr<ServiziAV>& servizi = w->mondo().piattaforma().serviziAV;
        servizi = std::make_unique<ServiziConProblemi>(
            std::move(servizi),
            std::vector<ProblemaAccesso>{{"/dev/i2c-3", EACCES}, {"/dev/i2c-4", ENOENT}});
        const Risposta r = esegui(*w, caso.parole);
        EXPECT_EQ(r.esito, caso.esito);
        // The bus problems replace the message just where they may explain it, that is when the
        // monitor gave no answer or was not found.
        const bool detto =
            caso.esito == ComandoMonitor::guasto || caso.esito == ComandoMonitor::nessunMonitor;
        // Compares two truth values, so it also fails when a refusal or a success shows the bus
        // problems by mistake. Both problems are expected, one per line, in the order reported.
        EXPECT_EQ(r.testo == negato + "\n" + manca, detto) << r.testo;
        if (detto) {
            EXPECT_EQ(r.json["errore"], negato + "\n" + manca);
        }
    }
}

TEST(EsecuzioneComandoTest, GivesTheCapabilityStringAndTheCodesItDeclares) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    const Risposta r = esegui(w, {"capabilities"});
    ASSERT_EQ(r.esito, ComandoMonitor::ok);
    const std::string& testo = w.monitor->modello().capacita;
    EXPECT_EQ(r.json["testo"], testo);
    // Brightness is declared without a list of values, which gives an empty array; input
    // selection, 0x60, gives its values as numbers.
    EXPECT_EQ(r.json["vcp"]["0x10"], nlohmann::ordered_json::array());
    EXPECT_EQ(r.json["vcp"]["0x60"], nlohmann::ordered_json({0x0F, 0x11, 0x1A}));
    EXPECT_EQ(r.json["vcp"].size(), MonitorASUS::analizza(testo)->size());
    // The text starts with the raw string, then has one line per code; a code with values has them
    // after a colon.
    EXPECT_TRUE(r.testo.starts_with(testo + "\n0x02\n0x04\n0x10\n"));
    EXPECT_NE(r.testo.find("\n0x60: 0x0F 0x11 0x1A\n"), std::string::npos);
}

TEST(EsecuzioneComandoTest, PrintsOneJsonLineOrTheTextEvenForBadBytes) {
    // The byte 0xFF is never valid in UTF-8. By default nlohmann throws when it writes such a
    // string, so the output has to replace the byte: EF BF BD is U+FFFD, the replacement
    // character.
    const Risposta errore = EsecuzioneComando::errore(ComandoMonitor::uso, "no \xFF");
    EXPECT_EQ(EsecuzioneComando::uscita(errore, true), "{\"errore\":\"no \xEF\xBF\xBD\"}\n");
    // The plain text keeps the byte as it is. Errors carry the program's name in front, while a
    // success, as "uno" below, is printed bare.
    EXPECT_EQ(EsecuzioneComando::uscita(errore, false), "velarco: no \xFF\n");
    const Risposta fatto{ComandoMonitor::ok, {{"cur", 1}}, "uno"};
    EXPECT_EQ(EsecuzioneComando::uscita(fatto, true), "{\"cur\":1}\n");
    EXPECT_EQ(EsecuzioneComando::uscita(fatto, false), "uno\n");
}

}  // namespace
}  // namespace velarco
