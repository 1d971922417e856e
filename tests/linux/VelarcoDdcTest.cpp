// The real program on the real backend, end to end: velarco-ddc runs in a child process on a
// fake root, its i2c-dev calls answered by the LD_PRELOAD library's simulated monitors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>

#include "AmbientePreload.h"
#include "Figlio.h"
#include "MacchinaLinux.h"
#include "base/BloccoEsclusivo.h"
#include "base/File.h"
#include "platform/sim/ModelloMonitor.h"

namespace velarco {
namespace {

using Json = nlohmann::json;

struct Esito {
    int stato = -1;
    Json risultato;
    std::string errori;
};

class VelarcoDdc : public ::testing::Test {
  protected:
    VelarcoDdc() {
        radice.aggiungi({.nome = "card0-eDP-1",
                         .edid = edidPannello().byte(),
                         .bus = 1,
                         .busComeFiglio = true});
        radice.aggiungi({.nome = "card0-DP-1",
                         .edid = edidProArt(1).byte(),
                         .bus = 3,
                         .aux = 0,
                         .corsie = 0x84});
        radice.aggiungi({.nome = "card0-HDMI-A-1", .edid = edidDell().byte(), .bus = 5});
    }

    // Runs velarco-ddc (or another program of ours, `argomenti` then starting with it) on the
    // fake root with the simulated monitors `bus` describes, its sleeps on a virtual clock.
    Esito esegui(const std::string& bus, std::vector<std::string> argomenti,
                 std::vector<std::string> ambiente = {}) {
        if (argomenti.empty() || argomenti.front().front() != '/') {
            argomenti.insert(argomenti.begin(), VELARCO_DDC);
        }
        // A runtime folder of this test's own: the instance lock and the bus lock of tests
        // running beside it are not its business.
        const std::filesystem::path runtime = radice.percorso() / "run";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        const std::vector<std::string> preload = ambientePreload(radice.percorso(), bus);
        ambiente.insert(ambiente.end(), preload.begin(), preload.end());
        ambiente.insert(ambiente.end(),
                        {"XDG_RUNTIME_DIR=" + runtime.string(), "VELARCO_TEMPO_VIRTUALE=1"});
        const Figlio figlio = Figlio::esegui(argomenti, ambiente);
        Esito esito{figlio.stato, Json::parse(figlio.uscita, nullptr, false), figlio.errori};
        // Every channel is closed by the time the program ends.
        EXPECT_EQ(figlio.errori.find("left open"), std::string::npos) << figlio.errori;
        return esito;
    }

