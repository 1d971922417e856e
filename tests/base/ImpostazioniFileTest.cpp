#include "base/ImpostazioniFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "CartellaTemporanea.h"
#include "base/File.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The files beside the store whose name starts with `prefisso`.
std::vector<fs::path> fileCheIniziano(const fs::path& cartella, const std::string& prefisso) {
    std::vector<fs::path> trovati;
    for (const auto& voce : fs::directory_iterator(cartella)) {
        if (voce.path().filename().string().starts_with(prefisso)) trovati.push_back(voce.path());
    }
    return trovati;
}

TEST(ImpostazioniFile, DefaultPathFollowsTheConfigurationFolder) {
    const auto ambiente = [](std::string_view nome) -> std::optional<std::string> {
        if (nome == "HOME") return "/casa/anna";
        return std::nullopt;
    };
    EXPECT_EQ(ImpostazioniFile::percorsoPredefinito(ambiente),
              "/casa/anna/.config/velarco/preferenze.json");
}

TEST(ImpostazioniFile, EveryTypeSurvivesAReload) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "velarco" / "preferenze.json";
    const std::map<std::string, Valore> valori = {
        {"b", true},
        {"i", std::int64_t{-9'000'000'000'000'000'000}},
        {"d", 0.1},
        {"grande", 1e300},
        {"t", std::string("Monitor principale: \"ASUS\" \u00e8 ok\n")},
        {"y", Bytes{0, 0xFF, 0x10, 0x80}},
        {"vuoti", Bytes{}},
        {"a", Istante{sys_days{year{2025} / 1 / 31} + 8h + 5min + 9s + 250ms}},
        {"n", std::vector<std::int64_t>{1, -2, 3}},
        {"nessuno", std::vector<std::int64_t>{}},
        {"infinito", -HUGE_VAL},
    };
    {
        ImpostazioniFile impostazioni(percorso);
        for (const auto& [chiave, valore] : valori) impostazioni.imposta(chiave, valore);
        impostazioni.imposta("nan", std::nan(""));
    }
    ImpostazioniFile ricaricate(percorso);
    auto letti = ricaricate.tutte();
    ASSERT_TRUE(letti.contains("nan"));
    EXPECT_TRUE(std::isnan(std::get<double>(letti["nan"])));
    letti.erase("nan");
    EXPECT_EQ(letti, valori);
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
    EXPECT_EQ(documento, nlohmann::json::parse(R"({
        "aggiornato": {"tipo": "data", "valore": "2025-01-01T00:00:00.000Z"},
        "chiave": {"tipo": "byte", "valore": "aGk="},
        "enabled": {"tipo": "bool", "valore": true},
        "interval": {"tipo": "decimale", "valore": 0.25}
    })"));
}

TEST(ImpostazioniFile, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const std::string cattivo : {"non è JSON {", "[1, 2, 3]", "\"testo\"", "", "{\"a\": "}) {
        CartellaTemporanea cartella;
        const fs::path percorso = cartella / "preferenze.json";
        ASSERT_TRUE(scriviAtomico(percorso, cattivo));

        ImpostazioniFile impostazioni(percorso);

        EXPECT_TRUE(impostazioni.tutte().empty()) << cattivo;
        EXPECT_FALSE(fs::exists(percorso)) << cattivo;
        const auto daParte = fileCheIniziano(cartella.percorso(), "preferenze.json.corrotto-");
        ASSERT_EQ(daParte.size(), 1u) << cattivo;
        EXPECT_EQ(leggiFile(daParte[0]), cattivo);

        impostazioni.imposta("enabled", true);
        EXPECT_EQ(ImpostazioniFile(percorso).booleano("enabled"), true);
    }
}

TEST(ImpostazioniFile, UnusableEntriesAreSkippedAndTheRestLoads) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "preferenze.json";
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
    const auto daParte = fileCheIniziano(cartella.percorso(), "preferenze.json.corrotto-");
    ASSERT_EQ(daParte.size(), 1u);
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
    ASSERT_TRUE(scriviAtomico(cartella / ".preferenze.json.tmp-99999-0", "{\"interval\": {\"ti"));

    ImpostazioniFile impostazioni(percorso);

    EXPECT_EQ(impostazioni.decimale("interval"), 0.5);
    EXPECT_TRUE(fileCheIniziano(cartella.percorso(), "preferenze.json.corrotto").empty());
}

TEST(ImpostazioniFile, SeveralThreadsWritingAtOnceLeaveEveryLastValue) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella / "preferenze.json";
    constexpr int fili = 4;
    constexpr std::int64_t giri = 25;
    {
        ImpostazioniFile impostazioni(percorso);
        std::vector<std::thread> lavoratori;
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
        impostazioni.imposta("rotto", std::string("a\xff"
                                                  "b"));
    }
    ImpostazioniFile ricaricate(percorso);
    EXPECT_EQ(ricaricate.booleano("buono"), true);
    EXPECT_EQ(ricaricate.testo("rotto"),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
}  // namespace velarco
