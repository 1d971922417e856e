/*
 * Checks a settings store kept in one JSON file, where each key holds an object with a type name
 * and a value. The tests write through one store and read through another or from the raw file, so
 * they check what is on disk. A file that cannot be read must be left alone, one that is not a
 * store is moved aside, and one with some bad entries is copied while the rest loads. Owners learn
 * of these cases through notices, which StoreOsservato collects. The last test kills real writer
 * processes and checks what they leave.
 */
#include "base/ImpostazioniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include "CartellaTemporanea.h"
#include "ScrittoreUcciso.h"
#include "base/File.h"
#include "base/ImpostazioniMemoria.h"
#include "base/Lingua.h"
#include "base/OrologioVirtuale.h"
#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The files beside the store whose name starts with `prefisso`.
std::vector<fs::path> fileCheIniziano(const fs::path& cartella, const std::string& prefisso) {
    // The order of a directory listing is not defined, so callers use the count, or the element
    // when there is exactly one.
    std::vector<fs::path> trovati;
    for (const auto& voce : fs::directory_iterator(cartella)) {
        if (voce.path().filename().string().starts_with(prefisso)) trovati.push_back(voce.path());
    }
    return trovati;
}

// A store and every notice it gave its owner.
struct StoreOsservato {
    // Notices raised while the file loads come before osserva is called and are handed over by it,
    // so `avvisi` has them once construction ends. The callback keeps `this`, so the object must
    // stay where it was built.
    explicit StoreOsservato(const fs::path& percorso, ImpostazioniFile::Lettore lettore = leggiFile)
        : impostazioni(percorso, lettore) {
        impostazioni.osserva([this](const ImpostazioniFile::Avviso& a) { avvisi.push_back(a); });
    }
    ImpostazioniFile impostazioni;
    std::vector<ImpostazioniFile::Avviso> avvisi;
};

TEST(ImpostazioniFile, DefaultPathIsInTheConfigurationFolder) {
    EXPECT_EQ(ImpostazioniFile::percorsoPredefinito("/casa/anna/.config"),
              "/casa/anna/.config/velarco/preferenze.json");
}

TEST(ImpostazioniFile, EveryTypeSurvivesAReload) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "velarco" / "preferenze.json";
    // Picked at the edges of each type. The largest int64 would be rounded if it passed through a
    // double, minus infinity has no JSON number, and the empty lists show that the type is kept
    // without any content.
    const std::map<std::string, Valore> valori = {
        {"b", true},
        {"i", std::int64_t{-9'000'000'000'000'000'000}},
        {"massimo", std::numeric_limits<std::int64_t>::max()},
        {"minimo", std::numeric_limits<std::int64_t>::min()},
        {"d", 0.1},
        {"grande", 1e300},
        {"t", std::string("Monitor principale: \"ASUS\" \u00e8 ok\n")},
        {"y", Bytes{0, 0xFF, 0x10, 0x80}},
        {"vuoti", Bytes{}},
        {"a", Istante{sys_days{year{2025} / 1 / 31} + 8h + 5min + 9s + 250ms}},
        {"n", std::vector<std::int64_t>{1, -2, 3, std::numeric_limits<std::int64_t>::max()}},
        {"nessuno", std::vector<std::int64_t>{}},
        {"infinito", -HUGE_VAL},
    };
    {
        // The inner scope ends this store before the next one opens the file.
        ImpostazioniFile impostazioni(percorso);
        for (const auto& [chiave, valore] : valori) impostazioni.imposta(chiave, valore);
        // NaN is not equal to itself and would make the comparison of the maps fail, so it is
        // stored apart, checked with isnan and erased before the rest is compared.
        impostazioni.imposta("nan", std::nan(""));
    }
    ImpostazioniFile ricaricate(percorso);
    auto letti = ricaricate.tutte();
    ASSERT_TRUE(letti.contains("nan"));
    EXPECT_TRUE(std::isnan(std::get<double>(letti["nan"])));
    letti.erase("nan");
    EXPECT_EQ(letti, valori);
    // A file set aside would mean that the store could not read back something it had written
    // itself.
    EXPECT_TRUE(fileCheIniziano(cartella / "velarco", "preferenze.json.corrotto").empty());
}

TEST(ImpostazioniFile, FileIsReadableWithStableTypeNames) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "preferenze.json";
    {
        ImpostazioniFile impostazioni(percorso);
        impostazioni.imposta("enabled", true);
        impostazioni.imposta("interval", 0.25);
        impostazioni.imposta("aggiornato", Istante{sys_days{year{2025} / 1 / 1}});
        impostazioni.imposta("chiave", Bytes{'h', 'i'});
    }
    const auto documento = nlohmann::json::parse(*leggiFile(percorso));
    // These type names are the format on disk. Renaming one would make the entries of existing
    // files unusable, since an unknown type is skipped. "aGk=" is the base64 form of the two bytes
    // "hi".
    EXPECT_EQ(documento, nlohmann::json::parse(R"({
        "aggiornato": {"tipo": "data", "valore": "2025-01-01T00:00:00.000Z"},
        "chiave": {"tipo": "byte", "valore": "aGk="},
        "enabled": {"tipo": "bool", "valore": true},
        "interval": {"tipo": "decimale", "valore": 0.25}
    })"));
}

