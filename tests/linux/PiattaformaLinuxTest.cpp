#include "platform/linux/PiattaformaLinux.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../Stampe.h"
#include "MacchinaLinux.h"
#include "base/File.h"
#include "colour/ProfiliColore.h"
#include "colour/ProfiliStandard.h"
#include "monitor/DDC.h"
#include "monitor/MonitorASUS.h"
#include "monitor/Sistema.h"
#include "platform/macchina/PiattaformaDellaMacchina.h"
#include "platform/nulla/CartelleXdg.h"
#include "platform/linux/DisplayDrm.h"
#include "platform/linux/GestioneColoreColord.h"
#include "platform/sim/ModelloMonitor.h"

namespace velarco {
namespace {

Ambiente con(std::optional<std::string> radice) {
    return [radice](std::string_view nome) {
        return nome == "VELARCO_RADICE" ? radice : std::nullopt;
    };
}

TEST(PiattaformaLinux, TheRootIsTheVariablesAbsolutePathOrTheMachinesOwn) {
    EXPECT_EQ(radiceMacchina(con(std::nullopt)), "/");
    EXPECT_EQ(radiceMacchina(con("")), "/");
    EXPECT_EQ(radiceMacchina(con("relativa/radice")), "/");
    EXPECT_EQ(radiceMacchina(con("/tmp/radice")), "/tmp/radice");
}

TEST(PiattaformaLinux, TheLinuxPlatformRunsWhereDrmIsThereAndTheEmptyOneElsewhere) {
    RadiceFinta conDrm;
    conDrm.aggiungi({.nome = "card0-DP-1", .edid = edidProArt(1).byte()});
    auto suLinux = creaPiattaformaDesktopLinux(con(conDrm.percorso().string()));
    EXPECT_EQ(suLinux->serviziAV->elenca().size(), 1u);
    EXPECT_EQ(suLinux->display->online().size(), 1u);
    EXPECT_TRUE(dynamic_cast<ServiziAVLinux*>(suLinux->serviziAV.get()));

    CartellaTemporanea senzaDrm;
    auto nulla = creaPiattaformaDesktopLinux(con(senzaDrm.percorso().string()));
    EXPECT_FALSE(dynamic_cast<ServiziAVLinux*>(nulla->serviziAV.get()));
    EXPECT_TRUE(nulla->serviziAV->elenca().empty());
    EXPECT_TRUE(nulla->serviziAV->problemiAccesso().empty());
    // Every other service is the empty platform's, and none is missing.
    EXPECT_TRUE(suLinux->schermi && suLinux->areaDiLavoro && suLinux->eventi &&
                suLinux->avvioAlLogin && suLinux->cartelle && suLinux->http && suLinux->processi);
    // Colour profiles go through colord, with DRM or without.
    EXPECT_TRUE(dynamic_cast<GestioneColoreColord*>(suLinux->gestioneColore.get()));
    EXPECT_TRUE(dynamic_cast<GestioneColoreColord*>(nulla->gestioneColore.get()));
}

// On X11, Wayland or neither, with DRM or without, the desktop's shortcuts answer the
// system-shortcut check, never the Mac's settings.
TEST(PiattaformaLinux, TheDesktopsShortcutsAnswerOnEitherLinuxPlatform) {
    RadiceFinta conDrm;
    conDrm.aggiungi({.nome = "card0-DP-1", .edid = edidProArt(1).byte()});
    CartellaTemporanea senzaDrm;
    for (const std::filesystem::path& radice : {conDrm.percorso(), senzaDrm.percorso()}) {
        auto p = creaPiattaformaDesktopLinux(con(radice.string()));
        const auto desktop = p->abbreviazioni->delDesktop();
        ASSERT_TRUE(desktop) << radice;
        EXPECT_NE(std::ranges::find(*desktop,
                                    AbbreviazioneDesktop{118, 0x80000, L("Chiudi la finestra")}),
                  desktop->end());
        EXPECT_EQ(p->abbreviazioni->leggi(), std::nullopt);
    }
}

// DRM's displays cannot be arranged, and say why for the menu: a Wayland session is named as
// such, whichever way the session tells it.
TEST(PiattaformaLinux, DisplaysReadFromDrmSayWhyTheyCannotBeArranged) {
    RadiceFinta radice;
    radice.aggiungi({.nome = "card0-DP-1", .edid = edidProArt(1).byte()});
    struct Caso {
        std::map<std::string, std::string, std::less<>> variabili;
        MotivoDisplayFissi motivo;
    };
    const std::vector<Caso> casi = {
        {{}, MotivoDisplayFissi::senzaServer},
        {{{"DISPLAY", ":0"}}, MotivoDisplayFissi::senzaServer},
        {{{"WAYLAND_DISPLAY", ""}, {"XDG_SESSION_TYPE", "x11"}}, MotivoDisplayFissi::senzaServer},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}},
         MotivoDisplayFissi::sessioneWayland},
        {{{"XDG_SESSION_TYPE", "wayland"}}, MotivoDisplayFissi::sessioneWayland},
    };
    for (Caso caso : casi) {
        caso.variabili["VELARCO_RADICE"] = radice.percorso().string();
        const auto p = creaPiattaformaDesktopLinux(
            [&caso](std::string_view nome) -> std::optional<std::string> {
                const auto trovata = caso.variabili.find(nome);
                if (trovata == caso.variabili.end()) return std::nullopt;
                return trovata->second;
            });
        EXPECT_EQ(p->display->online().size(), 1u) << "the monitor link keeps its display";
        EXPECT_EQ(p->display->configura(), nullptr);
        EXPECT_EQ(p->display->motivoFissi(), caso.motivo) << caso.variabili.size();
    }
}

