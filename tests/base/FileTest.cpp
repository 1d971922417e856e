/*
 * Checks leggiFile and scriviAtomico on real files. A write goes to a temporary file beside the
 * target and is then renamed over it, so the tests look at the content and also at permissions,
 * links and leftover files. They also cover clearing the temporary files of dead writers, which a
 * lock tells apart from live ones. nomiTemporaneiDa replaces the source of temporary names, so a
 * test that uses it must set it back.
 */
#include "base/File.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "CartellaTemporanea.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;

// Hidden entries are counted as well, so a leftover temporary file, whose name starts with a dot,
// shows up.
std::size_t fileNellaCartella(const fs::path& cartella) {
    std::size_t quanti = 0;
    for ([[maybe_unused]] const auto& voce : fs::directory_iterator(cartella)) ++quanti;
    return quanti;
}

TEST(File, AtomicWriteCreatesFoldersReplacesWholeAndLeavesNoTemporaryFile) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "a" / "b" / "dati.bin";
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // 3 + 1 + 3 + 1 + 1 = 9.
    const std::string binario("uno\0due\n\xff", 9);

    ASSERT_TRUE(scriviAtomico(percorso, binario));
    EXPECT_EQ(leggiFile(percorso), binario);

    // Shorter than what it replaces, so a tail of the old content would be noticed.
    ASSERT_TRUE(scriviAtomico(percorso, "corto"));
    EXPECT_EQ(leggiFile(percorso), "corto");
    ASSERT_TRUE(scriviAtomico(percorso, ""));
    EXPECT_EQ(leggiFile(percorso), "");
    EXPECT_EQ(fileNellaCartella(percorso.parent_path()), 1u);
}

TEST(File, AtomicWriteKeepsThePermissionsOfTheFileReplaced) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "script.sh";
    ASSERT_TRUE(scriviAtomico(percorso, "#!/bin/sh\n"));
    fs::permissions(percorso, fs::perms::owner_all | fs::perms::group_read);
    // The rename puts a new file in place of the old one, so the mode 0740 survives only if it is
    // carried over to the new file.
    ASSERT_TRUE(scriviAtomico(percorso, "#!/bin/sh\necho\n"));
    EXPECT_EQ(fs::status(percorso).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read);
}

TEST(File, FailedAtomicWriteReportsFalseAndTouchesNothing) {
    CartellaTemporanea cartella;
    const fs::path bloccante = cartella / "file";
    ASSERT_TRUE(scriviAtomico(bloccante, "vecchio"));
    // A folder cannot be made where a file stands, nor can a folder be replaced by a file.
    EXPECT_FALSE(scriviAtomico(bloccante / "dentro.txt", "x"));
    fs::create_directory(cartella / "cartella");
    EXPECT_FALSE(scriviAtomico(cartella / "cartella", "x"));
    // Joining an empty name gives a path that ends in a slash and has no file name to write to.
    EXPECT_FALSE(scriviAtomico(cartella.percorso() / "", "x"));

    EXPECT_EQ(leggiFile(bloccante), "vecchio");
    EXPECT_TRUE(fs::is_directory(cartella / "cartella"));
    // Just "file" and "cartella": the failed writes left no temporary file.
    EXPECT_EQ(fileNellaCartella(cartella.percorso()), 2u);
}

TEST(File, ReadingWhatIsNotAReadableFileGivesNone) {
    CartellaTemporanea cartella;
    EXPECT_EQ(leggiFile(cartella / "assente"), std::nullopt);
    EXPECT_EQ(leggiFile(cartella.percorso()), std::nullopt);

    std::error_code errore;
    EXPECT_EQ(leggiFile(cartella / "assente", errore), std::nullopt);
    EXPECT_EQ(errore, std::errc::no_such_file_or_directory);
    EXPECT_EQ(leggiFile(cartella.percorso(), errore), std::nullopt);
    EXPECT_EQ(errore, std::errc::is_a_directory);
    ASSERT_TRUE(scriviAtomico(cartella / "c", "x"));
    // `errore` still holds is_a_directory from the call above, so the check after this shows that
    // success clears it.
    EXPECT_EQ(leggiFile(cartella / "c", errore), "x");
    EXPECT_FALSE(errore);
}