TEST(ImpostazioniFile, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The array and the string are valid JSON, yet count as corrupt because a store must be an
    // object. So does the empty file.
    for (const std::string cattivo : {"non è JSON {", "[1, 2, 3]", "\"testo\"", "", "{\"a\": "}) {
        CartellaTemporanea cartella;
        const fs::path percorso = cartella / "preferenze.json";
        ASSERT_TRUE(scriviAtomico(percorso, cattivo));

        ImpostazioniFile impostazioni(percorso);

        EXPECT_TRUE(impostazioni.tutte().empty()) << cattivo;
        // Moved, not copied: nothing stands at the path until the next change writes a new file.
        EXPECT_FALSE(fs::exists(percorso)) << cattivo;
        const auto daParte = fileCheIniziano(cartella.percorso(), "preferenze.json.corrotto-");
        ASSERT_EQ(daParte.size(), 1u) << cattivo;
        EXPECT_EQ(leggiFile(daParte[0]), cattivo);

        impostazioni.imposta("enabled", true);
        // Read by a second store while the first is still open, so the change must be on disk when
        // imposta returns.
        EXPECT_EQ(ImpostazioniFile(percorso).booleano("enabled"), true);
    }
}

// Another process reads the app's file and leaves the folder exactly as it was, whatever the
// file holds.
TEST(ImpostazioniFile, ReadingOnlyTouchesNothing) {
    // The bare 5 under "x" is skipped without a copy being made, and the broken texts give an
    // empty map without being moved.
    const std::vector<std::pair<std::string, std::map<std::string, Valore>>> casi{
        {R"({"monitorScelto": {"tipo": "interi", "valore": [1715, 10145, 2]}, "x": 5})",
         {{"monitorScelto", std::vector<std::int64_t>{1715, 10145, 2}}}},
        {"non è JSON {", {}},
        {"", {}},
    };
    for (const auto& [testo, attesi] : casi) {
        CartellaTemporanea cartella;
        const fs::path percorso = cartella / "preferenze.json";
        ASSERT_TRUE(scriviAtomico(percorso, testo));
        EXPECT_EQ(ImpostazioniFile::leggiSoltanto(percorso), attesi) << testo;
        EXPECT_EQ(leggiFile(percorso), testo);
        // The file itself is the one entry: no copy, no temporary file, no file set aside.
        EXPECT_EQ(std::distance(fs::directory_iterator(cartella.percorso()), fs::directory_iterator{}), 1)
            << testo;
    }
    CartellaTemporanea vuota;
    EXPECT_TRUE(ImpostazioniFile::leggiSoltanto(vuota / "preferenze.json").empty());
}

TEST(ImpostazioniFile, UnusableEntriesAreSkippedAndTheRestLoads) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "preferenze.json";
    // Two entries are usable. "decimaleIntero" holds a whole number where a decimal is expected
    // and loads as 3.0, while "troppo" is 2^64 - 1 and does not fit in an int64.
    const std::string originale = R"({
        "buono": {"tipo": "intero", "valore": 4},
        "futuro": {"tipo": "colore", "valore": "#fff"},
        "nudo": 5,
        "sbagliato": {"tipo": "intero", "valore": "quattro"},
        "troppo": {"tipo": "intero", "valore": 18446744073709551615},
        "dataRotta": {"tipo": "data", "valore": "ieri"},
        "base64Rotto": {"tipo": "byte", "valore": "***"},
        "misti": {"tipo": "interi", "valore": [1, "due"]},
        "senzaValore": {"tipo": "bool"},
        "decimaleIntero": {"tipo": "decimale", "valore": 3}
    })";
    ASSERT_TRUE(scriviAtomico(percorso, originale));

    ImpostazioniFile impostazioni(percorso);

    EXPECT_EQ(impostazioni.tutte(),
              (std::map<std::string, Valore>{{"buono", std::int64_t{4}}, {"decimaleIntero", 3.0}}));
    // The file stays until the next change; a copy with everything in it is kept aside.
    EXPECT_EQ(leggiFile(percorso), originale);
    // Part of the file was usable, so it is copied and not moved. The copy matters because the
    // next change writes only the entries that loaded.
    const auto daParte = fileCheIniziano(cartella.percorso(), "preferenze.json.corrotto-");
    ASSERT_EQ(daParte.size(), 1u);
    EXPECT_EQ(leggiFile(daParte[0]), originale);

    // Opened again as it is, the file is told about with the copy already kept; another bad
    // content gets a copy of its own.
    for (int volta = 0; volta < 2; ++volta) {
        // Each opening gives a notice again, but names the copy from the first time, so reopening
        // does not pile up files.
        StoreOsservato riaperto(percorso);
        ASSERT_EQ(riaperto.avvisi.size(), 1u);
        EXPECT_EQ(riaperto.avvisi[0].copia, daParte[0]);
    }
    const std::string altro = R"({"nudo": 6})";
    ASSERT_TRUE(scriviAtomico(percorso, altro));
    StoreOsservato cambiato(percorso);
    ASSERT_EQ(cambiato.avvisi.size(), 1u);
    // Reusing the first copy's name would overwrite the only record of the earlier content.
    EXPECT_NE(cambiato.avvisi[0].copia, daParte[0]);
    EXPECT_EQ(leggiFile(cambiato.avvisi[0].copia), altro);
    EXPECT_EQ(leggiFile(daParte[0]), originale);
}

