// The Linux workspace: URLs handed to xdg-open and the display settings to the desktop's own
// program, both found on a PATH of fake programs that record how they were run; the running
// processes from a fake /proc.
#include "platform/linux/AreaDiLavoroLinux.h"

#include <gtest/gtest.h>

#include <fstream>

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
            [path, bus = "unix:path=" + (radice / "nessun-bus").string()](
                std::string_view nome) -> std::optional<std::string> {
                if (nome == "PATH") return path;
                if (nome == "DBUS_SYSTEM_BUS_ADDRESS") return bus;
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
        {{"lxrandr", "xfce4-display-settings", "systemsettings", "gnome-control-center",
          "xdg-open"},
         {"gnome-control-center", "display"}},
        {{"lxrandr", "xfce4-display-settings", "systemsettings"},
         {"systemsettings", "kcm_kscreen"}},
        {{"lxrandr", "xfce4-display-settings"}, {"xfce4-display-settings"}},
        {{"lxrandr"}, {"lxrandr"}},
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

}  // namespace
}  // namespace velarco