// Without a display server's services the hot keys, the front application (through the
// desktop's workspace over the empty one) and window moves say why they are missing, with the
// displays from DRM or without any: the Wayland session, else no X server.
TEST(PiattaformaLinux, TheDesktopsMissingServicesSayWhy) {
    RadiceFinta conDrm;
    conDrm.aggiungi({.nome = "card0-DP-1", .edid = edidProArt(1).byte()});
    CartellaTemporanea senzaDrm;
    struct Caso {
        std::map<std::string, std::string, std::less<>> variabili;
        MotivoDesktopAssente motivo;
    };
    const std::vector<Caso> casi = {
        {{}, MotivoDesktopAssente::senzaServer},
        {{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, MotivoDesktopAssente::senzaServer},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}},
         MotivoDesktopAssente::sessioneWayland},
        {{{"XDG_SESSION_TYPE", "wayland"}}, MotivoDesktopAssente::sessioneWayland},
    };
    for (const std::filesystem::path& radice : {conDrm.percorso(), senzaDrm.percorso()}) {
        for (Caso caso : casi) {
            caso.variabili["VELARCO_RADICE"] = radice.string();
            const auto p = creaPiattaformaDesktopLinux(
                [&caso](std::string_view nome) -> std::optional<std::string> {
                    const auto trovata = caso.variabili.find(nome);
                    if (trovata == caso.variabili.end()) return std::nullopt;
                    return trovata->second;
                });
            const std::string quale = radice.string() + " " + std::to_string(caso.variabili.size());
            EXPECT_EQ(p->tastiRapidi->motivoAssenza(), caso.motivo) << quale;
            EXPECT_EQ(p->areaDiLavoro->motivoPrimoPiano(), caso.motivo) << quale;
            EXPECT_EQ(p->accessibilita->motivoAssenza(), caso.motivo) << quale;
        }
    }
}

// The transport of the core on the Linux backend, in virtual time: discovery among several
// external connectors, Get VCP, a verified Set VCP and the capability string.
TEST(PiattaformaLinux, TheTransportFindsTheMonitorThatAnswersAndTalksToIt) {
    MacchinaLinux m("3=PA27JCV");
    m.scrivania();
    const EsitoDDC<ValoreVCP> luminosita = DDC::get(0x10);
    ASSERT_TRUE(luminosita);
    EXPECT_EQ(*luminosita, (ValoreVCP{50, 100}));
    EXPECT_TRUE(DDC::set(0x10, 70));
    EXPECT_EQ(DDC::get(0x10), (ValoreVCP{70, 100}));
    const EsitoDDC<DDC::TestoCapacita> capacita = DDC::capabilities();
    ASSERT_TRUE(capacita);
    EXPECT_EQ(capacita->testo, ModelloMonitor::pa27jcv().capacita);
    EXPECT_EQ(capacita->display, (IdentitaDisplay{1715, 0x27A1, 1}));
    // The silent Dell and the truncated one were probed and let go; only the ProArt's bus
    // stays open.
    EXPECT_EQ(m.bus().aperti(), 1u);
    EXPECT_TRUE(m.servizi().problemiAccesso().empty());
}

