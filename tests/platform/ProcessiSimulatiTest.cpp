/*
 * Starts programs on the simulated computer through Processi and checks their exit status, output
 * and effects. The fixture plugs in an external display and counts the notices of changed screens,
 * and the tests run the message pump with c.pompa() before they read that count. The programs are
 * of several kinds: the display rotation tool, a user script, programs a test installs with a
 * callback, and plain executable files. A status of -1 means that nothing was started, while other
 * values come from the program.
 */
#include "platform/sim/ProcessiSimulati.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../Stampe.h"
#include "ComputerDiProva.h"
#include "base/File.h"

namespace velarco {
namespace {

const std::string rotazione(ComputerSimulato::percorsoRotazione);

// Starts each test with the ASUS plugged in as display 2, its uuid at hand and the count of
// notices at zero.
struct ProcessiSimulatiTest : ::testing::Test {
    ProcessiSimulatiTest() {
        c.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
        uuid = *c.piattaforma->display->info(2)->uuid;
        // Plugging in the display may itself leave a notice waiting. The pump delivers it and the
        // counter is then reset, so a test counts just the changes it causes.
        cambi = c.piattaforma->areaDiLavoro->suSchermiCambiati([this] { ++notifiche; });
        c.pompa();
        notifiche = 0;
    }

