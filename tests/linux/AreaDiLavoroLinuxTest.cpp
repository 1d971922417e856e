// The Linux workspace: URLs handed to xdg-open and the display settings to the desktop's own
// program, both found on a PATH of fake programs that record how they were run; the running
// processes from a fake /proc, known by the desktop entries of data folders of the test's own.
#include "platform/linux/AreaDiLavoroLinux.h"

#include <gtest/gtest.h>

#include <fstream>

#include "DatiDesktop.h"
#include "ProgrammiFinti.h"
#include "platform/linux/ProcessiLinux.h"
#include "platform/nulla/PiattaformaNulla.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;
using Argomenti = std::vector<std::string>;

class AreaDiLavoroLinuxTest : public ::testing::Test {
  protected:
    // The workspace of the machine under `sotto` (the fake root by default), with no system bus.
    std::unique_ptr<AreaDiLavoroLinux> area(std::optional<std::string> path,
                                            std::optional<fs::path> sotto = std::nullopt) {
        return std::make_unique<AreaDiLavoroLinux>(
            std::move(creaPiattaformaNulla()->areaDiLavoro), sotto.value_or(radice.percorso()),
            [path, bus = "unix:path=" + (radice / "nessun-bus").string(),
             desktop = dati.ambiente()](std::string_view nome) -> std::optional<std::string> {
                if (nome == "PATH") return path;
                if (nome == "DBUS_SYSTEM_BUS_ADDRESS") return bus;
                if (nome.starts_with("XDG_DATA_")) return desktop(nome);
                return std::nullopt;
            },
            processi);
    }
    void processo(const std::string& pid, std::optional<std::string> comm,
                  std::optional<fs::path> exe = std::nullopt) {
        fs::create_directories(radice / "proc" / pid);
        if (comm) std::ofstream(radice / "proc" / pid / "comm") << *comm;
        if (exe) fs::create_symlink(*exe, radice / "proc" / pid / "exe");
    }

    CartellaTemporanea radice;
    DatiDesktop dati;
    ProgrammiFinti programmi;
    ProcessiLinux processi;
};

// Each address reaches xdg-open whole, as its one argument: nothing in it is read by a shell.
TEST_F(AreaDiLavoroLinuxTest, AnAddressGoesToXdgOpenAsItsOneArgument) {
    programmi.aggiungi("xdg-open");
    auto a = area(programmi.path());
    const fs::path segno = radice / "eseguito";
    const std::vector<std::string> indirizzi = {"https://www.asus.com/displays/",
                                                "https://x.example/a b?c=1&d=2|cat",
                                                "velarco://apri;rm -rf ~",
                                                "file:///tmp/it's \"quoted\"",
                                                "$(touch " + segno.string() + ")",
                                                "`touch " + segno.string() + "`",
                                                "riga\nseconda\ttab",
                                                "x-apple.systempreferences"};
    for (const std::string& url : indirizzi) {
        ASSERT_TRUE(a->apri(url)) << url;
        const auto chiamata = programmi.attendiChiamata();
        ASSERT_TRUE(chiamata) << url;
        EXPECT_EQ(*chiamata, (Argomenti{(programmi.bin() / "xdg-open").string(), url}));
    }
    EXPECT_FALSE(fs::exists(segno));
}

TEST_F(AreaDiLavoroLinuxTest, AddressesNothingCanOpenGiveFalse) {
    programmi.aggiungi("xdg-open");
    auto a = area(programmi.path());
    // An address xdg-open would take for an option, an empty one, the other settings panes.
    for (const std::string url :
         {"--help", "-x", "", "x-apple.systempreferences:com.apple.preference.security"}) {
        EXPECT_FALSE(a->apri(url)) << url;
    }
    // No xdg-open on the PATH, or no PATH at all.
    EXPECT_FALSE(area(programmi.path() + "/vuota")->apri("https://example.com"));
    EXPECT_FALSE(area(std::nullopt)->apri("https://example.com"));
    // None of them reached a program: the next run recorded is another one's.
    programmi.aggiungi("sentinella");
    ASSERT_TRUE(processi.avvia((programmi.bin() / "sentinella").string(), {}));
    EXPECT_EQ(programmi.attendiChiamata(), (Argomenti{(programmi.bin() / "sentinella").string()}));
}

