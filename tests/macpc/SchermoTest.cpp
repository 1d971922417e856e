/*
 * Checks how Schermo keeps the monitor's mode, a busy mark and the input numbers in small files of
 * the home folder, and how it launches the user's scripts. Schermo's functions are static and take
 * no world, yet their paths fall under the home of the simulated world, so one has to be alive
 * during the calls. The tests put files in place, call Schermo, then look at the files left or at
 * the launches the simulated computer recorded. Time moves only when a test advances the simulated
 * clock, and queued work runs when the world is pumped.
 */
#include "macpc/Schermo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../MondoSimulato.h"
#include "base/File.h"
#include "monitor/MonitorASUS.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;

class SchermoTest : public ::testing::Test {
  protected:
    // Replaces whatever the file held. The stream is a temporary, closed at the end of its
    // statement, so the bytes are on disk when this returns; binary mode keeps endings such as
    // "\r\n" as given.
    void scrivi(const fs::path& percorso, const std::string& contenuto) {
        fs::create_directories(percorso.parent_path());
        std::ofstream(percorso, std::ios::binary) << contenuto;
    }
    // The body is a bare shebang line, so a mode that reads back after a launch was written by the
    // simulated computer, not by this script.
    void installaScript(const fs::path& percorso) {
        scrivi(percorso, "#!/bin/sh\n");
        fs::permissions(percorso, fs::perms::owner_all);
    }
    // One argument list per launch asked for, oldest first, failed launches included.
    std::vector<std::vector<std::string>> lanciDeskflow() const {
        return mondo.computer->argomentiDi(Schermo::deskflowScript().string());
    }
    fs::path deskflow(const char* nome) const { return mondo.home() / "Library/Deskflow" / nome; }
    // What the home folder holds, by name.
    std::vector<std::string> nomiNellaHome() const {
        std::vector<std::string> nomi;
        for (const auto& voce : fs::directory_iterator(mondo.home()))
            nomi.push_back(voce.path().filename().string());
        return nomi;
    }

    // GoogleTest builds a new fixture for each test, so neither files nor recorded launches pass
    // from one test to the next.
    MondoSimulato mondo;
};

TEST_F(SchermoTest, PathsLiveUnderTheHomeFolder) {
    EXPECT_EQ(Schermo::stateFile(), mondo.home() / ".monitor-mode");
    EXPECT_EQ(Schermo::busyFile(), mondo.home() / ".monitor-busy");
    EXPECT_EQ(Schermo::ingressiFile(), mondo.home() / ".monitor-ingressi");
    EXPECT_EQ(Schermo::script(), mondo.home() / "bin/monitor-set-mode.sh");
    EXPECT_EQ(Schermo::deskflowScript(), mondo.home() / "bin/deskflow-mode.sh");
}

TEST_F(SchermoTest, ModeReadsTheStateFileTrimmedAndRejectsWhatIsNotText) {
    struct Caso {
        std::string contenuto;
        std::optional<std::string> atteso;
    };
    // An empty string and an absent value are different answers: the first means a readable file
    // with nothing in it, the second a file whose content is refused whole.
    const Caso casi[] = {
        {"pc\n", "pc"},
        {"pc\n\n\n", "pc"},
        {" \t mac \r\n", "mac"},
        {"", ""},              // present, matching no mode
        {"tv\n", "tv"},        // not checked against the three words
        {"pbp è\n", "pbp è"},  // UTF-8 beyond ASCII is text
        {"\xFF\xFE"
         "pc",
         std::nullopt},
        {"pc\xC3", std::nullopt},                           // cut inside a character
        {"\xC0\xAFpc", std::nullopt},                       // overlong form
        {"\xED\xA0\x80", std::nullopt},                     // a surrogate
        {std::string(2 * 1024 * 1024, 'a'), std::nullopt},  // far too large to be a mode
    };
    for (const Caso& caso : casi) {
        scrivi(Schermo::stateFile(), caso.contenuto);
        // Cuts the failure message to 20 bytes, since one case is 2 MiB long.
        EXPECT_EQ(Schermo::mode(), caso.atteso) << caso.contenuto.substr(0, 20);
    }
}

TEST_F(SchermoTest, ModeIsAbsentWithoutAFileOrWithAFolderInItsPlace) {
    EXPECT_EQ(Schermo::mode(), std::nullopt);
    // The path now exists but cannot be read as a file; the answer must still be absent, not an
    // exception.
    fs::create_directory(Schermo::stateFile());
    EXPECT_EQ(Schermo::mode(), std::nullopt);
}

