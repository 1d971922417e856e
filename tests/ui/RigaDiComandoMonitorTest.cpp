/*
 * Checks the monitor's command line at two levels. The first test calls the parser in process with
 * lists of words and compares the request it returns. The others run the built program through the
 * shell and judge it by exit code, standard output and standard error. Most of those runs use the
 * simulated monitor; the few that do not are about the bus lock, a wrong command line and a
 * machine with no monitor. The program's folders all lie under one temporary folder, which lets a
 * test hold the lock against it and see what it leaves on disk.
 */
#include "ui/RigaDiComandoMonitor.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "../base/CartellaTemporanea.h"
#include "base/BloccoBus.h"
#include "base/CartellaRuntime.h"
#include "base/File.h"
#include "base/L.h"

namespace velarco {
namespace {

using Tipo = RigaDiComandoMonitor::Richiesta::Tipo;

// The two flags are compared on wrong lines too: an error must not lose the options given with it,
// even one that comes after the offending word, like "--json" after "--bogus".
TEST(RigaDiComandoMonitorTest, QtsParserTakesTheOptionsAnywhereAndLeavesTheWords) {
    struct Caso {
        QStringList argomenti;
        Tipo tipo;
        bool json;
        bool simula;
        std::string errore;
    };
    // Expected errors are built with L(), so they are compared in the interface language in force.
    // A word that is echoed keeps 60 characters before the ellipsis; for an option the two dashes
    // count, which leaves 58 of its x's.
    const std::vector<Caso> casi = {
        {{"leggi", "0x10", "--simula"}, Tipo::comando, false, true, ""},
        {{"--simula", "--json", "get", "0x10"}, Tipo::comando, true, true, ""},
        {{"--json", "list"}, Tipo::comando, true, false, ""},
        {{"--help"}, Tipo::aiuto, false, false, ""},
        {{"leggi", "0x10", "-h"}, Tipo::aiuto, false, false, ""},
        {{"--help-all"}, Tipo::aiuto, false, false, ""},
        {{"-v"}, Tipo::versione, false, false, ""},
        {{"--simula", "--version"}, Tipo::versione, false, true, ""},
        {{"leggi", "0x10", "--bogus", "--json"},
         Tipo::errore,
         true,
         false,
         L("opzione sconosciuta: %@", "--bogus")},
        // A negative number is a value out of range, wherever the options are.
        {{"scrivi", "0x10", "-5"},
         Tipo::errore,
         false,
         false,
         L("VALORE non valido: %@ (0…0xFFFF, in decimale o esadecimale con 0x)", "-5")},
        {{"leggi", "--json", "-1"},
         Tipo::errore,
         true,
         false,
         L("CODICE non valido: %@ (0…0xFF, in decimale o esadecimale con 0x)", "-1")},
        {{"leggi", "-x"}, Tipo::errore, false, false, L("opzione sconosciuta: %@", "-x")},
        // After "--" every word is the command's.
        {{"--json", "--", "elenca", "--simula"},
         Tipo::errore,
         true,
         false,
         L("argomento in più: %@", "--simula")},
        {{"", "--simula"}, Tipo::errore, false, true, L("manca il comando")},
        // A huge word is echoed cut.
        {{"leggi", QString(100000, u'9')},
         Tipo::errore,
         false,
         false,
         L("CODICE non valido: %@ (0…0xFF, in decimale o esadecimale con 0x)",
           std::string(60, '9') + "…")},
        {{"leggi", "--" + QString(100000, u'x')},
         Tipo::errore,
         false,
         false,
         L("opzione sconosciuta: %@", "--" + std::string(58, 'x') + "…")},
        {{"frob", "--simula"}, Tipo::errore, false, true, L("comando sconosciuto: %@", "frob")},
        {{"leggi", "--json"}, Tipo::errore, true, false, L("manca il CODICE VCP")},
    };
    for (const Caso& caso : casi) {
        // Names the failing case by its words, since the checks in the loop are the same for each
        // one.
        SCOPED_TRACE(caso.argomenti.join(' ').toStdString());
        const RigaDiComandoMonitor::Richiesta r = RigaDiComandoMonitor::leggi(caso.argomenti);
        EXPECT_EQ(r.tipo, caso.tipo);
        EXPECT_EQ(r.comando.json, caso.json);
        EXPECT_EQ(r.comando.simula, caso.simula);
        EXPECT_EQ(r.errore, caso.errore);
    }
    // "set" is another name for "scrivi". The options stand on both sides of the command's words,
    // and code and value must still come out in their places, read as hexadecimal.
    const RigaDiComandoMonitor::Richiesta scrivi =
        RigaDiComandoMonitor::leggi({"--simula", "set", "0x12", "0x20", "--json"});
    EXPECT_EQ(scrivi.comando.azione, ComandoMonitor::Azione::scrivi);
    EXPECT_EQ(scrivi.comando.codice, 0x12);
    EXPECT_EQ(scrivi.comando.valore, 0x20);
    // An option with a value it does not take.
    const RigaDiComandoMonitor::Richiesta valore =
        RigaDiComandoMonitor::leggi({"--json=1", "list"});
    EXPECT_EQ(valore.tipo, Tipo::errore);
    // Only the beginning of the message is fixed here. The detail after it is left open, and a
    // failure prints the whole text.
    EXPECT_TRUE(valore.errore.starts_with(L("riga di comando non valida: %@", "")))
        << valore.errore;
}

// The built program, run as a script would run it, in English, with its own home and
// temporary folders.
class VelarcoDaRigaDiComando : public ::testing::Test {
  protected:
    // The code stays -1 when the program did not end by exiting, a value no exit status can have,
    // so it cannot be mistaken for a real answer.
    struct Esito {
        int codice = -1;
        std::string uscita;
        std::string errori;
    };