TEST_F(AreaDiLavoroLinuxTest, TheDisplaySettingsAreTheFirstDesktopsProgramFound) {
    struct Caso {
        std::vector<std::string> presenti;
        Argomenti attesi;  // the program's name and its arguments; empty when none opens
    };
    const std::vector<Caso> casi = {
        {{"arandr", "lxqt-config-monitor", "lxrandr", "xfce4-display-settings", "systemsettings",
          "gnome-control-center", "xdg-open"},
         {"gnome-control-center", "display"}},
        {{"lxrandr", "xfce4-display-settings", "systemsettings"},
         {"systemsettings", "kcm_kscreen"}},
        {{"lxrandr", "xfce4-display-settings"}, {"xfce4-display-settings"}},
        {{"arandr", "lxqt-config-monitor", "lxrandr"}, {"lxrandr"}},
        {{"arandr", "lxqt-config-monitor"}, {"lxqt-config-monitor"}},
        {{"arandr"}, {"arandr"}},
        // xdg-open cannot open the settings.
        {{"xdg-open"}, {}},
    };
    for (const Caso& caso : casi) {
        ProgrammiFinti cartella;
        for (const std::string& nome : caso.presenti) cartella.aggiungi(nome);
        // A folder before it that is not there, or holds a same-named file that cannot run, is
        // passed over.
        std::ofstream(radice / "gnome-control-center") << "#!/bin/sh\n";
        auto a = area((radice / "assente").string() + "::" + radice.percorso().string() + ":" +
                      cartella.path());
        const bool aperto = a->apri(AreaDiLavoroLinux::urlImpostazioniSchermi);
        ASSERT_EQ(aperto, !caso.attesi.empty()) << caso.presenti.front();
        if (!aperto) continue;
        Argomenti atteso = caso.attesi;
        atteso.front() = (cartella.bin() / atteso.front()).string();
        EXPECT_EQ(cartella.attendiChiamata(), atteso);
    }
}

TEST_F(AreaDiLavoroLinuxTest, TheRunningProcessesComeFromProcInPidOrder) {
    processo("812", "firefox-esr\n", "/usr/lib/firefox-esr/firefox-esr");
    processo("7", "bash\n");
    // Not processes, or processes already gone, or damaged entries: passed over.
    processo("self", "velarco\n");
    processo("0", "zero\n");
    processo("12a", "mezzo\n");
    processo("99", std::nullopt);
    processo("5", std::nullopt);
    fs::create_directory(radice / "proc/5/comm");
    std::ofstream(radice / "proc/3") << "a file\n";

    auto a = area(std::nullopt);
    const std::vector<AppInEsecuzione> elenco = a->inEsecuzione();
    ASSERT_EQ(elenco.size(), 2u);
    EXPECT_EQ(elenco[0].pid, 7);
    EXPECT_EQ(elenco[0].nome, "bash");
    EXPECT_EQ(elenco[0].percorso, std::nullopt);
    EXPECT_EQ(elenco[1].pid, 812);
    EXPECT_EQ(elenco[1].nome, "firefox-esr");
    EXPECT_EQ(elenco[1].percorso, "/usr/lib/firefox-esr/firefox-esr");
    for (const AppInEsecuzione& app : elenco) {
        EXPECT_EQ(app.bundle, std::nullopt);
        EXPECT_EQ(app.politica, PoliticaAttivazione::accessoria);
    }
    // No /proc at all: nothing runs.
    CartellaTemporanea vuota;
    EXPECT_TRUE(area(std::nullopt, vuota.percorso())->inEsecuzione().empty());
}

// On the real machine this test's own process is among them, under its own name.
TEST_F(AreaDiLavoroLinuxTest, TheMachinesOwnProcessesIncludeThisOne) {
    const std::vector<AppInEsecuzione> elenco = area(std::nullopt, "/")->inEsecuzione();
    const auto io = std::find_if(elenco.begin(), elenco.end(),
                                 [](const AppInEsecuzione& app) { return app.pid == ::getpid(); });
    ASSERT_NE(io, elenco.end());
    EXPECT_EQ(io->percorso, fs::read_symlink("/proc/self/exe").string());
}

