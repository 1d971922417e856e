/*
 * Runs the generated replacement script with a real shell on real trees, and checks which tree is
 * left in the prefix and which program is reopened. Each tree marks its version in 300 files and
 * in its program, so a half-finished replacement can be told from a complete one. The cases go
 * from a plain run to a failed copy, an administrator prompt granted or cancelled, and a kill at a
 * random moment. In all of them the prefix must end with one whole tree, the old or the new.
 */
#include "update/Sostituzione.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "../base/CartellaTemporanea.h"
#include "RilascioDiProva.h"
#include "base/File.h"
#include "platform/linux/ProcessiLinux.h"

extern char** environ;

namespace velarco {
namespace {

using Orologio = std::chrono::steady_clock;

// A process already gone: the script does not wait.
long pidFinito() {
    // The child has to be reaped as well: until then its pid still exists and would look alive to
    // anyone checking it. The call returns only when the pid is free.
    const pid_t figlio = ::fork();
    if (figlio == 0) ::_exit(0);
    ::waitpid(figlio, nullptr, 0);
    return figlio;
}

class SostituzioneTest : public ::testing::Test {
  protected:
    // An installed tree of `versione`: its program notes each start in `aperture`, and a few
    // hundred files make the copy take a while.
    void albero(const std::filesystem::path& radice, const std::string& versione) {
        std::filesystem::create_directories(radice / "bin");
        std::filesystem::create_directories(radice / "share");
        scriviFile(radice / "bin/velarco", "#!/bin/sh\necho " + versione + " >> " +
                                               Sostituzione::citato(aperture.string()) + "\n");
        std::filesystem::permissions(radice / "bin/velarco", std::filesystem::perms(0755));
        std::filesystem::copy_file(VELARCO_SCAMBIA, radice / Sostituzione::scambia);
        for (int i = 0; i < 300; ++i) {
            // The version comes first, up to the bar, and is what contenuto() reads back. With
            // 2000 characters of filler, the 300 files come to about 600 KB.
            scriviFile(radice / "share" / std::to_string(i),
                       versione + "|" + std::string(2000, 'x'));
        }
    }
    // "vecchia", "nuova", or "" when the prefix holds neither tree whole.
    std::string contenuto() const {
        // Takes the version from the first file and compares the others with it. A missing file,
        // two different versions or a missing program all give "", so a mixture of the two trees
        // cannot pass for either.
        std::error_code errore;
        std::string versione;
        for (int i = 0; i < 300; ++i) {
            const auto testo = leggiFile(prefisso / "share" / std::to_string(i));
            if (!testo) return "";
            const std::string questa = testo->substr(0, testo->find('|'));
            if (!versione.empty() && versione != questa) return "";
            versione = questa;
        }
        if (!std::filesystem::exists(prefisso / "bin/velarco", errore)) return "";
        return versione;
    }
    Sostituzione::Parti parti() const {
        // The new tree lies inside the working folder, so removing that folder at the end also
        // removes whatever is left of it.
        return {.destinazione = prefisso,
                .nuova = lavoro / "nuova" / "velarco",
                .lavoro = lavoro,
                .pid = pidFinito()};
    }
    // Runs the script to its end, then waits for the program it reopened to note its start.
    std::string esegui(const Sostituzione::Parti& p) {
        // The note from an earlier run is deleted first, or it would be taken for the start that
        // is being waited for. The working folder must exist before the call, because the script
        // is written into it. If nothing starts within ten seconds the result is "mai", which
        // matches no expected version.
        ProcessiLinux processi;
        ::unlink(aperture.c_str());
        EXPECT_TRUE(scriviAtomico(p.lavoro / "installa.sh", Sostituzione::script(p)));
        processi.esegui("/bin/sh", {(p.lavoro / "installa.sh").string()});
        const auto limite = Orologio::now() + std::chrono::seconds(10);
        std::optional<std::string> aperto;
        while (!((aperto = leggiFile(aperture)) && aperto->ends_with('\n')) &&
               Orologio::now() < limite) {
            std::this_thread::yield();
        }
        return aperto.value_or("mai");
    }