TEST(ImpostazioniFile, AWriteInterruptedBeforeTheRenameLosesNothing) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "preferenze.json";
    {
        ImpostazioniFile impostazioni(percorso);
        impostazioni.imposta("interval", 0.5);
    }
    // What a crash between writing the temporary file and renaming it leaves behind.
    ASSERT_TRUE(
        scriviAtomico(cartella / ".preferenze.json.tmp-x9Q2pLm4Zr7B", "{\"interval\": {\"ti"));

    // The leftover has twelve letters and digits after ".tmp-" and no writer holds its lock, so it
    // counts as abandoned.
    ImpostazioniFile impostazioni(percorso);

    EXPECT_EQ(impostazioni.decimale("interval"), 0.5);
    EXPECT_TRUE(fileCheIniziano(cartella.percorso(), "preferenze.json.corrotto").empty());
    // Removed when the store opens.
    EXPECT_TRUE(fileCheIniziano(cartella.percorso(), ".preferenze.json.tmp-").empty());
}

TEST(ImpostazioniFile, SeveralThreadsWritingAtOnceLeaveEveryLastValue) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "preferenze.json";
    constexpr int fili = 4;
    constexpr std::int64_t giri = 25;
    {
        ImpostazioniFile impostazioni(percorso);
        std::vector<std::thread> lavoratori;
        // Each thread writes its own key 25 times, so 100 changes race for one file. If an older
        // state were saved after a newer one, some key would come back with less than 25.
        for (int f = 0; f < fili; ++f) {
            lavoratori.emplace_back([&, f] {
                for (std::int64_t i = 1; i <= giri; ++i) {
                    impostazioni.imposta("filo" + std::to_string(f), i);
                }
            });
        }
        for (auto& filo : lavoratori) filo.join();
    }
    ImpostazioniFile ricaricate(percorso);
    for (int f = 0; f < fili; ++f) EXPECT_EQ(ricaricate.intero("filo" + std::to_string(f)), giri);
    // Only the store itself: no temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(cartella.percorso()), fs::directory_iterator()),
              1);
}

TEST(ImpostazioniFile, InvalidUtf8TextIsStoredWithoutFailing) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "preferenze.json";
    {
        ImpostazioniFile impostazioni(percorso);
        impostazioni.imposta("buono", true);
        // 0xFF cannot occur in UTF-8, so it is stored as the replacement character U+FFFD, the
        // bytes EF BF BD. The literal is split because "b" would otherwise be read as part of the
        // hex escape.
        impostazioni.imposta("rotto", std::string("a\xff"
                                                  "b"));
    }
    ImpostazioniFile ricaricate(percorso);
    EXPECT_EQ(ricaricate.booleano("buono"), true);
    EXPECT_EQ(ricaricate.testo("rotto"),
              "a\xEF\xBF\xBD"
              "b");
}

// "enabled" is false here, while the read-error test registers true as its default, so the value
// obtained tells which of the two was used.
const std::string testoConChiavi = R"({
    "enabled": {"tipo": "bool", "valore": false},
    "interval": {"tipo": "decimale", "valore": 0.25}
})";

// A file that is there but cannot be read is never replaced by a store that did not read it.
void controllaIntatto(const fs::path& percorso, const fs::path& cartella,
                      const std::vector<ImpostazioniFile::Avviso>& avvisi,
                      const std::string& motivo) {
    // A fatal failure leaves only this helper, not the test that called it, but it does prevent
    // the use of avvisi[0] below.
    ASSERT_EQ(avvisi.size(), 1u) << motivo;
    EXPECT_EQ(avvisi[0].tipo, ImpostazioniFile::Avviso::Tipo::nonLetto);
    EXPECT_EQ(avvisi[0].percorso, percorso);
    EXPECT_EQ(avvisi[0].motivo, motivo);
    // The final dot in the prefix excludes the store itself and matches whatever was set aside or
    // copied beside it.
    EXPECT_TRUE(fileCheIniziano(cartella, "preferenze.json.").empty()) << motivo;
}