// A process whose executable an entry starts is that application; its PATH is the entries'.
TEST_F(AreaDiLavoroLinuxTest, AProcessOfAnInstalledApplicationIsKnownByItsEntry) {
    const fs::path editor = dati.programma("editor");
    dati.app("a", "org.example.Editor.desktop", "Editor", "Exec=editor %F\n");
    processo("40", "editor\n", editor);
    processo("41", "altro\n", dati.programma("altro"));

    const std::vector<AppInEsecuzione> elenco = area(dati.bin().string())->inEsecuzione();
    ASSERT_EQ(elenco.size(), 2u);
    EXPECT_EQ(
        elenco[0],
        (AppInEsecuzione{40, "Editor", "org.example.Editor",
                         (dati.cartella("a") / "applications/org.example.Editor.desktop").string(),
                         PoliticaAttivazione::accessoria}));
    EXPECT_EQ(elenco[1].nome, "altro");
    EXPECT_EQ(elenco[1].bundle, std::nullopt);
}

TEST_F(AreaDiLavoroLinuxTest, ADesktopFileGivesItsIdAndNameAndThisAppItsOwnId) {
    const fs::path file = dati.app("a", "kde/org.example.Viewer.desktop", "Viewer");
    auto a = area(std::nullopt);
    EXPECT_EQ(a->bundleDi(file.string()), "kde-org.example.Viewer");
    EXPECT_EQ(a->nomeVisualizzato(file.string()), "Viewer");
    const fs::path altro = dati.scrivi(radice / "documento.txt", "testo");
    EXPECT_EQ(a->bundleDi(altro.string()), std::nullopt);
    EXPECT_EQ(a->nomeVisualizzato(altro.string()), "documento.txt");

    const QuestaApp questa = a->questaApp();
    EXPECT_EQ(questa.bundle, "io.github.velarco.Velarco");
    EXPECT_EQ(questa.pid, ::getpid());
    EXPECT_TRUE(questa.versione);
}

TEST_F(AreaDiLavoroLinuxTest, AWindowBelongsToTheEntryOfItsClassItsProgramOrItsClassName) {
    const fs::path editor = dati.programma("editor");
    const fs::path suo = dati.programma("suo");
    const fs::path sconosciuto = dati.programma("sconosciuto");
    const std::string voci = (dati.cartella("a") / "applications").string();
    dati.app("a", "org.example.Editor.desktop", "Editor", "Exec=editor\n");
    dati.app("a", "terminale.desktop", "Terminale", "Exec=suo\nStartupWMClass=Term-Win\n");
    dati.app("a", "org.example.Calcolatrice.desktop", "Calcolatrice");
    processo("40", "editor\n", editor);
    processo("41", "suo\n", suo);
    processo("42", "sconosciuto\n", sconosciuto);
    auto a = area(dati.bin().string());
    struct Caso {
        Pid pid;
        const char* istanza;
        const char* classe;
        const char* nome;
        std::optional<std::string> id;
    };
    const std::vector<Caso> casi = {
        // The StartupWMClass, of the class or the instance, before the program.
        {40, "term", "Term-win", "Terminale", "terminale"},
        {40, "term-win", "Altro", "Terminale", "terminale"},
        {40, "editor", "Editor", "Editor", "org.example.Editor"},
        {41, "x", "X", "Terminale", "terminale"},
        // No entry starts the program: the class names the entry, else the application.
        {42, "calcolatrice", "Calcolatrice", "Calcolatrice", "org.example.Calcolatrice"},
        {0, "", "calcolatrice", "Calcolatrice", "org.example.Calcolatrice"},
        {42, "ignoto", "Ignoto", "Ignoto", std::nullopt},
        {0, "ignoto", "", "ignoto", std::nullopt},
    };
    for (const Caso& caso : casi) {
        const AppInEsecuzione app =
            a->applicazioneDellaFinestra(caso.pid, caso.istanza, caso.classe);
        EXPECT_EQ(app.pid, caso.pid);
        EXPECT_EQ(app.nome, caso.nome) << caso.classe;
        EXPECT_EQ(app.bundle, caso.id) << caso.classe;
        EXPECT_EQ(app.politica, PoliticaAttivazione::normale);
        // The entry's file, else the program's.
        if (caso.id) {
            EXPECT_EQ(app.percorso, voci + "/" + *caso.id + ".desktop");
        } else if (caso.pid != 0) {
            EXPECT_EQ(app.percorso, sconosciuto.string());
        } else {
            EXPECT_EQ(app.percorso, std::nullopt);
        }
    }
    // This process's windows are this application's, whatever they say.
    const AppInEsecuzione questa = a->applicazioneDellaFinestra(::getpid(), "editor", "Term-Win");
    EXPECT_EQ(questa.bundle, a->questaApp().bundle);
    EXPECT_EQ(questa.pid, ::getpid());
}

}  // namespace
}  // namespace velarco