    // `argomenti` goes to the shell as it is, so spaces divide it into words: "leggi 0x10
    // --simula" arrives as three. The call blocks until the program ends, and each run overwrites
    // the output files of the one before.
    Esito esegui(const std::string& argomenti, const std::string& lingua = "en") {
        // The program gets this folder as TMPDIR. It must exist even if nothing is ever written
        // there, because temporaneiVuoti() cannot look into a missing folder.
        std::filesystem::create_directories(cartella / "tmp");
        const std::string comando =
            "env LANGUAGE=" + lingua + " HOME=" + (cartella / "home").string() +
            " XDG_RUNTIME_DIR=" + runtime().percorso().string() +
            " XDG_CONFIG_HOME=" + (cartella / "config").string() +
            " TMPDIR=" + (cartella / "tmp").string() + " " + VELARCO + " " + argomenti + " >" +
            (cartella / "out").string() + " 2>" + (cartella / "err").string();
        // std::system() returns a wait status and not the exit code: on Linux an exit with 2 comes
        // back as 512, and WEXITSTATUS turns it into 2 again.
        const int stato = std::system(comando.c_str());
        return {WIFEXITED(stato) ? WEXITSTATUS(stato) : -1,
                leggiFile(cartella / "out").value_or(""), leggiFile(cartella / "err").value_or("")};
    }
    // Nothing of the simulated desk stays behind.
    bool temporaneiVuoti() const { return std::filesystem::is_empty(cartella / "tmp"); }
    // The private folder of the program's sockets and locks.
    CartellaRuntime runtime() const {
        std::string errore;
        const std::optional<CartellaRuntime> aperta = CartellaRuntime::apri(cartella / "run", errore);
        EXPECT_TRUE(aperta) << errore;
        return *aperta;
    }