    ComputerDiProva c;
    std::string uuid;
    int notifiche = 0;
    // Declared last and so destroyed first, before the counter and the computer that its callback
    // depends on.
    Iscrizione cambi;
};

TEST_F(ProcessiSimulatiTest, RotationToolTurnsTheDisplayAndNotifies) {
    Processi& processi = *c.piattaforma->processi;
    // The tool takes identifier and angle as one single argument with a space inside, not as two.
    EXPECT_EQ(processi.eseguiMuto(rotazione, {"id:" + uuid + " degree:90"}), 0);
    c.pompa();
    InfoDisplay info = *c.piattaforma->display->info(2);
    EXPECT_EQ(info.rotazione, 90);
    // A quarter turn swaps width and height, 2560x1440 to 1440x2560, while the origin stays at x
    // 1512.
    EXPECT_EQ(info.limiti, (Rettangolo{1512, 0, 1440, 2560}));
    EXPECT_EQ(notifiche, 1);

    EXPECT_EQ(processi.eseguiMuto(rotazione, {"id:" + uuid + " degree:270"}), 0);
    EXPECT_EQ(processi.eseguiMuto(rotazione, {"id:" + uuid + " degree:0"}), 0);
    // Read without running the pump, so the display must already be turned when eseguiMuto
    // returns.
    info = *c.piattaforma->display->info(2);
    EXPECT_EQ(info.rotazione, 0);
    EXPECT_EQ(info.limiti, (Rettangolo{1512, 0, 2560, 1440}));
}

TEST_F(ProcessiSimulatiTest, RotationToolRejectsMalformedArguments) {
    const std::vector<std::vector<std::string>> sbagliati = {
        {"id:" + uuid, "degree:90"},                            // split in two arguments
        {"id:" + uuid + " degree:45"},                          // not a right angle
        {"id:" + uuid + "  degree:90"},                         // two spaces
        {"id:" + uuid},                                         // no angle
        {"degree:90 id:" + uuid},                               // other order
        {"id:" + uuid + " degree:90 res:1440x2560"},            // more than asked
        {"id:00000000-0000-0000-0000-000000000000 degree:90"},  // no such display
        {},
    };
    for (const auto& argomenti : sbagliati) {
        const EsitoProcesso esito = c.piattaforma->processi->esegui(rotazione, argomenti);
        // The last row has no arguments at all, and reading argomenti[0] there would be out of
        // range.
        EXPECT_NE(esito.stato, 0) << (argomenti.empty() ? "" : argomenti[0]);
        // A refusal must also say something, which is why this test uses esegui, which returns the
        // output, instead of eseguiMuto.
        EXPECT_FALSE(esito.uscita.empty());
    }
    // Without the pump a notice sent by mistake could still be waiting, and the zero below would
    // prove nothing.
    c.pompa();
    EXPECT_EQ(c.piattaforma->display->info(2)->rotazione, 0);
    EXPECT_EQ(notifiche, 0);
}

TEST_F(ProcessiSimulatiTest, WithoutTheRotationToolNothingStarts) {
    c.computer->modifica([](auto& s) { s.programmi.erase(rotazione); });
    EXPECT_EQ(c.piattaforma->processi->eseguiMuto(rotazione, {"id:" + uuid + " degree:90"}), -1);
    EXPECT_EQ(c.piattaforma->display->info(2)->rotazione, 0);
    // A start that fails is still recorded, with -1 as its status.
    const auto processi = c.computer->leggi([](const auto& s) { return s.processi; });
    ASSERT_EQ(processi.size(), 1u);
    EXPECT_EQ(processi[0].stato, -1);
}

TEST_F(ProcessiSimulatiTest, UserScriptRunsOnlyWhileItsFileIsExecutable) {
    const std::filesystem::path script = c.computer->home() / "bin/deskflow-mode.sh";
    Processi& processi = *c.piattaforma->processi;
    // The file does not exist yet, so the start fails but is recorded among the attempts.
    EXPECT_FALSE(processi.avvia(script.string(), {"pc"}));

    ASSERT_TRUE(scriviAtomico(script, "#!/bin/sh\n"));
    // By default permissions() replaces the whole mode, so the file is surely not executable here.
    // Further down perm_options::add keeps the read and write bits and adds just the missing one.
    std::filesystem::permissions(
        script, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(processi.avvia(script.string(), {"pc"}));

    std::filesystem::permissions(script, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    EXPECT_TRUE(processi.avvia(script.string(), {"acq"}));
    const auto configurazione =
        leggiFile(c.computer->home() / "Library/Deskflow/deskflow-server-custom.conf");
    EXPECT_NE(configurazione.value_or("").find("modalita' acq\n"), std::string::npos);
    // The script does start and refuses the unknown mode itself, hence 2 and not -1.
    EXPECT_EQ(processi.eseguiMuto(script.string(), {"tv"}), 2);
    // Both refused "pc" attempts are listed too, in the order in which they were made.
    EXPECT_EQ(c.computer->argomentiDi(script.string()),
              (std::vector<std::vector<std::string>>{{"pc"}, {"pc"}, {"acq"}, {"tv"}}));
}

TEST_F(ProcessiSimulatiTest, ScriptedProgramsGetTheirArgumentsAndTakeTheirTime) {
    std::vector<std::string> visti;
    // The callback plays the program, and the duration is how long it takes on the virtual clock.
    // It holds visti by reference, so visti has to outlive the last run.
    c.computer->installaProgramma("/usr/bin/codesign",
                                  {[&](const auto& argomenti) {
                                       visti = argomenti;
                                       return EsitoProcesso{0, "TeamIdentifier=ABCDE12345\n"};
                                   },
                                   std::chrono::seconds(3)});
    const Durata prima = c.orologio.adesso();
    const EsitoProcesso esito =
        c.piattaforma->processi->esegui("/usr/bin/codesign", {"-dv", "/tmp/it's here/Velarco.app"});
    EXPECT_EQ(esito.stato, 0);
    EXPECT_EQ(esito.uscita, "TeamIdentifier=ABCDE12345\n");
    // The space and the apostrophe arrive intact: the arguments are handed over as a list, with no
    // shell to split or quote them.
    EXPECT_EQ(visti, (std::vector<std::string>{"-dv", "/tmp/it's here/Velarco.app"}));
    EXPECT_EQ(c.orologio.adesso() - prima, std::chrono::seconds(3));

    // Not waited for: it still runs, and the caller's time does not move.
    EXPECT_TRUE(c.piattaforma->processi->avvia("/usr/bin/codesign", {"--verify"}));
    EXPECT_EQ(c.orologio.adesso() - prima, std::chrono::seconds(3));

    // Nothing was installed at this path, so there is nothing to start.
    EXPECT_EQ(c.piattaforma->processi->esegui("/usr/bin/hdiutil", {"attach"}).stato, -1);
}

TEST_F(ProcessiSimulatiTest, AnExecutableFileOfTheMachineRunsAndExitsZero) {
    // sistema() maps a path of the simulated machine to the real file behind it. The file is
    // written through the mapped path and started through the machine's own.
    const std::filesystem::path file = c.computer->sistema("/usr/local/bin/strumento");
    ASSERT_TRUE(scriviAtomico(file, "#!/bin/sh\n"));
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    EXPECT_EQ(c.piattaforma->processi->eseguiMuto("/usr/local/bin/strumento", {}), 0);
}

}  // namespace
}  // namespace velarco