// The returned lambda captures nothing and reads the code from a static variable, so a later call
// changes the code for the readers already handed out.
ImpostazioniFile::Lettore lettoreCheFallisce(int codice) {
    static int errno_;
    errno_ = codice;
    return [](const fs::path&, std::error_code& errore) -> std::optional<std::string> {
        errore.assign(errno_, std::generic_category());
        return std::nullopt;
    };
}

TEST(ImpostazioniFile, AReadErrorLeavesTheFileAloneAndRunsOnDefaults) {
    // None of these errors says that the content is bad, so the file must be neither moved nor
    // replaced.
    for (const int codice : {EACCES, EIO, EMFILE, ENFILE, ENOMEM}) {
        CartellaTemporanea cartella;
        const fs::path percorso = cartella / "preferenze.json";
        ASSERT_TRUE(scriviAtomico(percorso, testoConChiavi));
        StoreOsservato store(percorso, lettoreCheFallisce(codice));
        store.impostazioni.registraPredefiniti({{"enabled", true}});

        EXPECT_TRUE(store.impostazioni.tutte().empty());
        // The file says false, but it was not read, so the registered default applies.
        EXPECT_EQ(store.impostazioni.booleano("enabled"), true);
        store.impostazioni.imposta("interval", 2.0);
        store.impostazioni.imposta("nuovo", std::int64_t{1});
        // Changes still hold in memory for this run, although they are not saved.
        EXPECT_EQ(store.impostazioni.decimale("interval"), 2.0);

        // Two changes were made since the failed read. Writing them would have replaced the unread
        // settings with just those two keys.
        EXPECT_EQ(leggiFile(percorso), testoConChiavi);
        controllaIntatto(percorso, cartella.percorso(), store.avvisi,
                         std::error_code(codice, std::generic_category()).message());
    }
}

TEST(ImpostazioniFile, WhatIsNoFileToReadIsLeftAlone) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "preferenze.json";
    // Links in a loop, a pipe (reading it would wait forever), a folder.
    fs::create_symlink("giro.json", percorso);
    // The second half of the loop: preferenze.json points to giro.json, which points back to it.
    fs::create_symlink("preferenze.json", cartella / "giro.json");
    {
        StoreOsservato store(percorso);
        store.impostazioni.imposta("a", true);
        controllaIntatto(percorso, cartella.percorso(), store.avvisi,
                         std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(percorso)));
    }
    fs::remove(percorso);
    ASSERT_EQ(::mkfifo(percorso.c_str(), 0600), 0);
    {
        StoreOsservato store(percorso);
        store.impostazioni.imposta("a", true);
        // There is no system error for a pipe or a folder here, so the reason is a fixed text.
        controllaIntatto(percorso, cartella.percorso(), store.avvisi, "not a regular file");
        EXPECT_EQ(fs::status(percorso).type(), fs::file_type::fifo);
    }
    fs::remove(percorso);
    fs::create_directory(percorso);
    StoreOsservato store(percorso);
    controllaIntatto(percorso, cartella.percorso(), store.avvisi, "not a regular file");
}

TEST(ImpostazioniFile, AFileWithoutReadPermissionIsLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root from reading";
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "preferenze.json";
    ASSERT_TRUE(scriviAtomico(percorso, testoConChiavi));
    // The file can still be replaced by a rename, which needs rights on the folder only, so the
    // store itself must refrain from writing.
    fs::permissions(percorso, fs::perms::none);
    {
        StoreOsservato store(percorso);
        store.impostazioni.imposta("interval", 2.0);
        controllaIntatto(percorso, cartella.percorso(), store.avvisi,
                         std::make_error_code(std::errc::permission_denied).message());
    }
    fs::permissions(percorso, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(leggiFile(percorso), testoConChiavi);
}

TEST(ImpostazioniFile, AFailedWriteIsToldOnceAndTriedAgainAtTheNextChange) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "velarco" / "preferenze.json";
    // Opened while the folder is missing, which is no error: a first run starts empty and gives no
    // notice.
    StoreOsservato store(percorso);
    // A file where the folder should be: no write can succeed.
    ASSERT_TRUE(scriviAtomico(cartella / "velarco", "blocca"));

    store.impostazioni.imposta("a", std::int64_t{1});
    store.impostazioni.imposta("b", std::int64_t{2});
    // Two failed writes, one notice: repeated failures stay silent until a write has succeeded.
    ASSERT_EQ(store.avvisi.size(), 1u);
    EXPECT_EQ(store.avvisi[0].tipo, ImpostazioniFile::Avviso::Tipo::nonScritto);
    EXPECT_EQ(store.avvisi[0].percorso, percorso);
    EXPECT_FALSE(store.avvisi[0].motivo.empty());
    EXPECT_EQ(store.impostazioni.intero("a"), 1);

    fs::remove(cartella / "velarco");
    store.impostazioni.imposta("c", std::int64_t{3});
    // Each write saves the whole store, so "a" and "b", which failed earlier, reach the disk
    // together with "c".
    EXPECT_EQ(ImpostazioniFile(percorso).tutte(),
              (std::map<std::string, Valore>{
                  {"a", std::int64_t{1}}, {"b", std::int64_t{2}}, {"c", std::int64_t{3}}}));
    EXPECT_EQ(store.avvisi.size(), 1u);

    // Failing again after a success is told again: a folder where the file should be.
    fs::remove(percorso);
    // A folder cannot be replaced by renaming a file over it, so the write fails again after the
    // one that succeeded.
    fs::create_directory(percorso);
    store.impostazioni.imposta("d", std::int64_t{4});
    ASSERT_EQ(store.avvisi.size(), 2u);
    EXPECT_EQ(store.avvisi[1].tipo, ImpostazioniFile::Avviso::Tipo::nonScritto);
    EXPECT_EQ(store.avvisi[1].motivo, std::make_error_code(std::errc::is_a_directory).message());
}