TEST(File, AFailedWriteSaysWhy) {
    CartellaTemporanea cartella;
    ASSERT_TRUE(scriviAtomico(cartella / "file", "vecchio"));
    fs::create_directory(cartella / "cartella");
    std::error_code errore;
    EXPECT_FALSE(scriviAtomico(cartella / "file" / "dentro.txt", "x", errore));
    // Making a folder below a plain file can be reported either way, depending on the step that
    // meets the file first.
    EXPECT_TRUE(errore == std::errc::not_a_directory || errore == std::errc::file_exists)
        << errore.message();
    EXPECT_FALSE(scriviAtomico(cartella / "cartella", "x", errore));
    EXPECT_EQ(errore, std::errc::is_a_directory);
    EXPECT_TRUE(scriviAtomico(cartella / "nuovo", "x", errore));
    EXPECT_FALSE(errore);
}

// The temporary files beside `percorso` that a write of it may leave.
std::vector<fs::path> temporaneiDi(const fs::path& percorso) {
    std::vector<fs::path> trovati;
    // For "dati.json" this is ".dati.json.tmp-", the start of the names scriviAtomico gives its
    // temporary files.
    const std::string prefisso = "." + percorso.filename().string() + ".tmp-";
    for (const auto& voce : fs::directory_iterator(percorso.parent_path())) {
        if (voce.path().filename().string().starts_with(prefisso)) trovati.push_back(voce.path());
    }
    return trovati;
}

TEST(File, AbandonedTemporaryFilesAreRemovedAndLiveOnesAndOthersKept) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "dati.json";
    // What writers killed midway leave, and a writer still at work, which holds its lock.
    const fs::path abbandonato = cartella / ".dati.json.tmp-Ab3dE6gH9jK1";
    const fs::path vivo = cartella / ".dati.json.tmp-ZZZZZZZZZZZZ";
    ASSERT_TRUE(scriviAtomico(abbandonato, "{\"a\": 1"));
    ASSERT_TRUE(scriviAtomico(vivo, "{\"a\""));
    // The lock belongs to this open descriptor, so another open of the same file conflicts with it
    // even within one process. That lets the test play the live writer itself.
    const int fdVivo = ::open(vivo.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fdVivo, 0);
    ASSERT_EQ(::flock(fdVivo, LOCK_EX), 0);
    // Files that only look alike: other names, another file's, a person's own.
    const std::vector<std::string> estranei = {
        ".dati.json.tmp-corto",       ".dati.json.tmp-Ab3dE6gH9jK1x", ".dati.json.tmp-Ab3dE6gH9-K1",
        "dati.json.tmp-Ab3dE6gH9jK1", ".altri.json.tmp-Ab3dE6gH9jK1", ".dati.json.bak"};
    // Each one misses a single part of the pattern: a dot, this file's name, ".tmp-", and twelve
    // letters or digits. "corto" has five, the next has thirteen, and the third has a hyphen among
    // its twelve.
    for (const std::string& nome : estranei) ASSERT_TRUE(scriviAtomico(cartella / nome, "mio"));

    rimuoviTemporaneiAbbandonati(percorso);

    EXPECT_FALSE(fs::exists(abbandonato));
    EXPECT_TRUE(fs::exists(vivo));
    for (const std::string& nome : estranei) EXPECT_EQ(leggiFile(cartella / nome), "mio") << nome;
    ::close(fdVivo);

    // The first write of a file in a process does the same; once the lock is gone, that
    // file is abandoned too.
    ASSERT_TRUE(scriviAtomico(percorso, "nuovo"));
    EXPECT_EQ(leggiFile(percorso), "nuovo");
    // `vivo` was spared above only for its lock, which closing the descriptor has released.
    EXPECT_FALSE(fs::exists(vivo));
    for (const std::string& nome : estranei) EXPECT_EQ(leggiFile(cartella / nome), "mio") << nome;
}

std::string sempreA() {
    return "AAAAAAAAAAAA";
}
// The first two tries meet the taken name and the third gets a free one, so one single retry would
// not be enough to pass.
std::string dueVolteAPoiB() {
    static int chiamate = 0;
    return ++chiamate <= 2 ? sempreA() : "BBBBBBBBBBBB";
}