    CartellaTemporanea cartella;
    // Quotes of both kinds and a space in every path.
    std::filesystem::path base = cartella.percorso() / "l'utente \"prova\"";
    // The path members build on one another, so `cartella`, `base` and these must keep their
    // order. `aperture` stays outside `base`, so a test can delete `base` without touching it.
    std::filesystem::path prefisso = base / "opt" / "velarco";
    std::filesystem::path lavoro = base / "Velarco-aggiornamento-1";
    std::filesystem::path aperture = cartella.percorso() / "aperture";
};

TEST(Citato, OgniTestoArrivaComeUnSoloArgomento) {
    ProcessiLinux processi;
    // "set --" turns the quoted text into the shell's arguments, and printf shows their number and
    // the first one. For "a b  c" the right answer is "1|a b  c"; without quotes it would be
    // "3|a". The other texts try quotes at each end, variables, backquotes and backslashes.
    for (const std::string testo :
         {"semplice", "l'app", "\"doppie\"", "'", "''", "a b  c", "$HOME `ls` \\n", "fine'"}) {
        const EsitoProcesso esito = processi.esegui(
            "/bin/sh",
            {"-c", "set -- " + Sostituzione::citato(testo) + "; printf '%s|%s' $# \"$1\""});
        EXPECT_EQ(esito.uscita, "1|" + testo) << testo;
    }
}

TEST_F(SostituzioneTest, LoScriptMetteIlNuovoAlberoELoRiapre) {
    albero(prefisso, "vecchia");
    albero(lavoro / "nuova" / "velarco", "nuova");
    EXPECT_EQ(esegui(parti()), "nuova\n");
    EXPECT_EQ(contenuto(), "nuova");
    // The working folder goes too, together with the script that was running from it.
    EXPECT_FALSE(std::filesystem::exists(lavoro));
    EXPECT_FALSE(std::filesystem::exists(prefisso.string() + ".scambio"));
}

TEST_F(SostituzioneTest, UnaCopiaFallitaLasciaEDRiapreIlVecchio) {
    albero(prefisso, "vecchia");
    // The working folder holds the script but no new tree, so the copy has nothing to read. The
    // script must still reopen the old program and not leave the user without one.
    std::filesystem::create_directories(lavoro);
    EXPECT_EQ(esegui(parti()), "vecchia\n");
    EXPECT_EQ(contenuto(), "vecchia");
    EXPECT_FALSE(std::filesystem::exists(prefisso.string() + ".scambio"));
}

TEST_F(SostituzioneTest, UnPrefissoNonScrivibileChiedeLAmministratore) {
    // Root is not held back by permission bits, so the read-only folder below would still count as
    // writable.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    albero(prefisso, "vecchia");
    EXPECT_TRUE(Sostituzione::scrivibile(prefisso));
    // The permission is taken from the folder above, not from the prefix: replacing the tree means
    // creating and renaming entries there, so a writable prefix is not enough.
    std::filesystem::permissions(prefisso.parent_path(), std::filesystem::perms(0555));
    EXPECT_FALSE(Sostituzione::scrivibile(prefisso));
    // Restored so that the temporary folder can be emptied afterwards.
    std::filesystem::permissions(prefisso.parent_path(), std::filesystem::perms(0755));
}

TEST_F(SostituzioneTest, SenzaPermessiLoScambioPassaDallAmministratore) {
    // The administrator prompt's program, standing in for pkexec: one that gives the
    // command as it is, and one that the user cancels (pkexec's status 126).
    const auto consente = cartella.percorso() / "consente";
    const auto annulla = cartella.percorso() / "annulla";
    // Runs its arguments unchanged, as the prompt does once the user has agreed.
    scriviFile(consente, "#!/bin/sh\nexec \"$@\"\n");
    scriviFile(annulla, "#!/bin/sh\nexit 126\n");
    for (const auto& programma : {consente, annulla}) {
        std::filesystem::permissions(programma, std::filesystem::perms(0755));
    }
    const struct {
        std::filesystem::path programma;
        const char* dopo;
    } casi[] = {{consente, "nuova"}, {annulla, "vecchia"}};
    for (const auto& caso : casi) {
        // Starts from nothing each time, since the first case leaves the new tree installed and
        // copy_file in albero() refuses to overwrite.
        std::filesystem::remove_all(base);
        albero(prefisso, "vecchia");
        albero(lavoro / "nuova" / "velarco", "nuova");
        Sostituzione::Parti p = parti();
        p.amministratore = true;
        // The field is placed in the script as shell text, so the path is quoted here by the
        // caller.
        p.programmaAmministratore = Sostituzione::citato(caso.programma.string());
        EXPECT_EQ(esegui(p), std::string(caso.dopo) + "\n") << caso.dopo;
        EXPECT_EQ(contenuto(), caso.dopo);
    }
}

TEST_F(SostituzioneTest, InterrottoInQualunquePuntoLasciaUnProgrammaIntero) {
    albero(prefisso, "vecchia");
    albero(lavoro / "nuova" / "velarco", "nuova");
    const auto script = lavoro / "installa.sh";
    // Despite their names, `avvia` only writes the script and `lancia` starts it. They are
    // separate so that the writing is not part of the measured time.
    const auto avvia = [&] { ASSERT_TRUE(scriviAtomico(script, Sostituzione::script(parti()))); };
    const auto lancia = [&] {
        posix_spawnattr_t attributi;
        posix_spawnattr_init(&attributi);
        // Group 0 puts the shell in a new group with its own pid as the number, so a single signal
        // to -pid also reaches the copy and any other command it is running at that moment.
        posix_spawnattr_setflags(&attributi, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributi, 0);
        const std::string percorso = script.string();
        char* argomenti[] = {const_cast<char*>("/bin/sh"), const_cast<char*>(percorso.c_str()),
                             nullptr};
        pid_t pid = 0;
        posix_spawn(&pid, "/bin/sh", nullptr, &attributi, argomenti, environ);
        posix_spawnattr_destroy(&attributi);
        return pid;
    };
    // How long a whole run takes here, to pick the moments inside it.
    avvia();
    const auto inizio = Orologio::now();
    const pid_t primo = lancia();
    ::waitpid(primo, nullptr, 0);
    const auto durata = Orologio::now() - inizio;
    // The measure is useful only if the run did the whole job; one that failed early would give a
    // time too short to cover the later steps.
    ASSERT_EQ(contenuto(), "nuova");

    // The fixed seed repeats the same sequence of draws, but the moments are scaled to the
    // measured time and so still vary from one machine to another.
    std::mt19937 caso(2027);
    for (int giro = 0; giro < 20; ++giro) {
        std::filesystem::remove_all(base);
        albero(prefisso, "vecchia");
        albero(lavoro / "nuova" / "velarco", "nuova");
        avvia();
        const auto dopo = std::uniform_int_distribution<long long>(
            0, std::chrono::duration_cast<std::chrono::microseconds>(durata).count())(caso);
        const pid_t pid = lancia();
        const auto quando = Orologio::now() + std::chrono::microseconds(dopo);
        int stato = 0;
        bool finito = false;
        // Polls without blocking until the chosen moment, or until the script ends by itself. In
        // that case waitpid has already reaped it, and `finito` prevents a kill on a pid that no
        // longer belongs to this test.
        while (Orologio::now() < quando && !(finito = ::waitpid(pid, &stato, WNOHANG) == pid)) {
        }
        if (!finito) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &stato, 0);
        }
        const std::string dentro = contenuto();
        // Which tree is there depends on the moment of the kill, so both are accepted; what fails
        // is "", a prefix that is missing, incomplete or mixed.
        EXPECT_TRUE(dentro == "vecchia" || dentro == "nuova")
            << "giro " << giro << " dopo " << dopo << " µs";
    }
}

}  // namespace
}  // namespace velarco