TEST(ImpostazioniFile, AReadOnlyFolderKeepsTheFileAsItWas) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root from writing";
    CartellaTemporanea cartella;
    const fs::path cfg = cartella / "cfg";
    const fs::path percorso = cfg / "preferenze.json";
    ASSERT_TRUE(scriviAtomico(percorso, testoConChiavi));
    // Without write permission on the folder no temporary file can be created in it, while the
    // file inside stays readable.
    fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_exec);
    {
        StoreOsservato store(percorso);
        store.impostazioni.imposta("interval", 2.0);
        // The value from the file, which shows that loading worked and only saving failed.
        EXPECT_EQ(store.impostazioni.booleano("enabled"), false);
        ASSERT_EQ(store.avvisi.size(), 1u);
        EXPECT_EQ(store.avvisi[0].tipo, ImpostazioniFile::Avviso::Tipo::nonScritto);
        EXPECT_EQ(store.avvisi[0].motivo,
                  std::make_error_code(std::errc::permission_denied).message());
    }
    // A file that is no store, and cannot be moved aside here, is kept too.
    fs::permissions(cfg, fs::perms::owner_all);
    // Needs the folder writable for a moment, as this write makes a temporary file there too.
    ASSERT_TRUE(scriviAtomico(percorso, "rotto {"));
    fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_exec);
    {
        StoreOsservato store(percorso);
        store.impostazioni.imposta("interval", 2.0);
        // The broken file could not be moved, so it is treated like one that was not read. The
        // change above is then not written, and a failed write would have added a second notice.
        ASSERT_EQ(store.avvisi.size(), 1u);
        EXPECT_EQ(store.avvisi[0].tipo, ImpostazioniFile::Avviso::Tipo::nonLetto);
    }
    // Write permission is also needed for CartellaTemporanea to delete the folder at the end.
    fs::permissions(cfg, fs::perms::owner_all);
    EXPECT_EQ(leggiFile(percorso), "rotto {");
}

TEST(ImpostazioniFile, NoticesBeforeAnyoneListensAreHandedOverLater) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "preferenze.json";
    ASSERT_TRUE(scriviAtomico(percorso, "non è JSON"));
    // The broken file is moved aside during construction, when no callback can be registered yet,
    // so the notice has to be kept for later.
    ImpostazioniFile impostazioni(percorso);
    const auto daParte = fileCheIniziano(cartella.percorso(), "preferenze.json.corrotto-");
    ASSERT_EQ(daParte.size(), 1u);

    std::vector<ImpostazioniFile::Avviso> avvisi;
    impostazioni.osserva([&](const ImpostazioniFile::Avviso& a) { avvisi.push_back(a); });
    // Whole notices are compared, so `motivo` must be at its default: a file set aside comes with
    // a copy, not with a reason.
    EXPECT_EQ(
        avvisi,
        (std::vector<ImpostazioniFile::Avviso>{{.tipo = ImpostazioniFile::Avviso::Tipo::spostato,
                                                .percorso = percorso,
                                                .copia = daParte[0]}}));
    // Handed over once.
    impostazioni.osserva([&](const ImpostazioniFile::Avviso& a) { avvisi.push_back(a); });
    EXPECT_EQ(avvisi.size(), 1u);
}