TEST(PiattaformaLinux, TheTransportFailsCleanlyOnEveryBrokenBus) {
    for (const char* bus : {"3=PA27JCV!corta", "3=PA27JCV!EACCES", "3=PA27JCV!sparisce1",
                            "3=PA27JCV!sparisce3", "3="}) {
        MacchinaLinux m(bus);
        m.scrivania();
        EXPECT_EQ(DDC::get(0x10), std::nullopt) << bus;
        EXPECT_EQ(DDC::capabilities(), std::nullopt) << bus;
        EXPECT_FALSE(DDC::set(0x10, 70)) << bus;
    }
}

// With the ProArt chosen only its bus is asked, and each way that bus breaks is the reason.
TEST(PiattaformaLinux, TheTransportSaysWhyTheChosenMonitorsBusFailed) {
    struct Caso {
        const char* bus;
        ErroreDDC motivo;
    };
    const std::vector<Caso> casi{
        {"3=PA27JCV!corta", ErroreDDC::letturaCorta},
        {"3=", ErroreDDC::nessunaRisposta},              // nothing at 0x37: ENXIO
        {"3=PA27JCV!sparisce1", ErroreDDC::guastoBus},   // the adapter went away: ENODEV
        {"3=PA27JCV!EACCES", ErroreDDC::nessunMonitor},  // no channel opens
    };
    for (const Caso& caso : casi) {
        MacchinaLinux m(caso.bus);
        m.scrivania();
        DDC::scegliDisplay(IdentitaDisplay{1715, 0x27A1, 1});
        EXPECT_EQ(DDC::get(0x10).errore(), caso.motivo) << caso.bus;
        EXPECT_EQ(DDC::silenzio(), caso.motivo) << caso.bus;
    }
}

TEST(PiattaformaLinux, TheTransportFindsTheMonitorAgainAfterItWasReplugged) {
    MacchinaLinux m("3=PA27JCV");
    m.scrivania();
    ASSERT_TRUE(DDC::get(0x10));
    const auto edid = edidProArt(1).byte();
    const auto monitor = m.bus().stacca(3);
    m.radice.scollega("card0-DP-1");
    EXPECT_EQ(DDC::get(0x10), std::nullopt);  // closed on the first failure, then forgotten
    EXPECT_EQ(m.bus().aperti(), 0u);
    // The probe, the read, and one failed request: then the channel was closed.
    EXPECT_EQ(m.chiamate().di("scrivi").size(), 3u);
    m.bus().attacca(3, monitor);
    m.radice.scrivi("card0-DP-1", "status", "connected\n");
    m.radice.scrivi("card0-DP-1", "edid", std::string(edid.begin(), edid.end()));
    EXPECT_EQ(DDC::get(0x10), (ValoreVCP{50, 100}));
}

// With the desktop's screens unknown, the ASUS display is named from the registry's EDID
// name; of two identical monitors the first connector's is the one.
TEST(PiattaformaLinux, TheASUSMonitorIsIdentifiedAndNamedFromItsEdid) {
    MacchinaLinux m("3=PA27JCV,4=PA27JCV");
    m.scrivania();
    MonitorASUS& asus = MonitorASUS::shared();
    asus.aggiorna();
    EXPECT_EQ(asus.displayID(), DisplayDrm::idDi("card0-DP-1"));
    EXPECT_EQ(asus.modello(), "PA27JCV");
    EXPECT_EQ(asus.nomeCompleto(), "ASUS ProArt PA27JCV");
    m.code().sfondo().pompa();
    EXPECT_TRUE(asus.capacitaLette());
    EXPECT_TRUE(asus.haModiProArt());
    EXPECT_EQ(m.impostazioni().testo("capacita.PA27JCV"), ModelloMonitor::pa27jcv().capacita);
}

// The information card tells which cable the monitor is on and its EDID serial; without a
// monitor the port is unknown, not left out.
TEST(PiattaformaLinux, TheInformationNamesTheMonitorsPortAndSerial) {
    {
        MacchinaLinux m("3=PA27JCV");
        m.scrivania();
        MonitorASUS::shared().aggiorna();
        const Sistema::Info info = Sistema::info();
        EXPECT_EQ(info.connettore, "DP-1");
        EXPECT_EQ(info.seriale, "1");
        EXPECT_EQ(info.firmware, "—");
    }
    MacchinaLinux m;
    MonitorASUS::shared().aggiorna();
    EXPECT_EQ(Sistema::info().connettore, "—");
}

