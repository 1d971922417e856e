#include "base/File.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <map>
#include <string>

#include "CartellaTemporanea.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;

std::size_t fileNellaCartella(const fs::path& cartella) {
    std::size_t quanti = 0;
    for ([[maybe_unused]] const auto& voce : fs::directory_iterator(cartella)) ++quanti;
    return quanti;
}

TEST(File, AtomicWriteCreatesFoldersReplacesWholeAndLeavesNoTemporaryFile) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "a" / "b" / "dati.bin";
    const std::string binario("uno\0due\n\xff", 9);

    ASSERT_TRUE(scriviAtomico(percorso, binario));
    EXPECT_EQ(leggiFile(percorso), binario);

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
    EXPECT_FALSE(scriviAtomico(cartella.percorso() / "", "x"));

    EXPECT_EQ(leggiFile(bloccante), "vecchio");
    EXPECT_TRUE(fs::is_directory(cartella / "cartella"));
    EXPECT_EQ(fileNellaCartella(cartella.percorso()), 2u);
}

TEST(File, ReadingWhatIsNotAReadableFileGivesNone) {
    CartellaTemporanea cartella;
    EXPECT_EQ(leggiFile(cartella / "assente"), std::nullopt);
    EXPECT_EQ(leggiFile(cartella.percorso()), std::nullopt);
}

Ambiente ambienteDi(std::map<std::string, std::string> variabili) {
    return [variabili = std::move(variabili)](std::string_view nome) -> std::optional<std::string> {
        const auto trovata = variabili.find(std::string(nome));
        if (trovata == variabili.end()) return std::nullopt;
        return trovata->second;
    };
}

TEST(File, HomeAndConfigurationFoldersFollowTheEnvironment) {
    EXPECT_EQ(cartellaHome(ambienteDi({{"HOME", "/casa/anna"}})), "/casa/anna");
    EXPECT_EQ(cartellaConfigurazione(ambienteDi({{"HOME", "/casa/anna"}})), "/casa/anna/.config");
    EXPECT_EQ(
        cartellaConfigurazione(ambienteDi({{"HOME", "/casa/anna"}, {"XDG_CONFIG_HOME", "/cfg"}})),
        "/cfg");
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    EXPECT_EQ(
        cartellaConfigurazione(ambienteDi({{"HOME", "/casa/anna"}, {"XDG_CONFIG_HOME", "cfg"}})),
        "/casa/anna/.config");

    // Without HOME (or with it empty), the password database answers.
    const passwd* voce = ::getpwuid(::getuid());
    ASSERT_NE(voce, nullptr);
    EXPECT_EQ(cartellaHome(ambienteDi({})), voce->pw_dir);
    EXPECT_EQ(cartellaHome(ambienteDi({{"HOME", ""}})), voce->pw_dir);
}

}  // namespace
}  // namespace velarco