TEST(ImpostazioniFile, ALinkedFileIsReadAndWrittenThroughAndStaysALink) {
    CartellaTemporanea cartella;
    const fs::path vero = cartella / "dotfiles" / "velarco.json";
    const fs::path percorso = cartella / "cfg" / "preferenze.json";
    ASSERT_TRUE(scriviAtomico(vero, testoConChiavi));
    fs::create_directories(percorso.parent_path());
    fs::create_symlink("../dotfiles/velarco.json", percorso);
    {
        StoreOsservato store(percorso);
        EXPECT_EQ(store.impostazioni.decimale("interval"), 0.25);
        store.impostazioni.imposta("enabled", true);
        EXPECT_TRUE(store.avvisi.empty());
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(percorso)));
    EXPECT_EQ(ImpostazioniFile(vero).tutte(),
              (std::map<std::string, Valore>{{"enabled", true}, {"interval", 0.25}}));
    // The temporary file takes the name of the link's target, because the rename happens there.
    EXPECT_TRUE(fileCheIniziano(vero.parent_path(), ".velarco.json.tmp-").empty());

    // Not a store: moved aside beside the real file, the link kept for the next write.
    ASSERT_TRUE(scriviAtomico(vero, "rotto {"));
    {
        StoreOsservato store(percorso);
        ASSERT_EQ(store.avvisi.size(), 1u);
        EXPECT_EQ(store.avvisi[0].tipo, ImpostazioniFile::Avviso::Tipo::spostato);
        // Compared with the canonical folder because the store resolves the link, and the
        // temporary folder may itself be reached through links.
        EXPECT_EQ(store.avvisi[0].copia.parent_path(), fs::canonical(vero.parent_path()));
        EXPECT_EQ(leggiFile(store.avvisi[0].copia), "rotto {");
        // The target was moved away, so the link now points to nothing, and this write must create
        // the target anew through it.
        store.impostazioni.imposta("enabled", false);
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(percorso)));
    EXPECT_EQ(ImpostazioniFile(vero).booleano("enabled"), false);
}

TEST(ImpostazioniFile, ANumberBeyondADoubleOrATextNotUtf8LosesOnlyItsOwnEntry) {
    // `voce` and `chiave` are pasted into the file as raw text, so they can hold what a JSON
    // library would refuse to write.
    struct Caso {
        std::string voce;              // the entry "x", beside "enabled" and "interval"
        std::optional<Valore> atteso;  // what "x" reads as; none: left out
        std::string chiave = "x";      // the entry's name in the file
    };
    // 1e400 is beyond the largest double, about 1.8e308, and costs the whole entry, even inside a
    // list or an extra member such as "nota". 1e-400 is merely too small and reads as 0. Inside a
    // quoted text the same characters are no number and must stay as they are.
    const std::vector<Caso> casi = {
        {R"({"tipo": "decimale", "valore": 1e400})", std::nullopt},
        {R"({"tipo": "decimale", "valore": -1.5E+400})", std::nullopt},
        {R"({"tipo": "decimale", "valore": )" + std::string(400, '9') + "}", std::nullopt},
        {R"({"tipo": "interi", "valore": [1, 1e400, 3]})", std::nullopt},
        {R"({"tipo": "intero", "valore": 1e400, "nota": [1e999, {"y": -1e999}]})", std::nullopt},
        // Within range, or not a number at all: kept.
        {R"({"tipo": "decimale", "valore": 1e-400})", Valore{0.0}},
        {R"({"tipo": "decimale", "valore": 1.7976931348623157e308})",
         Valore{1.7976931348623157e308}},
        {R"({"tipo": "testo", "valore": "1e400 \"1e400\" \\"})",
         Valore{std::string("1e400 \"1e400\" \\")}},
        // A text that is not UTF-8 (a stray byte, an overlong form, a surrogate, cut short),
        // as a value or as a key, is like such a number.
        {"{\"tipo\": \"testo\", \"valore\": \"a\xff b\"}", std::nullopt},
        {"{\"tipo\": \"testo\", \"valore\": \"\xc0\xaf\"}", std::nullopt},
        {"{\"tipo\": \"testo\", \"valore\": \"\xed\xa0\x80\"}", std::nullopt},
        {"{\"tipo\": \"testo\", \"valore\": \"\xe2\x82\"}", std::nullopt},
        {"{\"tip\xf8\": \"testo\", \"valore\": \"x\"}", std::nullopt},
        {"{\"tipo\": \"testo\", \"valore\": \"x\"}", std::nullopt, "x\xff"},
        {"{\"tipo\": \"testo\", \"valore\": \"citt\xc3\xa0 \xf0\x9f\x96\xa5\"}",
         Valore{std::string("citt\xc3\xa0 \xf0\x9f\x96\xa5")}},
    };
    for (const Caso& caso : casi) {
        CartellaTemporanea cartella;
        const fs::path percorso = cartella / "preferenze.json";
        // The entry stands between two good ones, so loading must also go on after it, not just
        // keep what came before.
        const std::string originale = R"({"enabled": {"tipo": "bool", "valore": true}, ")" +
                                      caso.chiave + R"(": )" + caso.voce +
                                      R"(, "interval": {"tipo": "decimale", "valore": 0.25}})";
        ASSERT_TRUE(scriviAtomico(percorso, originale));

        StoreOsservato store(percorso);

        std::map<std::string, Valore> attesi{{"enabled", true}, {"interval", 0.25}};
        if (caso.atteso) attesi.emplace("x", *caso.atteso);
        EXPECT_EQ(store.impostazioni.tutte(), attesi) << caso.voce;
        if (caso.atteso) {
            EXPECT_TRUE(store.avvisi.empty()) << caso.voce;
            continue;
        }
        ASSERT_EQ(store.avvisi.size(), 1u) << caso.voce;
        EXPECT_EQ(store.avvisi[0].tipo, ImpostazioniFile::Avviso::Tipo::copiato);
        // The copy must match the original bytes, including the number or the stray bytes that the
        // store could not represent.
        EXPECT_EQ(leggiFile(store.avvisi[0].copia), originale);
        store.impostazioni.imposta("enabled", false);
        // The next change writes only what loaded, "enabled" and "interval", so from then on "x"
        // exists in the copy alone.
        EXPECT_EQ(ImpostazioniFile(percorso).tutte().size(), 2u) << caso.voce;
    }
}

