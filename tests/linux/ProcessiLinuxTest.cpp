// Programs run directly with their argument lists, their output and status collected.
#include "platform/linux/ProcessiLinux.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ProgrammiFinti.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;

// The shell's first word goes to standard output and the second to standard error, so "uno due"
// comes out only if both streams are collected together in the order written.
TEST(ProcessiLinux, ARunJoinsOutputAndErrorsAndGivesTheExitStatus) {
    ProcessiLinux processi;
    const EsitoProcesso esito =
        processi.esegui("/bin/sh", {"-c", "printf 'uno '; printf 'due' >&2; exit 3"});
    EXPECT_EQ(esito.stato, 3);
    EXPECT_EQ(esito.uscita, "uno due");
    EXPECT_EQ(processi.eseguiMuto("/bin/sh", {"-c", "echo rumore; exit 4"}), 4);
    // A program that is not there, by path or by name.
    CartellaTemporanea cartella;
    // The temporary folder is new, so nothing in it can be run; the second name has no slash and
    // tests the lookup by name. A real exit status lies between 0 and 255, so -1 cannot be
    // mistaken for one.
    for (const std::string& assente :
         {(cartella / "assente").string(), std::string("velarco-no")}) {
        EXPECT_EQ(processi.esegui(assente, {}).stato, -1);
        EXPECT_EQ(processi.esegui(assente, {}).uscita, "");
        EXPECT_EQ(processi.eseguiMuto(assente, {}), -1);
        EXPECT_FALSE(processi.avvia(assente, {}));
    }
}

TEST(ProcessiLinux, ArgumentsReachTheProgramAsGiven) {
    ProgrammiFinti programmi;
    programmi.aggiungi("eco");
    // A shell would split, substitute or expand these, and the empty argument shows whether any
    // get dropped.
    const std::vector<std::string> argomenti = {"a b", "'", "\"", "$(id)", "`id`", ";|&", "", "*"};
    ProcessiLinux processi;
    ASSERT_TRUE(processi.avvia((programmi.bin() / "eco").string(), argomenti));
    // The fake program writes `$0` before its arguments, so its full path comes first.
    std::vector<std::string> attesi = {(programmi.bin() / "eco").string()};
    attesi.insert(attesi.end(), argomenti.begin(), argomenti.end());
    EXPECT_EQ(programmi.attendiChiamata(), attesi);
}

TEST(ProcessiLinux, AProgramIsTheFirstExecutableOfItsNameOnThePath) {
    CartellaTemporanea c;
    for (const char* cartella : {"a", "b", "c"}) fs::create_directory(c / cartella);
    std::ofstream(c / "a/strumento") << "not executable\n";
    // A folder normally has its execute bits set, so a check of permissions alone would stop here.
    fs::create_directory(c / "b/strumento");
    std::ofstream(c / "c/strumento") << "#!/bin/sh\n";
    fs::permissions(c / "c/strumento", fs::perms::owner_all);
    // The value has the shape `a::b:c:c`: an empty entry and a repeated folder must not disturb
    // the search.
    const std::string path = (c / "a").string() + "::" + (c / "b").string() + ":" +
                             (c / "c").string() + ":" + (c / "c").string();
    EXPECT_EQ(ProcessiLinux::cerca("strumento", path), c / "c/strumento");
    EXPECT_EQ(ProcessiLinux::cerca("assente", path), std::nullopt);
    EXPECT_EQ(ProcessiLinux::cerca("strumento", std::nullopt), std::nullopt);
    EXPECT_EQ(ProcessiLinux::cerca("strumento", ""), std::nullopt);
    // A name with a folder in it is not looked up.
    EXPECT_EQ(ProcessiLinux::cerca("c/strumento", c.percorso().string()), std::nullopt);
    // Joined to a folder, an empty name would give the folder itself.
    EXPECT_EQ(ProcessiLinux::cerca("", path), std::nullopt);
}

}  // namespace
}  // namespace velarco