// Colour profiles are kept where colour managers look for the user's own, XDG_DATA_HOME's
// "icc" folder (by default under ~/.local/share).
TEST(PiattaformaLinux, ColourProfilesGoToTheUsersDataFolder) {
    const char* prima = ::getenv("XDG_DATA_HOME");
    const std::optional<std::string> salvata =
        prima ? std::optional<std::string>(prima) : std::nullopt;
    CartellaTemporanea senzaDrm;
    const Ambiente ambiente = con(senzaDrm.percorso().string());
    ::setenv("XDG_DATA_HOME", "/dati/anna", 1);
    EXPECT_EQ(creaPiattaformaDesktopLinux(ambiente)->cartelle->profiliColore(), "/dati/anna/icc");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(creaPiattaformaDesktopLinux(ambiente)->cartelle->profiliColore(),
              CartelleXdg().home() / ".local/share/icc");
    if (salvata) ::setenv("XDG_DATA_HOME", salvata->c_str(), 1);
}

// On this machine, DRM or not, the displays turn with our own tool, never a Mac's.
TEST(PiattaformaLinux, TheRotationToolIsOurOwn) {
    RadiceFinta conDrm;
    conDrm.aggiungi({.nome = "card0-DP-1", .edid = edidProArt(1).byte()});
    CartellaTemporanea senzaDrm;
    for (const std::filesystem::path& radice : {conDrm.percorso(), senzaDrm.percorso()}) {
        const auto p = creaPiattaformaDellaMacchina(con(radice.string()));
        EXPECT_EQ(std::filesystem::path(p->strumentoRotazione).filename(), "velarco-ruota");
    }
}

// Start-up takes the runtime folder's locks and opens the settings file before the platform
// exists: it finds them where the platform, on DRM or without it, has them.
TEST(PiattaformaLinux, StartUpsFoldersAreThePlatformsOwn) {
    RadiceFinta conDrm;
    conDrm.aggiungi({.nome = "card0-DP-1", .edid = edidProArt(1).byte()});
    CartellaTemporanea senzaDrm;
    const std::unique_ptr<Cartelle> avvio = cartelleDellaMacchina();
    for (const std::filesystem::path& radice : {conDrm.percorso(), senzaDrm.percorso()}) {
        const auto p = creaPiattaformaDellaMacchina(con(radice.string()));
        EXPECT_EQ(p->cartelle->runtime(), avvio->runtime());
        EXPECT_EQ(p->cartelle->configurazione(), avvio->configurazione());
    }
}

// The Linux platform without the desktop's services asks no colour manager: every assignment
// fails plainly, the factory profile's too, and nothing is recorded as assigned; the mode's
// profile, made by us (a DisplayWidget Center file under the root is no source here), still
// lands in the profile folder.
TEST(PiattaformaLinux, AssigningAColourProfileIsNotAvailableAndFailsPlainly) {
    MacchinaLinux m("3=PA27JCV");
    m.scrivania();
    MonitorASUS::shared().aggiorna();
    m.code().sfondo().pompa();
    ASSERT_TRUE(MonitorASUS::shared().displayID());
    ASSERT_TRUE(scriviAtomico(ProfiliColore::sorgentiASUS() / "ASUS_Display_sRGB.icm", "sRGB"));
    EXPECT_FALSE(ProfiliColore::assegna(ProfiliColore::Scelta::asus("ASUS_Display_sRGB.icm")));
    EXPECT_FALSE(ProfiliColore::assegna(ProfiliColore::Scelta::fabbrica()));
    ProfiliColore::allinea(true);
    EXPECT_FALSE(ProfiliColore::assegnato());
    EXPECT_EQ(ProfiliColore::nomeAssegnato(), "\u2014");
    const ProfiliStandard::Standard& srgb = *ProfiliStandard::perFile("ASUS_Display_sRGB.icm");
    const std::vector<std::uint8_t> nostro =
        *ProfiliStandard::crea(srgb, ProfiliStandard::descrizione("PA27JCV", srgb));
    EXPECT_EQ(leggiFile(m.radice.percorso() / "home/utente/.local/share/icc/ASUS_Display_sRGB.icm"),
              std::string(nostro.begin(), nostro.end()));
}

TEST(PiattaformaLinux, AnASUSMonitorWithoutANameIsNamedByItsModelNumber) {
    MacchinaLinux m;
    m.radice.aggiungi(
        {.nome = "card0-HDMI-A-1", .edid = EdidDiProva{"AUS", 0x1234, 7, std::nullopt}.byte()});
    m.radice.aggiungi({.nome = "card0-DP-1", .edid = edidDell().byte()});
    MonitorASUS& asus = MonitorASUS::shared();
    asus.aggiorna();
    EXPECT_EQ(asus.displayID(), DisplayDrm::idDi("card0-HDMI-A-1"));
    EXPECT_EQ(asus.modello(), "ASUS 4660");
}

}  // namespace
}  // namespace velarco