TEST(ImpostazioniFile, ANumberBeyondADoubleOrATextNotUtf8MakesNoBrokenFileReadable) {
    // Tolerating a number out of range or a bad byte must not repair other faults. Here the number
    // stands as a key, a closing brace or quote is missing, the number is malformed, as in 01e400
    // or 1.e400, or the whole document is not an object.
    for (const std::string testo :
         {R"({1e400: {"tipo": "bool", "valore": true}})", "{\"x\xff\"}", "[\"\xff\"]",
          "{\"x\": \"\xff}", "{\"x\": {\"tipo\": \"testo\", \"valore\": \"\xff\"}",
          R"({"x": {"tipo": "decimale", "valore": 1.e400}})",
          R"({"x": {"tipo": "decimale", "valore": 01e400}})",
          R"({"x": {"tipo": "decimale", "valore": 1e400e1}})", "1e400"}) {
        CartellaTemporanea cartella;
        const fs::path percorso = cartella / "preferenze.json";
        ASSERT_TRUE(scriviAtomico(percorso, testo));
        StoreOsservato store(percorso);
        EXPECT_TRUE(store.impostazioni.tutte().empty()) << testo;
        ASSERT_EQ(store.avvisi.size(), 1u) << testo;
        // Moved aside and not copied, because no entry was loaded from it.
        EXPECT_EQ(store.avvisi[0].tipo, ImpostazioniFile::Avviso::Tipo::spostato) << testo;
    }
}

TEST(ImpostazioniFile, EveryNoticeNamesTheFileInTheInterfaceLanguage) {
    using Tipo = ImpostazioniFile::Avviso::Tipo;
    const fs::path percorso = "/casa/anna/.config/velarco/preferenze.json";
    const fs::path copia = "/casa/anna/.config/velarco/preferenze.json.corrotto-1";
    Mondo mondo(nullptr, std::make_unique<OrologioVirtuale>(), nullptr,
                std::make_unique<ImpostazioniMemoria>());
    Mondo::installa(&mondo);
    Lingua::impostaScelta(Lingua::english);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ((ImpostazioniFile::Avviso{Tipo::nonScritto, percorso, {}, "Disk full"}.testo()),
              "Cannot save the settings to " + percorso.string() +
                  " (Disk full): changes last until you quit, and Velarco tries again at the "
                  "next one.");
    Lingua::impostaScelta(Lingua::italiano);
    EXPECT_EQ((ImpostazioniFile::Avviso{Tipo::nonLetto, percorso, {}, "Permission denied"}.testo()),
              "Impossibile leggere le impostazioni da " + percorso.string() +
                  " (Permission denied): Velarco usa i valori predefiniti e lascia il file com'è.");
    // For these two kinds only the paths are checked: the text must say both where the file was
    // and where its copy went.
    for (const Tipo tipo : {Tipo::spostato, Tipo::copiato}) {
        const std::string testo = ImpostazioniFile::Avviso{tipo, percorso, copia, ""}.testo();
        EXPECT_NE(testo.find(percorso.string()), std::string::npos) << testo;
        EXPECT_NE(testo.find(copia.string()), std::string::npos) << testo;
    }
}

// One file with its chain of writers, each started when the last one is dead.
struct Corsia {
    fs::path percorso;
    // Fixes the sequence of save counts and delays for the lane. Where a kill lands still varies
    // with the scheduling.
    std::uint32_t seme;
    std::int64_t contatore = 0;  // as the file has it
    int conTemporaneo = 0;       // kills that left a temporary file behind
};