    CartellaTemporanea cartella;
};

TEST_F(VelarcoDaRigaDiComando, ReadsTheSimulatedBrightness) {
    const Esito e = esegui("leggi 0x10 --simula");
    EXPECT_EQ(e.codice, 0) << e.errori;
    EXPECT_EQ(e.uscita, "VCP 0x10: current 50, maximum 100\n");
    EXPECT_EQ(e.errori, "");
    EXPECT_TRUE(temporaneiVuoti());
}

TEST_F(VelarcoDaRigaDiComando, PrintsOneJsonObject) {
    const Esito e = esegui("get 0x10 --simula --json");
    EXPECT_EQ(e.codice, 0) << e.errori;
    // The last argument turns exceptions off: output that is not JSON gives a discarded value, and
    // the next check fails showing the text instead of ending the test with a throw.
    const nlohmann::json letto = nlohmann::json::parse(e.uscita, nullptr, false);
    ASSERT_TRUE(letto.is_object()) << e.uscita;
    EXPECT_EQ(letto["cur"], 50);
    EXPECT_EQ(letto["max"], 100);
    EXPECT_EQ(e.errori, "");
}

TEST_F(VelarcoDaRigaDiComando, WritesAndReadsTheValueBack) {
    const Esito e = esegui("scrivi 0x10 40 --simula");
    EXPECT_EQ(e.codice, 0) << e.errori;
    EXPECT_EQ(e.uscita, "VCP 0x10 set to 40: current 40, maximum 100\n");
    // The same write spelled the other way round: 16 is 0x10 and 0x28 is 40. It is a new run, so
    // the value read back was written by this command and not by the one above.
    const nlohmann::json letto =
        nlohmann::json::parse(esegui("set 16 0x28 --json --simula").uscita, nullptr, false);
    EXPECT_EQ(letto["cur"], 40) << letto;
}

TEST_F(VelarcoDaRigaDiComando, ListsTheSimulatedMonitor) {
    const Esito e = esegui("elenca --simula");
    EXPECT_EQ(e.codice, 0) << e.errori;
    // The line is checked from both ends and the product number between them is left open.
    EXPECT_TRUE(e.uscita.starts_with("1  ASUS PA27JCV · av1 · bus simulato:av1 · AUS, product "))
        << e.uscita;
    EXPECT_TRUE(e.uscita.ends_with(", serial 1 · driven: ASUS ProArt PA27JCV\n")) << e.uscita;
}

// "--monitor" takes the next word whatever it looks like, before or after the command.
TEST_F(VelarcoDaRigaDiComando, TheMonitorOptionPicksOneOfTheList) {
    // The monitor can be named by its place in the list or by its identifier, av1, with the value
    // as a separate word or after an equals sign.
    for (const char* riga : {"--monitor 1 leggi 0x10 --simula", "leggi 0x10 --monitor=1 --simula",
                             "leggi --monitor av1 0x10 --simula"}) {
        const Esito e = esegui(riga);
        EXPECT_EQ(e.codice, 0) << riga << ": " << e.errori;
    }
    // "-2" looks like an option but is taken as the monitor's name. No monitor has it, so the line
    // counts as wrong, exit code 2, and the message lists the ones to choose from.
    const Esito sconosciuto = esegui("leggi 0x10 --simula --monitor -2");
    EXPECT_EQ(sconosciuto.codice, 2);
    EXPECT_TRUE(sconosciuto.errori.starts_with("velarco: no monitor is -2; the monitors connected:\n"
                                               "  1  ASUS PA27JCV · av1 · "))
        << sconosciuto.errori;
}

TEST_F(VelarcoDaRigaDiComando, ChoosesAProArtMode) {
    const Esito e = esegui("modo sRGB --simula");
    EXPECT_EQ(e.codice, 0) << e.errori;
    EXPECT_EQ(e.uscita, "ProArt mode: sRGB\n");
    // The simulated monitor does not declare this code, so the write is refused with 4. With
    // --json the error is an object on standard output, where a script is already reading.
    const Esito rifiutato = esegui("set 0x8D 1 --simula --json");
    EXPECT_EQ(rifiutato.codice, 4);
    EXPECT_EQ(rifiutato.uscita, "{\"errore\":\"ASUS ProArt PA27JCV does not declare VCP 0x8D\"}\n");
}

TEST_F(VelarcoDaRigaDiComando, ACodeTheSimulatedMonitorLacksIsRefusedWithItsOwnMessage) {
    // Without --json a refusal leaves standard output empty and speaks on standard error. The
    // Italian run below shows the same message moved into the JSON object and translated, with the
    // exit code unchanged.
    const Esito e = esegui("leggi 0x41 --simula");
    EXPECT_EQ(e.codice, 4);
    EXPECT_EQ(e.uscita, "");
    EXPECT_EQ(e.errori, "velarco: the monitor does not support code 0x41\n");
    const Esito italiano = esegui("leggi 0x41 --simula --json", "it");
    EXPECT_EQ(italiano.codice, 4);
    EXPECT_EQ(italiano.uscita, "{\"errore\":\"il monitor non supporta il codice 0x41\"}\n");
}

TEST_F(VelarcoDaRigaDiComando, HelpListsTheExitCodesInTheInterfaceLanguage) {
    const Esito e = esegui("--help");
    EXPECT_EQ(e.codice, 0);
    EXPECT_TRUE(e.uscita.starts_with("Usage:\n")) << e.uscita;
    // The block is searched for as one piece: a line added between these, or a changed wrap, fails
    // the check, while text before and after it is free.
    EXPECT_NE(e.uscita.find("Exit codes:\n"
                            "  0   done\n"
                            "  1   the monitor did not answer or did not take the value\n"
                            "  2   wrong command line\n"
                            "  3   no monitor found\n"
                            "  4   refused: the monitor does not declare the code, the value or "
                            "the mode, or does not support the code\n"),
              std::string::npos)
        << e.uscita;
    EXPECT_TRUE(esegui("-h", "it").uscita.starts_with("Uso:\n"));
    // The build tree's program knows it is no copy to replace.
    EXPECT_EQ(esegui("--version").uscita,
              "velarco " VELARCO_VERSIONE "\na development copy, never updates itself\n");
}

TEST_F(VelarcoDaRigaDiComando, AWrongLineExitsWithTwo) {
    const Esito e = esegui("frob");
    EXPECT_EQ(e.codice, 2);
    EXPECT_EQ(e.uscita, "");
    EXPECT_EQ(e.errori, "velarco: unknown command: frob\nvelarco --help shows the help\n");
    // 0x100 is 256, one past the largest code, 0xFF. It is a wrong command line, exit 2, and not a
    // code the monitor refuses, which would be 4.
    EXPECT_EQ(esegui("leggi 0x100 --simula").codice, 2);
    EXPECT_EQ(esegui("leggi 0x10 --simula --bogus").codice, 2);
}

// The running app holds this machine's monitor bus: a command does not talk over it.
TEST_F(VelarcoDaRigaDiComando, ACommandLeavesTheBusToTheRunningApp) {
    std::string motivo;
    // The test plays the running app: the lock is held for as long as this pointer lives.
    std::unique_ptr<BloccoEsclusivo> app = BloccoBus::prendi(runtime(), motivo);
    ASSERT_TRUE(app) << motivo;
    const Esito e = esegui("leggi 0x10");
    EXPECT_EQ(e.codice, 5);
    EXPECT_EQ(e.errori, "velarco: The monitor is in use by the running Velarco: quit it, or use "
                        "its menu\n");
    EXPECT_EQ(esegui("leggi 0x10 --simula").codice, 0);  // the simulated bus is its own
    // A second attempt still fails after the program has come and gone, so the refused command
    // neither released the lock nor took it over.
    EXPECT_EQ(BloccoBus::prendi(runtime(), motivo), nullptr) << "still the app's";
    app.reset();
    // With the lock gone the command gets past it. What it answers next depends on the monitors,
    // so only the code for a busy bus is ruled out.
    EXPECT_NE(esegui("leggi 0x10").codice, 5);
}

TEST_F(VelarcoDaRigaDiComando, ThisMachineHasNoMonitorYet) {
    // Without --simula the real bus is searched, so this expects a machine with no ASUS monitor
    // attached. esegui() names a config folder but does not create it; one found at the end would
    // be the program's doing.
    const Esito e = esegui("leggi 0x10");
    EXPECT_EQ(e.codice, 3);
    EXPECT_EQ(e.errori, "velarco: No ASUS monitor connected\n");
    // With JSON the empty list and the reason come together in one object, so a script can read
    // "monitor" without first checking for an error.
    EXPECT_EQ(esegui("list --json").uscita, "{\"monitor\":[],\"errore\":\"no monitor found\"}\n");
    // A command never writes the user's defaults.
    EXPECT_FALSE(std::filesystem::exists(cartella / "config"));
}

}  // namespace
}  // namespace velarco
