// Real writers of rules killed at random system calls while they save: the settings file always
// holds the old list or the new one, whole, and every other setting as it was.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include "../base/CartellaTemporanea.h"
#include "../base/ScrittoreUcciso.h"
#include "RegoleDiProva.h"
#include "base/File.h"
#include "base/ImpostazioniFile.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;

struct Corsia {
    fs::path percorso;
    std::uint32_t seme;
    std::map<int, int> viste;  // which list the file held after each kill, how many times
};

// Starts the writer on the lane's file, lets it report a random number of saves, kills it at a
// random system call (at start-up too, where the stored list is read and saved back), and
// checks what it left, `giri` times.
void percorri(Corsia& corsia, int giri, const nlohmann::json& altreChiavi) {
    std::mt19937 caso(corsia.seme);
    const std::vector<std::string> liste{*PresetApp::codifica(regoleDiProva(0)),
                                         *PresetApp::codifica(regoleDiProva(1))};
    for (int giro = 0; giro < giri; ++giro) {
        ScrittoreUcciso scrittore(SCRITTORE_REGOLE, {corsia.percorso.string()});
        ASSERT_TRUE(scrittore.avviato());
        const int salvati = static_cast<int>(caso() % 3);
        for (int i = 0; i < salvati; ++i) EXPECT_TRUE(scrittore.salvato()) << "giro " << giro;
        scrittore.uccidiDopo(static_cast<int>(caso() % 80));

        const std::optional<std::string> testo = leggiFile(corsia.percorso);
        ASSERT_TRUE(testo) << "giro " << giro;
        nlohmann::json documento = nlohmann::json::parse(*testo, nullptr, false);
        ASSERT_TRUE(documento.is_object()) << "giro " << giro;
        const nlohmann::json regole = documento.value(PresetApp::chiaveRegole, nlohmann::json());
        ASSERT_TRUE(regole.is_object() && regole.value("valore", nlohmann::json()).is_string())
            << "giro " << giro;
        const std::string valore = regole["valore"].get<std::string>();
        const auto quale = std::find(liste.begin(), liste.end(), valore);
        ASSERT_NE(quale, liste.end()) << "giro " << giro << ": " << valore.substr(0, 200);
        ++corsia.viste[static_cast<int>(quale - liste.begin())];
        documento.erase(PresetApp::chiaveRegole);
        EXPECT_EQ(documento, altreChiavi) << "giro " << giro;
    }
}

// 200 kills over four files at once.
TEST(RegoleUccise, WritersKilledWhileSavingLeaveTheOldOrTheNewListWhole) {
    constexpr int corsie = 4;
    constexpr int giriPerCorsia = 50;
    std::map<std::string, Valore> altre;
    for (int i = 0; i < 10; ++i) altre.emplace("chiave" + std::to_string(i), std::int64_t{i});
    altre.emplace(PresetApp::chiaveAttivo, false);
    const nlohmann::json altreChiavi = nlohmann::json::parse(ImpostazioniFile::testoJson(altre));

    CartellaTemporanea cartella;
    std::vector<Corsia> tutte;
    for (int c = 0; c < corsie; ++c) {
        Corsia corsia{.percorso = cartella / std::to_string(c) / "preferenze.json",
                      .seme = 7000u + static_cast<std::uint32_t>(c),
                      .viste = {}};
        ImpostazioniFile impostazioni(corsia.percorso);
        for (const auto& [chiave, valore] : altre) impostazioni.imposta(chiave, valore);
        impostazioni.imposta(PresetApp::chiaveRegole, *PresetApp::codifica(regoleDiProva(0)));
        tutte.push_back(corsia);
    }
    std::vector<std::thread> fili;
    for (Corsia& corsia : tutte) {
        fili.emplace_back([&, questa = &corsia] { percorri(*questa, giriPerCorsia, altreChiavi); });
    }
    for (std::thread& filo : fili) filo.join();

    // Both lists were found after kills: otherwise the test would prove little.
    std::map<int, int> viste;
    for (const Corsia& corsia : tutte) {
        for (const auto& [quale, volte] : corsia.viste) viste[quale] += volte;
    }
    EXPECT_GT(viste[0], 0);
    EXPECT_GT(viste[1], 0);
}

}  // namespace
}  // namespace velarco