    RadiceFinta radice;
};

TEST_F(VelarcoDdc, ReadsTheMonitorOverTheRealSystemCalls) {
    const Esito esito =
        esegui("3=PA27JCV", {"--vcp", "0x10", "--vcp", "60", "--ripeti", "2", "--capacita"});
    ASSERT_EQ(esito.stato, 0) << esito.errori;
    const Json& r = esito.risultato;
    EXPECT_EQ(r["vcp"]["0x10"], (Json{{"cur", 50}, {"max", 100}, {"letture", 2}, {"riuscite", 2}}));
    EXPECT_EQ(r["vcp"]["0x60"]["cur"], 0x1A);
    EXPECT_EQ(r["capacita"], ModelloMonitor::pa27jcv().capacita);
    EXPECT_EQ(r["capacitaDi"]["seriale"], 1);

    ASSERT_EQ(r["servizi"].size(), 3u);
    EXPECT_EQ(r["servizi"][0]["id"], "card0-DP-1");
    EXPECT_EQ(r["servizi"][0]["posizione"], "External");
    EXPECT_EQ(r["servizi"][0]["bus"], "/dev/i2c-3");
    EXPECT_EQ(r["servizi"][0]["display"]["produttore"], 1715);
    EXPECT_EQ(r["servizi"][0]["display"]["seriale"], 1);
    EXPECT_EQ(r["servizi"][2]["posizione"], "Embedded");
    EXPECT_EQ(r["framebuffer"][0]["nome"], "ASUS PA27JCV");
    EXPECT_EQ(r["trasportiDisplayPort"][0]["corsie"], 4);
    EXPECT_EQ(r["display"].size(), 3u);
    EXPECT_TRUE(r["problemi"].empty());
}

// A driver holding the address does not stop the monitor behind it from answering.
TEST_F(VelarcoDdc, TellsWhichBusCannotBeOpenedAndWhichIsTakenWithForce) {
    const Esito esito = esegui("3=PA27JCV!EACCES,5=VG27AQ!EBUSY", {"--vcp", "0x10"});
    EXPECT_EQ(esito.stato, 0) << esito.errori;
    const Json& r = esito.risultato;
    EXPECT_EQ(
        r["problemi"],
        (Json{"/dev/i2c-3: permission denied",
              "/dev/i2c-5: a driver holds the monitor's address: taken with I2C_SLAVE_FORCE"}));
    EXPECT_EQ(r["servizi"][0]["apribile"], false);
    EXPECT_EQ(r["vcp"]["0x10"]["cur"], 80);
}

TEST_F(VelarcoDdc, BrokenBusesFailCleanly) {
    struct Caso {
        std::string bus;
        int riuscite;  // of three reads
    };
    // Short reads never pass; signals only delay; a bus that vanishes after the discovery and
    // one read fails the reads after it.
    const std::vector<Caso> casi{
        {"3=PA27JCV!corta", 0}, {"3=PA27JCV!eintr", 3}, {"3=PA27JCV!sparisce5", 1}, {"3=", 0}};
    for (const Caso& caso : casi) {
        const Esito esito = esegui(caso.bus, {"--vcp", "0x10", "--ripeti", "3"});
        EXPECT_EQ(esito.stato, caso.riuscite == 3 ? 0 : 1) << caso.bus << esito.errori;
        EXPECT_EQ(esito.risultato["vcp"]["0x10"]["riuscite"], caso.riuscite) << caso.bus;
    }
}

TEST_F(VelarcoDdc, ABadCommandLineIsRefused) {
    for (const std::vector<std::string>& argomenti :
         {std::vector<std::string>{"--vcp", "0x100"}, {"--vcp"}, {"--ripeti", "0"}, {"--boh"}}) {
        const Esito esito = esegui("", argomenti);
        EXPECT_EQ(esito.stato, 2);
        EXPECT_NE(esito.errori.find("usage: velarco-ddc"), std::string::npos);
    }
}

#ifdef VELARCO_APP
// Without --simula the app runs on this machine's platform: on Linux with DRM, the backend.
TEST_F(VelarcoDdc, TheAppsOwnCommandsRunOnTheLinuxBackend) {
    const std::string home = (radice / "home").string();
    const std::vector<std::string> ambiente{"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                            "QT_QPA_PLATFORM=offscreen"};
    const Esito letto = esegui("3=PA27JCV", {VELARCO_APP, "leggi", "0x10", "--json"}, ambiente);
    ASSERT_EQ(letto.stato, 0) << letto.errori;
    EXPECT_EQ(letto.risultato, (Json{{"codice", "0x10"}, {"cur", 50}, {"max", 100}}));
    const Esito elenco = esegui("3=PA27JCV", {VELARCO_APP, "elenca", "--json"}, ambiente);
    ASSERT_EQ(elenco.stato, 0) << elenco.errori;
    EXPECT_NE(elenco.risultato.dump().find("card0-DP-1"), std::string::npos)
        << elenco.risultato.dump();
}

// Without --monitor a command talks to the monitor the app drives: its stored choice, read from
// the app's settings file, which stays as it was.
TEST_F(VelarcoDdc, ACommandTalksToTheMonitorTheAppChose) {
    radice.aggiungi({.nome = "card0-DP-2", .edid = edidProArt(2).byte(), .bus = 4});
    const std::string home = (radice / "home").string();
    const std::filesystem::path file = home + "/.config/velarco/preferenze.json";
    std::filesystem::create_directories(file.parent_path());
    const std::string scelta =
        R"({"monitorScelto": {"tipo": "interi", "valore": [1715, 10145, 2]}})";
    ASSERT_TRUE(scriviAtomico(file, scelta));
    const std::vector<std::string> ambiente{"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                            "QT_QPA_PLATFORM=offscreen"};
    const Esito elenco = esegui("3=PA27JCV,4=PA27JCV", {VELARCO_APP, "elenca", "--json"}, ambiente);
    ASSERT_EQ(elenco.stato, 0) << elenco.errori;
    std::vector<std::string> guidati;
    for (const Json& riga : elenco.risultato["monitor"]) {
        if (riga["guidato"] == true) guidati.push_back(riga["id"]);
    }
    EXPECT_EQ(guidati, std::vector<std::string>{"card0-DP-2"});
    EXPECT_EQ(leggiFile(file), scelta);
}

// `velarco leggi` tells a code the monitor answers it lacks, a refusal, from a monitor that
// acknowledges nothing on its bus, which gave no answer.
TEST_F(VelarcoDdc, TheAppsReadSaysWhetherTheMonitorLacksTheCodeOrDidNotAnswer) {
    const std::string home = (radice / "home").string();
    const std::vector<std::string> ambiente{"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                            "QT_QPA_PLATFORM=offscreen", "LANGUAGE=en"};
    struct Caso {
        std::string bus;
        int stato;
        std::string errore;
    };
    const std::vector<Caso> casi{
        {"3=PA27JCV", 4, "the monitor does not support code 0x41"},
        {"3=", 1, "no answer from the monitor for VCP 0x41"},  // its DDC/CI is off
    };
    for (const Caso& caso : casi) {
        const Esito esito = esegui(caso.bus, {VELARCO_APP, "leggi", "0x41", "--json"}, ambiente);
        EXPECT_EQ(esito.stato, caso.stato) << caso.bus << esito.errori;
        EXPECT_EQ(esito.risultato, (Json{{"errore", caso.errore}})) << caso.bus;
    }
}

// Another DDC/CI program that holds the bus's flock and never lets go: the read gives up
// after its bounded wait, with nothing of ours on the bus in between.
TEST_F(VelarcoDdc, TheAppsReadIsBusyWhileAnotherProgramHoldsTheBus) {
    const std::string home = (radice / "home").string();
    const std::vector<std::string> ambiente{"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                            "QT_QPA_PLATFORM=offscreen", "LANGUAGE=en"};
    const BloccoEsclusivo altro(radice / "dev/i2c-3");
    ASSERT_EQ(altro.stato(), BloccoEsclusivo::Stato::preso);
    const Esito esito = esegui("3=PA27JCV", {VELARCO_APP, "leggi", "0x10", "--json"}, ambiente);
    EXPECT_EQ(esito.stato, 5) << esito.errori;
    EXPECT_EQ(esito.risultato, (Json{{"errore", "Another program is using the monitor"}}));
}

class IstantaneeLinux : public VelarcoDdc {
  protected:
    // The app's snapshots on this machine with a ProArt on the fake bus, drawn offscreen into
    // `cartella` in a session with `waylandDisplay` as $WAYLAND_DISPLAY and no X server.
    Esito istantanee(const std::string& waylandDisplay = "") {
        return esegui(
            "3=PA27JCV", {VELARCO_APP, "--istantanee", cartella.string()},
            {"HOME=" + home(), "XDG_CONFIG_HOME=" + home() + "/.config",
             "QT_QPA_PLATFORM=offscreen", "WAYLAND_DISPLAY=" + waylandDisplay, "DISPLAY="});
    }
    std::string home() const { return (radice / "home").string(); }

    // Each text dump in `cartella` that speaks of macOS, the Dock, or "Mac" as a word of its
    // own, which is how the texts name this computer (a MacBook would be another thing, and so
    // is the monitor's "Mac Compliance" certification).
    void senzaParoleDelMac() const {
        const std::regex delMac(
            R"(macOS|\bDock\b|\bMac\b(?! Compliance)|barra dei menu|menu della barra|menu bar)");
        for (const auto& voce : std::filesystem::directory_iterator(cartella)) {
            if (voce.path().extension() != ".txt") continue;
            const std::string testo = leggiFile(voce.path()).value_or("");
            std::smatch trovato;
            EXPECT_FALSE(std::regex_search(testo, trovato, delMac))
                << voce.path().filename() << ": " << trovato.str() << " in\n"
                << testo;
        }
    }

    const std::filesystem::path cartella = radice / "istantanee";
};

// The snapshots of the app on this machine, drawn offscreen: the menu shows the monitor found
// on the fake bus and the values read from it, and the displays DRM gives cannot be arranged.
TEST_F(IstantaneeLinux, SnapshotsShowTheMonitorOnTheLinuxBackend) {
    const Esito esito = istantanee();
    ASSERT_EQ(esito.stato, 0) << esito.errori;
    const std::optional<std::string> menu = leggiFile(cartella / "menu-it-chiaro.txt");
    ASSERT_TRUE(menu) << esito.errori;
    for (const char* riga :
         {"[ ] off r0 ASUS ProArt PA27JCV", "[ ] on  r0 Luminosità: 50 (0…100)",
          "[ ] off r0 Rotazione e disposizione degli schermi non disponibili: nessun server X con "
          "RandR",
          "[ ] off r0 Ruota manualmente ▸"}) {
        EXPECT_NE(menu->find(riga), std::string::npos) << riga << " in\n" << *menu;
    }
    EXPECT_EQ(menu->find("Nessun monitor ASUS collegato"), std::string::npos) << *menu;
    const std::optional<std::string> inglese = leggiFile(cartella / "menu-en-chiaro.txt");
    ASSERT_TRUE(inglese);
    EXPECT_NE(
        inglese->find("Display rotation and arrangement are not available: no X server with RandR"),
        std::string::npos)
        << *inglese;
    EXPECT_TRUE(std::filesystem::exists(cartella / "menu-it-chiaro.png"));
    EXPECT_FALSE(std::filesystem::exists(home() + "/.config/velarco/preferenze.json"))
        << "nothing of the user's is stored";
}

// On Linux the menu, the panel's tabs and the shortcut editor speak of the desktop and of this
// computer by its Linux name, in both languages, never of the Mac's things.
TEST_F(IstantaneeLinux, SnapshotsOnTheLinuxBackendUseTheDesktopsWords) {
    const Esito esito = istantanee();
    ASSERT_EQ(esito.stato, 0) << esito.errori;
    senzaParoleDelMac();
    const auto contiene = [this](const char* file, const char* riga) {
        return leggiFile(cartella / file).value_or("").find(riga) != std::string::npos;
    };
    EXPECT_TRUE(contiene("menu-it-chiaro.txt", "[ ] on  r1 Tutto Linux (USB-C)\n"));
    EXPECT_TRUE(contiene("menu-it-chiaro.txt", "[ ] on  r0 Impostazioni schermo…\n"));
    EXPECT_TRUE(contiene("menu-en-scuro.txt", "[ ] on  r0 Display Settings…\n"));
    EXPECT_TRUE(contiene("pannello-macpc-it-chiaro-monitor.txt", "§ macpc \"Linux e PC\""));
    EXPECT_TRUE(contiene("pannello-macpc-en-chiaro-monitor.txt", "\"USB-C · this computer\""));
    EXPECT_TRUE(contiene("pannello-sistema-en-chiaro-monitor.txt",
                         "[ ] \"Automatic (system language)\" = 0"));
    EXPECT_TRUE(contiene("pannello-generale-it-scuro-monitor.txt", "\"Profilo colore\""));
    EXPECT_TRUE(contiene("scorciatoie-piena-en-chiaro.txt",
                         "\"Global shortcuts are not available: no X server\""));
    // Combinations as the desktop writes them.
    EXPECT_TRUE(contiene("scorciatoie-piena-it-chiaro.txt",
                         "casellaTasti casella.luminositaSu \"Ctrl+Alt+↑\""));
    EXPECT_TRUE(contiene("scorciatoie-piena-en-scuro.txt", "Backspace clears it, Esc cancels."));
}

// In a Wayland session the X server's services are not used (XWayland sees only its own
// clients): the menu says once per feature why there are no global shortcuts, no per-app modes
// and no window arrangement, the shortcut editor says it above every row instead of refusing
// each shortcut, and the per-app and MultiFrame tabs say it where their feature is.
TEST_F(IstantaneeLinux, InAWaylandSessionEveryMissingServiceSaysWhyOnce) {
    const Esito esito = istantanee("wayland-0");
    ASSERT_EQ(esito.stato, 0) << esito.errori;
    senzaParoleDelMac();
    struct Caso {
        std::string file;
        std::vector<std::string> righe;  // each found exactly once
        std::vector<std::string> assenti;
    };
    const std::vector<Caso> casi{
        {"menu-it-chiaro.txt",
         {"[ ] off r0 Scorciatoie globali non disponibili in questa sessione (Wayland)\n",
          "[ ] off r0 Modalità per app non disponibili in questa sessione (Wayland)\n",
          "[ ] off r0 Disposizione delle finestre non disponibile in questa sessione (Wayland)\n",
          "[ ] off r0 Disponi finestra (Due colonne) ▸\n"},
         {}},
        {"menu-en-scuro.txt",
         {"[ ] off r0 Global shortcuts are not available in this session (Wayland)\n",
          "[ ] off r0 Per-app modes are not available in this session (Wayland)\n",
          "[ ] off r0 Window arrangement is not available in this session (Wayland)\n"},
         {}},
        {"scorciatoie-piena-it-chiaro.txt",
         {"testo scorciatoieAssenti \"Scorciatoie globali non disponibili in questa sessione "
          "(Wayland)\""},
         {"avviso.", "non l'ha accettata"}},
        {"scorciatoie-rifiutata-en-chiaro.txt",
         {"testo scorciatoieAssenti \"Global shortcuts are not available in this session "
          "(Wayland)\"",
          "testo avviso.tuttoPC "},
         {"didn't accept it"}},
        {"pannello-app-regole-it-chiaro-monitor.txt",
         {"testo primoPianoAssente \"Modalità per app non disponibili in questa sessione "
          "(Wayland)\""},
         {}},
        {"pannello-finestre-en-chiaro-monitor.txt",
         {"testo finestreAssenti \"Window arrangement is not available in this session "
          "(Wayland)\""},
         {"schermiFissi", "concedi", "permesso"}},
    };
    for (const Caso& caso : casi) {
        const std::string testo = leggiFile(cartella / caso.file).value_or("");
        for (const std::string& riga : caso.righe) {
            const std::size_t dove = testo.find(riga);
            EXPECT_NE(dove, std::string::npos) << caso.file << ": " << riga << " in\n" << testo;
            EXPECT_EQ(testo.find(riga, dove + 1), std::string::npos) << caso.file << ": " << riga;
        }
        for (const std::string& assente : caso.assenti) {
            EXPECT_EQ(testo.find(assente), std::string::npos)
                << caso.file << ": " << assente << " in\n"
                << testo;
        }
    }
}
#endif

}  // namespace
}  // namespace velarco
