/*
 * Checks how command-line words become a monitor command, an error text or a sign that the line
 * belongs to the app itself. richiesto() tells the two kinds of line apart, analizza() yields
 * either a command or an error, and numero() reads the numbers. The tests are mostly tables of
 * cases run in a loop, with no monitor involved. Expected messages go through L() as well, so they
 * are looked up in the language in use.
 */
#include "app/ComandoMonitor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "base/L.h"
#include "base/Lingua.h"

namespace velarco {
namespace {

// Italian and English words lead to the same action. Fields that a command does not use stay at 0
// or empty, and the table checks those as well.
TEST(ComandoMonitorTest, WordsGiveACommand) {
    using Azione = ComandoMonitor::Azione;
    struct Caso {
        std::vector<std::string> parole;
        Azione azione;
        int codice;
        int valore;
        std::string modo;
    };
    // The cases reach both ends of the code range, 0 and 0xFF, and the top of the value range,
    // 65535. A number may be written either way, so 16 and 0x10 name the same code. Mode names
    // match in any case but come back in their standard spelling: "USER MODE 2" gives "User Mode
    // 2".
    const std::vector<Caso> casi = {
        {{"elenca"}, Azione::elenca, 0, 0, ""},
        {{"list"}, Azione::elenca, 0, 0, ""},
        {{"capacita"}, Azione::capacita, 0, 0, ""},
        {{"capabilities"}, Azione::capacita, 0, 0, ""},
        {{"leggi", "0x10"}, Azione::leggi, 0x10, 0, ""},
        {{"get", "16"}, Azione::leggi, 0x10, 0, ""},
        {{"get", "0XfF"}, Azione::leggi, 0xFF, 0, ""},
        {{"leggi", "0"}, Azione::leggi, 0, 0, ""},
        {{"scrivi", "0x10", "40"}, Azione::scrivi, 0x10, 40, ""},
        {{"set", "0xE3", "0x05FF"}, Azione::scrivi, 0xE3, 0x05FF, ""},
        {{"set", "0x10", "65535"}, Azione::scrivi, 0x10, 0xFFFF, ""},
        {{"modo", "sRGB"}, Azione::modo, 0, 0, "sRGB"},
        {{"mode", "adobe rgb"}, Azione::modo, 0, 0, "Adobe RGB"},
        {{"mode", "USER MODE 2"}, Azione::modo, 0, 0, "User Mode 2"},
    };
    for (const Caso& caso : casi) {
        // Adds the words of the current case to a failure, which would otherwise show only the
        // differing field.
        SCOPED_TRACE(::testing::PrintToString(caso.parole));
        const LetturaComando letto = ComandoMonitor::analizza(caso.parole);
        // Stops here when there is no command, because the checks below dereference it. The
        // parser's own error is printed as the reason.
        ASSERT_TRUE(letto.comando) << letto.errore;
        EXPECT_EQ(letto.errore, "");
        EXPECT_EQ(letto.comando->azione, caso.azione);
        EXPECT_EQ(letto.comando->codice, caso.codice);
        EXPECT_EQ(letto.comando->valore, caso.valore);
        EXPECT_EQ(letto.comando->modo.nome, caso.modo);
    }
}

// Command words, unlike mode names, must match in case, so "Leggi" is unknown. A missing argument,
// a bad one and one too many each have their own message.
TEST(ComandoMonitorTest, WrongWordsGiveAUsageError) {
    // The message repeats the text as typed, not as a number, so "0x100" and "256" are reported
    // differently although they are equal.
    const auto codiceNonValido = [](const char* testo) {
        return L("CODICE non valido: %@ (0…0xFF, in decimale o esadecimale con 0x)", testo);
    };
    const auto valoreNonValido = [](const char* testo) {
        return L("VALORE non valido: %@ (0…0xFFFF, in decimale o esadecimale con 0x)", testo);
    };
    // An empty first word counts as a missing command, while an empty extra argument is shown as a
    // pair of quotes so that it can be seen. An unknown word of 100000 letters is cut to 60 and an
    // ellipsis. 256 is one past the last code and 0x10000 one past the last value; "4O" ends in a
    // letter.
    const std::vector<std::pair<std::vector<std::string>, std::string>> casi = {
        {{}, L("manca il comando")},
        {{""}, L("manca il comando")},
        {{std::string(100000, 'x')}, L("comando sconosciuto: %@", std::string(60, 'x') + "…")},
        {{"leggi", "-1"}, codiceNonValido("-1")},
        {{"elenca", ""}, L("argomento in più: %@", "\"\"")},
        {{"legi", "0x10"}, L("comando sconosciuto: %@", "legi")},
        {{"Leggi", "0x10"}, L("comando sconosciuto: %@", "Leggi")},
        {{"leggi"}, L("manca il CODICE VCP")},
        {{"leggi", "0x100"}, codiceNonValido("0x100")},
        {{"leggi", "256"}, codiceNonValido("256")},
        {{"leggi", "luminosita"}, codiceNonValido("luminosita")},
        {{"leggi", "0x10", "0x12"}, L("argomento in più: %@", "0x12")},
        {{"scrivi", "0x10"}, L("manca il VALORE")},
        {{"scrivi", "0x10", "0x10000"}, valoreNonValido("0x10000")},
        {{"scrivi", "0x10", "70000"}, valoreNonValido("70000")},
        {{"scrivi", "0x10", "4O"}, valoreNonValido("4O")},
        {{"scrivi", "0x10", "40", "41"}, L("argomento in più: %@", "41")},
        {{"elenca", "tutti"}, L("argomento in più: %@", "tutti")},
        {{"modo"}, L("manca il NOME del modo")},
        // HDR modes are reported, never chosen.
        {{"modo", "HDR"},
         L("modo ProArt sconosciuto: %1$@ (modi: %2$@)", "HDR",
           "Native, sRGB, Adobe RGB, BT.2020, DCI-P3, DICOM, Rec.709, User Mode 1, User Mode 2")},
        {{"modo", "sRGB", "Native"}, L("argomento in più: %@", "Native")},
    };
    for (const auto& [parole, errore] : casi) {
        SCOPED_TRACE(::testing::PrintToString(parole));
        const LetturaComando letto = ComandoMonitor::analizza(parole);
        EXPECT_FALSE(letto.comando);
        EXPECT_EQ(letto.errore, errore);
    }
}

// Whether a number fits a code or a value is LimitiVCP's (and WrongWordsGiveAUsageError's).
TEST(ComandoMonitorTest, NumbersAreDecimalOrHexadecimal) {
    // The largest number that can be returned. One more, 9223372036854775808, must give no result
    // and not wrap round to a negative one.
    constexpr std::int64_t massimo = std::numeric_limits<std::int64_t>::max();
    // A leading zero does not mean octal, so "010" is 10, and the hexadecimal prefix must be
    // exactly 0x or 0X, which rules out "00x10". The whole text has to be digits: a sign, a space,
    // an exponent or a bare "0x" gives no number.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> casi = {
        {"0", 0},
        {"255", 255},
        {"0x0", 0},
        {"0xff", 255},
        {"0X1a", 0x1A},
        {"010", 10},
        {"00x10", std::nullopt},
        {"256", 256},
        {"0x100", 0x100},
        {"0xFFFF", 0xFFFF},
        {"9223372036854775807", massimo},
        {"0x7FFFFFFFFFFFFFFF", massimo},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x-1", std::nullopt},
        {"1e2", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [testo, atteso] : casi) {
        // The quotes make an empty text or a stray space visible in the failure.
        EXPECT_EQ(ComandoMonitor::numero(testo), atteso) << '"' << testo << '"';
    }
}

// The same word can fall on either side. "scenario.json" belongs to --simula when it follows it
// directly, but counts as a command word alone or after --json, while "leggi" is a command even
// right after --simula. Unknown words such as "frob" also give true: the question is whether a
// command was meant, not whether it is valid.
TEST(ComandoMonitorTest, TellsACommandLineFromTheAppsOwn) {
    const std::vector<std::pair<std::vector<std::string>, bool>> casi = {
        {{}, false},
        {{"--simula"}, false},
        {{"--simula", "scenario.json"}, false},
        {{"--simula", "scenario.json", "--istantanee", "/tmp/i"}, false},
        {{"velarco://modo/pc"}, false},
        {{"--simula", "velarco://modo/pc"}, false},
        {{"-platform", "offscreen", "--simula"}, false},  // Qt's own options
        {{"--istantanee", "/tmp/i"}, false},
        {{"leggi", "0x10", "--simula"}, true},
        {{"--simula", "leggi", "0x10"}, true},
        {{"--json", "--simula", "list"}, true},
        {{"--simula", "--json", "scenario.json"}, true},  // after --json: an unknown command
        {{"frob"}, true},
        {{"scenario.json"}, true},
        {{"--help"}, true},
        {{"--simula", "-h"}, true},
        {{"--help-all"}, true},
        {{"-v"}, true},
        {{"--istantanee", "/tmp/i", "--version"}, true},
    };
    for (const auto& [argomenti, atteso] : casi) {
        EXPECT_EQ(ComandoMonitor::richiesto(argomenti), atteso)
            << ::testing::PrintToString(argomenti);
    }
}

TEST(ComandoMonitorTest, HelpNamesEveryCommandInBothLanguagesAndTheExitCodes) {
    const std::string aiuto = ComandoMonitor::aiuto();
    // The help puts the word of the current language first and the other one second, so the
    // expected order depends on this.
    const bool inglese = Lingua::codice() == "en";
    using Azione = ComandoMonitor::Azione;
    const std::vector<std::tuple<Azione, std::string, std::string>> parole{
        {Azione::elenca, "elenca", "list"}, {Azione::capacita, "capacita", "capabilities"},
        {Azione::leggi, "leggi", "get"},    {Azione::scrivi, "scrivi", "set"},
        {Azione::modo, "modo", "mode"},
    };
    for (const auto& [azione, italiano, english] : parole) {
        // Both words are accepted whatever the current language is; only their order in the help
        // changes.
        EXPECT_EQ(ComandoMonitor::azioneDi(italiano), azione) << italiano;
        EXPECT_EQ(ComandoMonitor::azioneDi(english), azione) << english;
        const std::string& prima = inglese ? english : italiano;
        const std::string& seconda = inglese ? italiano : english;
        EXPECT_NE(aiuto.find("\n  " + prima + ", " + seconda), std::string::npos) << italiano;
    }
    // The closing line break in the search makes each description match to its end, so a longer or
    // altered text does not pass.
    for (const std::string& riga :
         {"  0   " + L("fatto"),
          "  1   " + L("il monitor non ha risposto o non ha preso il valore"),
          "  2   " + L("riga di comando sbagliata"), "  3   " + L("nessun monitor trovato"),
          "  4   " + L("rifiutato: il monitor non dichiara il codice, il valore o il modo, o non "
                      "supporta il codice")}) {
        EXPECT_NE(aiuto.find(riga + "\n"), std::string::npos) << riga;
    }
    // The leading break and indent tie the option to the start of its own line, and the space
    // after it keeps a longer option with the same beginning from matching.
    for (const char* opzione : {"--simula", "--json", "-h, --help", "-v, --version"}) {
        EXPECT_NE(aiuto.find(std::string("\n  ") + opzione + " "), std::string::npos) << opzione;
    }
}

}  // namespace
}  // namespace velarco
