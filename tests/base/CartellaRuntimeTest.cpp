/*
 * Checks how CartellaRuntime::apri accepts or refuses a folder, using real folders made inside a
 * CartellaTemporanea. A missing folder must come into being with mode 0700, and opening it again
 * must work. A path with other permission bits, another owner or another file type must be refused
 * with an exact message and left as it was found. The expected messages are built with L from the
 * same path that is handed to apri.
 */
#include "base/CartellaRuntime.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "CartellaTemporanea.h"
#include "base/L.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;

// Uses lstat, so a link reports its own bits and not those of its target. The mask 07777 keeps the
// set-id and sticky bits too. A path that is not there gives 0, the same as a mode of 0000.
unsigned modo(const fs::path& percorso) {
    struct stat stato {};
    return ::lstat(percorso.c_str(), &stato) == 0 ? stato.st_mode & 07777 : 0;
}

TEST(CartellaRuntime, AMissingFolderIsMadePrivateWhateverTheUmask) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "run";
    // Under this umask a plain mkdir with 0700 would give 0700 & ~0277 = 0500, so only a mode set
    // regardless of the umask passes. The umask belongs to the whole process, so it is put back
    // before an assertion can leave the test.
    const mode_t umaskVecchia = ::umask(0277);
    std::string errore;
    const std::optional<CartellaRuntime> aperta = CartellaRuntime::apri(percorso, errore);
    ::umask(umaskVecchia);
    ASSERT_TRUE(aperta) << errore;
    EXPECT_EQ(aperta->percorso(), percorso);
    EXPECT_EQ(modo(percorso), 0700u);
    // Again, now that it is there.
    EXPECT_TRUE(CartellaRuntime::apri(percorso, errore)) << errore;
}

TEST(CartellaRuntime, AFolderOthersCouldReachOrThatIsNotAFolderIsRefusedUntouched) {
    CartellaTemporanea cartella;
    const fs::path buona = cartella / "buona";
    std::string errore;
    ASSERT_TRUE(CartellaRuntime::apri(buona, errore)) << errore;
    // The mode is set with chmod after the folder is made, because the umask cuts the mode given
    // at creation but not the one given to chmod.
    const auto conModo = [](mode_t m) {
        return [m](const fs::path& p) {
            fs::create_directory(p);
            ::chmod(p.c_str(), m);
        };
    };
    const auto permessi = [](const std::string& m) {
        return [m](const fs::path& p) {
            return L(
                "La cartella %@ ha i permessi %@ invece di 0700: per sicurezza Velarco non "
                "la usa",
                p.string(), m);
        };
    };
    const auto nonCartella = [](const fs::path& p) {
        return L("%@ non è una cartella (o è un collegamento): per sicurezza Velarco non la usa",
                 p.string());
    };
    // One thing to refuse: `prepara` puts it at the path, `messaggio` gives the error expected for
    // that path.
    struct Caso {
        std::string nome;
        std::function<void(const fs::path&)> prepara;
        std::function<std::string(const fs::path&)> messaggio;
    };
    const std::vector<Caso> casi = {
        {"aperta", conModo(0755), permessi("0755")},
        {"gruppo", conModo(0770), permessi("0770")},
        {"sola-lettura", conModo(0500), permessi("0500")},
        {"collegamento", [&](const fs::path& p) { fs::create_directory_symlink(buona, p); },
         nonCartella},
        {"file", [](const fs::path& p) { std::fclose(std::fopen(p.c_str(), "w")); }, nonCartella},
        {"manca/run", [](const fs::path&) {},
         [](const fs::path& p) {
             // The parent "manca" is never made, so apri must fail with ENOENT: it makes the last
             // folder of a path, not the chain above it.
             return L("La cartella %@ non è utilizzabile: %@", p.string(),
                      std::make_error_code(std::errc::no_such_file_or_directory).message());
         }},
    };
    for (const Caso& caso : casi) {
        const fs::path percorso = cartella / caso.nome;
        caso.prepara(percorso);
        // Taken after `prepara` and compared after the refusal, so a chmod done by apri would
        // show. For "manca/run" both values are 0.
        const unsigned prima = modo(percorso);
        EXPECT_FALSE(CartellaRuntime::apri(percorso, errore)) << caso.nome;
        EXPECT_EQ(errore, caso.messaggio(percorso));
        EXPECT_EQ(modo(percorso), prima) << caso.nome;
        // symlink_status does not follow links, so the link to `buona` is not looked into here;
        // the check after the loop covers its target.
        if (fs::is_directory(fs::symlink_status(percorso))) {
            EXPECT_TRUE(fs::is_empty(percorso)) << caso.nome;
        }
    }
    EXPECT_TRUE(fs::is_empty(buona));
}

TEST(CartellaRuntime, AFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    CartellaTemporanea cartella;
    // Made with the right mode, 0700, so that the owner is the one thing left to refuse.
    const fs::path altrui = cartella / "altrui";
    fs::create_directory(altrui);
    ::chmod(altrui.c_str(), 0700);
    ASSERT_EQ(::chown(altrui.c_str(), 65534, 65534), 0);
    std::string errore;
    EXPECT_FALSE(CartellaRuntime::apri(altrui, errore));
    EXPECT_EQ(errore, L("La cartella %@ appartiene a un altro utente: per sicurezza Velarco non la "
                        "usa",
                        altrui.string()));
}

}  // namespace
}  // namespace velarco