TEST_F(SchermoTest, ScriviModoWritesTheWordAndANewlineOnlyWhenItChanges) {
    Schermo::scriviModo("pc");
    EXPECT_EQ(leggiFile(Schermo::stateFile()), "pc\n");

    // Already saying "pc" (however spaced): left alone, date and all.
    scrivi(Schermo::stateFile(), "pc\n\n");
    // The zero of the file clock is a date that a fresh write would not leave, so finding it again
    // proves the file was not rewritten. It is set after the content, because writing changes the
    // date.
    const auto vecchiaData = fs::file_time_type(fs::file_time_type::duration(0));
    fs::last_write_time(Schermo::stateFile(), vecchiaData);
    Schermo::scriviModo("pc");
    EXPECT_EQ(fs::last_write_time(Schermo::stateFile()), vecchiaData);
    EXPECT_EQ(leggiFile(Schermo::stateFile()), "pc\n\n");

    Schermo::scriviModo("mac");
    EXPECT_EQ(leggiFile(Schermo::stateFile()), "mac\n");

    // Garbage is replaced whole.
    scrivi(Schermo::stateFile(), "\xFF\xFF\xFF");
    // The old bytes are not UTF-8 and give no mode, so they cannot count as already saying "pbp".
    Schermo::scriviModo("pbp");
    EXPECT_EQ(leggiFile(Schermo::stateFile()), "pbp\n");
    for (const std::string& nome : nomiNellaHome()) {
        EXPECT_EQ(nome.find(".tmp"), std::string::npos) << "a temporary file left: " << nome;
    }
}

TEST_F(SchermoTest, BusyLastsSixtySecondsFromTheLastMark) {
    EXPECT_FALSE(Schermo::busy());
    Schermo::segnaOccupato(true);
    EXPECT_TRUE(fs::is_regular_file(Schermo::busyFile()));
    // The file carries no content: its date alone tells when the mark was made.
    EXPECT_EQ(fs::file_size(Schermo::busyFile()), 0u);
    EXPECT_TRUE(Schermo::busy());

    mondo.orologio().avanza(59s);
    EXPECT_TRUE(Schermo::busy());
    // Had the second mark kept the old date, the next check would see 59 + 59 = 118 s and fail.
    // One second later the new mark is exactly 60 s old, which already counts as expired.
    Schermo::segnaOccupato(true);  // marking again starts the minute again
    mondo.orologio().avanza(59s);
    EXPECT_TRUE(Schermo::busy());
    mondo.orologio().avanza(1s);
    EXPECT_FALSE(Schermo::busy());

    Schermo::segnaOccupato(true);
    Schermo::segnaOccupato(false);
    EXPECT_FALSE(fs::exists(Schermo::busyFile()));
    EXPECT_FALSE(Schermo::busy());
    Schermo::segnaOccupato(false);  // nothing to delete: no harm
    EXPECT_FALSE(Schermo::busy());
}

TEST_F(SchermoTest, BusyJudgesAFileOfTheUserScriptsByItsDate) {
    // File dates are counted on a clock of their own, so the simulated date is converted before it
    // is stored. A negative offset gives a file from the past.
    const auto data = [&](Durata scarto) {
        return std::chrono::file_clock::from_sys(mondo.orologio().data() + scarto);
    };
    struct Caso {
        Durata scarto;  // from now to the file's date
        bool occupato;
    };
    // Ahead of now by up to the expiry is a clock slightly off; further ahead is a clock set
    // back or a file from another machine, and would never expire.
    const Caso casi[] = {{-59s, true}, {-60s, false}, {30s, true},
                         {60s, true},  {61s, false},  {3600s, false}};
    scrivi(Schermo::busyFile(), "");
    // The two limits differ: a file 60 s old has expired, while one dated 60 s ahead still counts.
    // Busy therefore means an age from -60 s included to 60 s excluded.
    for (const Caso& caso : casi) {
        fs::last_write_time(Schermo::busyFile(), data(caso.scarto));
        EXPECT_EQ(Schermo::busy(), caso.occupato) << caso.scarto.count();
    }
}