// Starts the writer on the lane's file, lets it save a random number of changes (none: it is
// killed while it opens the store), kills it, and checks what it left, `giri` times.
void percorri(Corsia& corsia, int giri, const nlohmann::json& chiaviIniziali) {
    std::mt19937 caso(corsia.seme);
    for (int giro = 0; giro < giri; ++giro) {
        ScrittoreUcciso scrittore(SCRITTORE_IMPOSTAZIONI, {corsia.percorso.string()});
        // This runs on a lane's thread, where a fatal failure returns from this function: that
        // lane stops, the others go on, and the test still fails.
        ASSERT_TRUE(scrittore.avviato());
        // 0, 1 or 2 saves; with 0 the kill can land while the store is being opened.
        const int salvati = static_cast<int>(caso() % 3);
        for (int i = 0; i < salvati; ++i) EXPECT_TRUE(scrittore.salvato()) << "giro " << giro;
        scrittore.uccidiDopo(static_cast<int>(caso() % 40));

        const std::optional<std::string> testo = leggiFile(corsia.percorso);
        ASSERT_TRUE(testo) << "giro " << giro;
        // With exceptions off, a broken text gives a discarded value, which is not an object and
        // fails the check below. An exception would escape the thread and end the whole test
        // program.
        nlohmann::json documento = nlohmann::json::parse(*testo, nullptr, false);
        ASSERT_TRUE(documento.is_object()) << "giro " << giro;
        // A missing key gives null in place of an exception, so it too ends in the assertion.
        const nlohmann::json contatore = documento.value("contatore", nlohmann::json());
        ASSERT_TRUE(contatore.is_object() &&
                    contatore.value("valore", nlohmann::json()).is_number_integer())
            << "giro " << giro;
        const std::int64_t ora = contatore["valore"].get<std::int64_t>();
        // At least, not exactly: a write may be complete on disk before the writer reports it.
        // From 10 with 2 reported saves, 12 is the minimum and 13 is possible.
        EXPECT_GE(ora, corsia.contatore + salvati) << "giro " << giro;
        corsia.contatore = ora;
        // The counter is the one key that changes, so without it the document must equal the
        // initial keys exactly.
        documento.erase("contatore");
        EXPECT_EQ(documento, chiaviIniziali) << "giro " << giro;
        // At most one, since each start removes what the kill before it left. Two would mean that
        // a start had skipped its clean-up.
        const std::size_t temporanei =
            fileCheIniziano(corsia.percorso.parent_path(), ".preferenze.json.tmp-").size();
        EXPECT_LE(temporanei, 1u) << "giro " << giro;
        corsia.conTemporaneo += temporanei > 0;
    }
}

// Real processes killed at random system calls of their writes (during start-up, with a
// temporary file created but not yet written, written but not flushed, before or after its
// rename), 500 in all over four files at once: each
// file is always a whole store with every key and every change saved before the kill, and
// each start clears what the last kill left, so that no temporary file outlives the next start.
TEST(ImpostazioniFile, WritersKilledAtRandomPointsLeaveAWholeFileAndNoTemporaryOne) {
    constexpr int corsie = 4;
    constexpr int giriPerCorsia = 125;
    std::map<std::string, Valore> iniziali;
    for (int i = 0; i < 20; ++i) iniziali.emplace("chiave" + std::to_string(i), std::int64_t{i});
    // Long enough for a write to take a while, so that many kills land inside one.
    iniziali.emplace("lungo", std::string(16 * 1024, 'x'));
    // Built before "contatore" is added, to match the documents from which percorri erases it.
    const nlohmann::json chiaviIniziali =
        nlohmann::json::parse(ImpostazioniFile::testoJson(iniziali));
    // Starts at 0 like Corsia::contatore, so the first comparison in percorri already holds.
    iniziali.emplace("contatore", std::int64_t{0});

    CartellaTemporanea cartella;
    std::vector<Corsia> tutte;
    for (int c = 0; c < corsie; ++c) {
        // A folder and a seed for each lane, so the lanes share no file and do not follow the same
        // sequence of kills.
        Corsia corsia{.percorso = cartella / std::to_string(c) / "preferenze.json",
                      .seme = 20261231u + static_cast<std::uint32_t>(c)};
        ImpostazioniFile impostazioni(corsia.percorso);
        for (const auto& [chiave, valore] : iniziali) impostazioni.imposta(chiave, valore);
        tutte.push_back(corsia);
    }
    std::vector<std::thread> fili;
    for (Corsia& corsia : tutte) {
        // Each thread keeps a pointer into `tutte`, so the vector must be complete before the
        // first thread starts: adding a lane later could move the others.
        fili.emplace_back(
            [&, questa = &corsia] { percorri(*questa, giriPerCorsia, chiaviIniziali); });
    }
    // The lanes' counters are written by the threads without a lock, so they may be read only
    // after the joins.
    for (std::thread& filo : fili) filo.join();

    int conTemporaneo = 0;
    for (const Corsia& corsia : tutte) {
        conTemporaneo += corsia.conTemporaneo;
        // Opening the store once more clears what the last kill left, which is why no temporary
        // file may be found after this.
        StoreOsservato riaperto(corsia.percorso);
        EXPECT_TRUE(riaperto.avvisi.empty());
        EXPECT_EQ(riaperto.impostazioni.intero("contatore"), corsia.contatore);
        EXPECT_TRUE(
            fileCheIniziano(corsia.percorso.parent_path(), ".preferenze.json.tmp-").empty());
        EXPECT_TRUE(
            fileCheIniziano(corsia.percorso.parent_path(), "preferenze.json.corrotto").empty());
    }
    // Some kills landed between creating a temporary file and renaming it: otherwise this test
    // would prove little.
    EXPECT_GT(conTemporaneo, 0);
}

}  // namespace
}  // namespace velarco
