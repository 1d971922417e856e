/*
 * Checks that the lock file has one holder at a time and is released when the holder goes, whether
 * by destruction or by a kill. Child processes created with fork play the other holder or a
 * program that outlives it. Pipes tell the parent when a child has reached the needed point, so no
 * test relies on sleeping for a guessed time.
 */
#include "base/BloccoEsclusivo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "../Stampe.h"
#include "CartellaTemporanea.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;
using Stato = BloccoEsclusivo::Stato;

TEST(BloccoEsclusivo, OneHolderAtATimeAndFreeOnceItGoes) {
    CartellaTemporanea cartella;
    const fs::path file = cartella / "velarco.lock";
    // Held in an optional so that reset() can release the lock in the middle of the test.
    std::optional<BloccoEsclusivo> primo(std::in_place, file);
    ASSERT_EQ(primo->stato(), Stato::preso);
    EXPECT_EQ((fs::status(file).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write);
    // Even in the same process: each open of the file is its own holder.
    EXPECT_EQ(BloccoEsclusivo(file).stato(), Stato::occupato);
    primo.reset();
    EXPECT_EQ(BloccoEsclusivo(file).stato(), Stato::preso);
}

TEST(BloccoEsclusivo, AHolderThatIsKilledLeavesItFreeAtOnce) {
    CartellaTemporanea cartella;
    const fs::path file = cartella / "velarco.lock";
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    // The child reports its result, then waits with the lock in hand. It leaves through _exit,
    // which skips destructors, so it does not run the cleanup of its copy of the folder object.
    if (figlio == 0) {
        const BloccoEsclusivo blocco(file);
        const char preso = blocco.stato() == Stato::preso ? 'p' : 'n';
        if (::write(tubo[1], &preso, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(tubo[1]);
    char preso = 0;
    // Blocks until the child has tried the lock; checking earlier could find the file still free.
    ASSERT_EQ(::read(tubo[0], &preso, 1), 1);
    ::close(tubo[0]);
    EXPECT_EQ(preso, 'p');
    EXPECT_EQ(BloccoEsclusivo(file).stato(), Stato::occupato);

    ::kill(figlio, SIGKILL);
    int stato = 0;
    // Waits until the killed child is really gone. SIGKILL lets no destructor run, so the release
    // comes from the system closing its files.
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    EXPECT_EQ(BloccoEsclusivo(file).stato(), Stato::preso);
}

TEST(BloccoEsclusivo, ProgramsTheHolderStartsDoNotKeepIt) {
    CartellaTemporanea cartella;
    const fs::path file = cartella / "velarco.lock";
    std::optional<BloccoEsclusivo> blocco(std::in_place, file);
    ASSERT_EQ(blocco->stato(), Stato::preso);
    // A program that outlives the holder: it waits for its input to close.
    int ingresso[2];
    ASSERT_EQ(::pipe(ingresso), 0);
    // Closed by the exec itself: until then the child still holds whatever the fork gave it.
    int eseguito[2];
    ASSERT_EQ(::pipe2(eseguito, O_CLOEXEC), 0);
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        ::dup2(ingresso[0], STDIN_FILENO);
        ::close(ingresso[1]);
        ::close(eseguito[0]);
        ::execl("/bin/cat", "cat", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ingresso[0]);
    ::close(eseguito[1]);
    char niente = 0;
    // A result of 0 is end of file: the child's copy of the write end has closed and the parent
    // closed its own above. A failed exec would close it too, which the exit status at the end
    // reveals.
    ASSERT_EQ(::read(eseguito[0], &niente, 1), 0);
    ::close(eseguito[0]);
    // cat is still running here because its input is open. The lock can be taken again only if the
    // exec did not pass the holder's file on to it.
    blocco.reset();
    EXPECT_EQ(BloccoEsclusivo(file).stato(), Stato::preso);
    ::close(ingresso[1]);
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    // Closing the pipe ended cat's input, so it exits with 0; 127 would mean that it never
    // started.
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
}

TEST(BloccoEsclusivo, AFileThatCannotBeOpenedOrALinkIsAnErrorNamingIt) {
    CartellaTemporanea cartella;
    // The link points to a file that does not exist, so following it while creating the lock would
    // leave "altrove" behind. The last check shows that this did not happen.
    fs::create_symlink(cartella / "altrove", cartella / "collegamento");
    for (const fs::path& file : {cartella / "manca" / "velarco.lock", cartella / "collegamento"}) {
        const BloccoEsclusivo blocco(file);
        EXPECT_EQ(blocco.stato(), Stato::errore) << file;
        EXPECT_NE(blocco.errore().find(file.string()), std::string::npos) << blocco.errore();
    }
    EXPECT_FALSE(fs::exists(cartella / "altrove"));
}

}  // namespace
}  // namespace velarco