TEST_F(SchermoTest, ScriptsArePresentOnlyAsExecutableFiles) {
    EXPECT_FALSE(Schermo::scriptPresenti());
    EXPECT_FALSE(Schermo::deskflowPresente());
    scrivi(Schermo::script(), "#!/bin/sh\n");  // not executable
    EXPECT_FALSE(Schermo::scriptPresenti());
    // Folders normally carry the execute permission too, so looking at permissions alone would
    // take this one for a script.
    fs::create_directories(Schermo::deskflowScript());  // a folder
    EXPECT_FALSE(Schermo::deskflowPresente());
    installaScript(Schermo::script());
    EXPECT_TRUE(Schermo::scriptPresenti());
}

TEST_F(SchermoTest, DeskflowModeTakesTheLettersAfterTheFirstMarker) {
    struct Caso {
        std::string testo;
        std::optional<std::string> atteso;
    };
    // Without the marker the answer is absent; with the marker but no letter after it, the answer
    // is an empty word. The letters stop at the first other character, so "pc2" reads as "pc".
    const Caso casi[] = {
        {"# modalita' mac\n", "mac"},
        {"section: options\n# modalita' acq\n", "acq"},
        {"# modalita' pc2\n", "pc"},  // digits end the word
        {"# modalita' pbp # modalita' mac", "pbp"},
        {"# modalita' \n", ""},
        {"# modalita' ", ""},
        {"# modalita'mac", std::nullopt},  // the marker ends with a space
        {"# modalità mac", std::nullopt},
        {"", std::nullopt},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(Schermo::modoDeskflowDa(caso.testo), caso.atteso) << caso.testo;
    }
}

TEST_F(SchermoTest, DeskflowModeAndCaptureFromTheConfigurationFile) {
    const fs::path conf = deskflow("deskflow-server-custom.conf");
    EXPECT_EQ(Schermo::deskflowMode(), std::nullopt);
    EXPECT_FALSE(Schermo::acquisizione());

    scrivi(conf, "# modalita' acq\n");
    EXPECT_TRUE(Schermo::acquisizione());
    scrivi(conf, "# modalita' pc2\n");
    EXPECT_EQ(Schermo::deskflowMode(), "pc");
    EXPECT_FALSE(Schermo::acquisizione());
    // The bad byte comes after a complete "acq", yet the whole text is refused, so no mode is read
    // and capture counts as off.
    scrivi(conf, "# modalita' acq\xFF\n");  // not UTF-8: unreadable
    EXPECT_EQ(Schermo::deskflowMode(), std::nullopt);
    EXPECT_FALSE(Schermo::acquisizione());

    // The main configuration file exists by now and does not matter here: availability depends on
    // the separate acq file, which may be empty.
    EXPECT_FALSE(Schermo::acquisizioneDisponibile());
    scrivi(deskflow("deskflow-mode-acq.conf"), "");
    EXPECT_TRUE(Schermo::acquisizioneDisponibile());
}

TEST_F(SchermoTest, DeskflowRunsTheScriptWithTheModeAndPc2OnlyForTwoDisplays) {
    Schermo::deskflow("pc", false);
    EXPECT_TRUE(lanciDeskflow().empty()) << "no script installed: nothing is run";

    installaScript(Schermo::deskflowScript());
    Schermo::deskflow("pc", true);  // two displays, but no pc2 configuration
    scrivi(deskflow("deskflow-mode-pc2.conf"), "");
    Schermo::deskflow("pc", false);
    Schermo::deskflow("pc", true);
    Schermo::deskflow("pbp", true);
    Schermo::deskflow("mac", true);
    using Argomenti = std::vector<std::string>;
    // The call made before the installation left no launch. Of the five that follow, only "pc"
    // with two displays and the pc2 file present becomes "pc2"; "pbp" and "mac" pass unchanged
    // even with two displays.
    EXPECT_EQ(lanciDeskflow(), (std::vector<Argomenti>{{"pc"}, {"pc"}, {"pc2"}, {"pbp"}, {"mac"}}));
    // The user's script leaves the mode it set, which reads back.
    EXPECT_EQ(Schermo::deskflowMode(), "mac");
}

TEST_F(SchermoTest, CaptureRunsTheScriptEvenWhenItIsMissing) {
    // Unlike deskflow(), this does not look for the script first, so the attempt is recorded even
    // though it fails.
    Schermo::impostaAcquisizione(true);  // the launch fails, silently
    EXPECT_EQ(lanciDeskflow(), (std::vector<std::vector<std::string>>{{"acq"}}));
    installaScript(Schermo::deskflowScript());
    Schermo::impostaAcquisizione(true);
    EXPECT_TRUE(Schermo::acquisizione());
    // Turning capture off means launching the script with "mac"; there is no separate word for it.
    Schermo::impostaAcquisizione(false);
    EXPECT_EQ(Schermo::deskflowMode(), "mac");
}