TEST(File, ATakenTemporaryNameIsSkippedForAnother) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "dati.json";
    // This first write also spends the clean-up done once per file and process, so the leftover
    // made below is not cleared by the later writes.
    ASSERT_TRUE(scriviAtomico(percorso, "vecchio"));
    // Left by a crash after this process had already cleaned up: the very next name.
    const fs::path preso = cartella / ".dati.json.tmp-AAAAAAAAAAAA";
    ASSERT_TRUE(scriviAtomico(preso, "di un altro"));

    nomiTemporaneiDa(dueVolteAPoiB);
    std::error_code errore;
    EXPECT_TRUE(scriviAtomico(percorso, "nuovo", errore)) << errore.message();
    EXPECT_EQ(leggiFile(percorso), "nuovo");
    // The temporary file must be created exclusively: opening the existing one would have
    // overwritten this content.
    EXPECT_EQ(leggiFile(preso), "di un altro");

    // Only taken names: the write gives up and says so, the old file untouched.
    nomiTemporaneiDa(sempreA);
    EXPECT_FALSE(scriviAtomico(percorso, "altro", errore));
    EXPECT_EQ(errore, std::errc::file_exists);
    // Set back so that later tests in this process do not get the fixed name. Only EXPECTs come
    // before it, so a failure above cannot skip it.
    nomiTemporaneiDa(nullptr);
    EXPECT_EQ(leggiFile(percorso), "nuovo");
    // The one leftover is the file put there by hand; the write that gave up added none.
    EXPECT_EQ(temporaneiDi(percorso), std::vector<fs::path>{preso});
}

TEST(File, ALinkIsWrittenThroughToItsTargetAndStaysALink) {
    CartellaTemporanea cartella;
    fs::create_directories(cartella / "vero");
    fs::create_directories(cartella / "link");
    const fs::path bersaglio = cartella / "vero" / "dati.json";
    ASSERT_TRUE(scriviAtomico(bersaglio, "vecchio"));
    fs::permissions(bersaglio, fs::perms::owner_read | fs::perms::owner_write);
    // A relative link to an absolute one to the file.
    const fs::path assoluto = cartella / "vero" / "assoluto.json";
    const fs::path relativo = cartella / "link" / "dati.json";
    fs::create_symlink(bersaglio, assoluto);
    fs::create_symlink("../vero/assoluto.json", relativo);

    // `relativo` leads to `assoluto` and that to `bersaglio`, so the first pass follows two links.
    // The rename must happen on the final target, since renaming over a link would replace the
    // link.
    for (const fs::path& percorso : {relativo, assoluto}) {
        const std::string contenuto = "via " + percorso.filename().string();
        ASSERT_TRUE(scriviAtomico(percorso, contenuto)) << percorso;
        EXPECT_EQ(leggiFile(bersaglio), contenuto);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(relativo)));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(assoluto)));
        EXPECT_EQ(fs::status(bersaglio).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // No temporary file may remain beside the target, where the rename takes place, nor beside
        // the link.
        EXPECT_TRUE(temporaneiDi(bersaglio).empty());
        EXPECT_TRUE(temporaneiDi(percorso).empty());
    }

    // A link to a file not there yet makes it; a loop of links is an error.
    const fs::path pendente = cartella / "pendente.json";
    // The link's text is relative to the folder that holds the link, not to the working directory
    // of the test.
    fs::create_symlink("vero/nuovo.json", pendente);
    ASSERT_TRUE(scriviAtomico(pendente, "nuovo"));
    EXPECT_EQ(leggiFile(cartella / "vero" / "nuovo.json"), "nuovo");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(pendente)));
    fs::create_symlink("giro2", cartella / "giro1");
    fs::create_symlink("giro1", cartella / "giro2");
    std::error_code errore;
    EXPECT_FALSE(scriviAtomico(cartella / "giro1", "x", errore));
    EXPECT_EQ(errore, std::errc::too_many_symbolic_link_levels);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(cartella / "giro1")));
}

}  // namespace
}  // namespace velarco