TEST_F(SchermoTest, RunPassesTheArgumentWholeWithoutAShell) {
    installaScript(Schermo::deskflowScript());
    Schermo::run(Schermo::deskflowScript(), "mac; rm -rf '~' $(x)");
    // The text arrives as a single argument with its quotes, semicolon and "$(x)" untouched; a
    // shell would have split and expanded it.
    EXPECT_EQ(lanciDeskflow(), (std::vector<std::vector<std::string>>{{"mac; rm -rf '~' $(x)"}}));
}

TEST_F(SchermoTest, InputsFileHoldsTheKnownLinesInOrder) {
    struct Caso {
        std::optional<int> mac, pc;
        std::string atteso;
    };
    const Caso casi[] = {
        {15, 17, "MAC=15\nPC=17\n"},
        {15, std::nullopt, "MAC=15\n"},
        {std::nullopt, 17, "PC=17\n"},
        {std::nullopt, std::nullopt, ""},
    };
    // The cases share one file, so the shorter ones also show that lines from the previous write
    // are gone.
    for (const Caso& caso : casi) {
        Schermo::scriviIngressi(caso.mac, caso.pc);
        EXPECT_EQ(leggiFile(Schermo::ingressiFile()), caso.atteso);
    }
}

TEST_F(SchermoTest, TheMenusDeskflowCommandsNeedNoInstalledScript) {
    using Argomenti = std::vector<std::string>;
    Schermo::resetMouse();  // the launch fails, silently
    Schermo::toggleAcquisizione();
    EXPECT_EQ(lanciDeskflow(), (std::vector<Argomenti>{{"mac"}, {"acq"}}));
    installaScript(Schermo::deskflowScript());
    // The failed launch changed no configuration, so capture still reads as off and this toggle
    // asks for "acq" again. The next one finds it on and asks for "mac".
    Schermo::toggleAcquisizione();
    EXPECT_TRUE(Schermo::acquisizione());
    Schermo::toggleAcquisizione();
    EXPECT_EQ(lanciDeskflow().back(), Argomenti{"mac"});
    // The one-word form asks the window arrangement whether the Mac drives two displays.
    scrivi(deskflow("deskflow-mode-pc2.conf"), "");
    // The pc2 file is present, so only the answer about the displays can keep the word at "pc".
    Schermo::deskflow("pc");
    EXPECT_EQ(lanciDeskflow().back(), Argomenti{"pc"});
}

TEST(SchermoDisponibile, SwitchingIsOfferedWithTheInputControlAndTwoInputs) {
    ModelloMonitor unico = ModelloMonitor::pa27jcv();
    unico.vcp[0x60].valori = {0x1A};
    // The capability text is composed again from the changed table, so that the two agree.
    unico.capacita = ModelloMonitor::componiCapacita(unico.nome, unico.vcp);
    ModelloMonitor senza = ModelloMonitor::pa27jcv();
    senza.vcp.erase(0x60);
    senza.capacita = ModelloMonitor::componiCapacita(senza.nome, senza.vcp);
    for (const auto& [modello, atteso] : {std::pair{ModelloMonitor::pa27jcv(), true},
                                          std::pair{unico, false}, std::pair{senza, false}}) {
        // Each model needs a world of its own, which ends with the pass before the next is built;
        // hence no fixture here.
        MondoSimulato w(modello);
        MonitorASUS::shared().aggiorna();
        // Runs the work left in the queues before the answer is asked for.
        w.pompa();
        EXPECT_EQ(Schermo::available(), atteso);
    }
}

TEST_F(SchermoTest, SetHandsTheRequestToTheSwitching) {
    // Stays empty until the callback runs, so a callback that never comes is told apart from a
    // refusal.
    std::optional<bool> esito;
    Schermo::set("pc", 17, [&esito](bool ok) { esito = ok; });
    // The call itself only queues one item; the outcome arrives when the world is pumped.
    EXPECT_EQ(mondo.code().seriale("collegamenti.cambi").inAttesa(), 1u);
    mondo.pompa();
    EXPECT_EQ(esito, false) << "the Mac's input is not known yet";
}

}  // namespace
}  // namespace velarco
