/*
 * Builds the menu from a simulated computer and monitor and checks which items exist, how they
 * read, whether they are enabled or checked, and what their actions cause. menu() builds a new
 * tree from the state of the moment, so a test changes something and calls it again; items are
 * found by the keys along their path. Actions go back through esegui: part of their effect is
 * immediate, the rest waits on queues or timers and appears after a pump or after virtual time has
 * passed. Where a monitor is needed, collega must come before the menu is read, and avvia must
 * come before an action that should reach the shell. Effects are read from the monitor's bus
 * register, the simulated computer and the recorded shell calls, and whole menus are compared with
 * text fixtures.
 */
#include "app/MenuBarra.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../DisplayFissi.h"
#include "../GestioneColoreConProblema.h"
#include "../MondoSimulato.h"
#include "../ServiziDesktopAssenti.h"
#include "platform/AreaDiLavoroInoltrata.h"
#include "app/AppDelegate.h"
#include "app/FinestreApp.h"
#include "app/Prefs.h"
#include "app/RichiesteUrl.h"
#include "base/File.h"
#include "base/Lingua.h"
#include "colour/Profili.h"
#include "colour/ProfiliColore.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "monitor/Immagine.h"
#include "monitor/Monitor.h"
#include "monitor/MonitorASUS.h"
#include "monitor/UltimoAvviso.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;
using Spunta = VoceMenu::Spunta;

// The shell, as the core sees it: every request but the menu's own written down in order.
struct FinestreSenzaMenu final : FinestreApp {
    void attaccaMenu() override {}
    void updateIcon() override { chiamate.push_back("updateIcon"); }
    void apriMenu() override {}
    void showPrefs() override { chiamate.push_back("showPrefs"); }
    void showPannello() override { chiamate.push_back("showPannello"); }
    void apriAbbina() override { chiamate.push_back("apriAbbina"); }
    // Names of the requests in the order they came; avvia empties it, so tests see what their own
    // actions caused.
    std::vector<std::string> chiamate;
};

// A copy of the item reached through the keys of its submenus, e.g. {"temperatura",
// "temperatura.5"}; none when there is no such item.
std::optional<VoceMenu> trova(const std::vector<VoceMenu>& menu,
                              const std::vector<std::string>& percorso) {
    // Points at the list searched at the current depth: the whole menu first, then the submenu of
    // each item found.
    const std::vector<VoceMenu>* livello = &menu;
    const VoceMenu* trovata = nullptr;
    for (const std::string& chiave : percorso) {
        // Cleared at every level; otherwise a key missing here would leave the parent from the
        // level above as the result.
        trovata = nullptr;
        for (const VoceMenu& voce : *livello) {
            // The search does not stop at a match, so a repeated key would give the last item.
            // controllaChiaviUniche keeps that from mattering.
            if (voce.chiave == chiave) trovata = &voce;
        }
        if (!trovata) return std::nullopt;
        livello = &trovata->sottomenu;
    }
    // Returns a copy because callers pass the temporary from menu(), which is gone when the
    // statement ends; a pointer into it would dangle. The path must hold at least one key, or
    // there is no item to copy.
    return *trovata;
}

void controllaChiaviUniche(const std::vector<VoceMenu>& menu) {
    // A new set for each level, so a key must be unique among its siblings but may occur again in
    // another submenu.
    std::set<std::string> viste;
    for (const VoceMenu& voce : menu) {
        EXPECT_TRUE(viste.insert(voce.chiave).second) << "key used twice: " << voce.chiave;
        controllaChiaviUniche(voce.sottomenu);
    }
}

// A laptop on the simulated computer, the polling thread not started: tests plug a monitor
// and run its rounds by hand.
class MenuBarraTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the simulated world is in place when the
    // language is chosen. Starting from Italian each time keeps a test that switches to English
    // from affecting the titles expected by the next.
    MenuBarraTest() { Lingua::impostaScelta(Lingua::italiano); }

    // Plugs `modello`, identifies it, runs one polling round (the menu then knows it is
    // connected) and reads every control once, as the polling thread does at start.
    void collega(ModelloMonitor modello = ModelloMonitor::pa27jcv(), bool leggiValori = true) {
        // The display's id is kept because it is part of item keys, such as "principale." followed
        // by the id.
        asus = mondo.collegaMonitor(std::move(modello));
        MonitorASUS::shared().aggiorna();
        // Identification has to finish before the polling round, which works on the identified
        // monitor.
        mondo.pompa();
        AppDelegate::shared().giro();
        // Passing false for `leggiValori` leaves the controls unread, which gives the menu of a
        // monitor that is known but has no values yet.
        if (leggiValori) Immagine::shared().aggiornaTutti();
        mondo.pompa();
    }
    // Starts the application as the shell does, keeping the polling thread's body unrun.
    void avvia() {
        // The last argument receives the body of the polling thread and drops it, so no round runs
        // unless the test calls giro().
        AppDelegate::shared().applicationDidFinishLaunching(finestre, {},
                                                            [](std::function<void()>) {});
        mondo.pompa();
        // The start itself asks things of the shell; forgetting them lets a test compare the whole
        // list with what it did.
        finestre.chiamate.clear();
    }

    // Nothing is cached here: a VoceMenu obtained earlier keeps its old title and state, so tests
    // call this again after each change.
    static std::vector<VoceMenu> menu() { return MenuBarra::shared().costruisci(); }
    static void esegui(const Azione& azione) { MenuBarra::shared().esegui(azione); }

    // Lets `durata` of virtual time pass, running whatever falls due.
    void attendi(Durata durata) {
        // The end is fixed from the time at the call, so attendi(100ms) followed by attendi(50ms)
        // reaches 150 ms in all, unless something in between moves the clock.
        mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + durata);
    }
    void scegliModo(int codice) {
        // The mode code goes in the high byte with 255 below it: code 5 gives 1535, or 0x05FF.
        esegui(Azione{Comando::scegli, {}, {0xE3, codice * 256 + 255}});
        // Long enough for the write and for the rereading of the controls that follows a mode
        // change two seconds later.
        attendi(5s);
    }

    // The values of the Set VCP frames written to `codice`, in order.
    std::vector<int> scrittureDi(std::uint8_t codice) const {
        std::vector<int> valori;
        // A local copy of the register, so the loop does not walk a temporary.
        const RegistroBus registro = mondo.monitor->registro();
        for (const auto& t : registro.trasferimenti()) {
            // A DDC/CI Set VCP message: 0x84 is the length 4 with the top bit set, 0x03 the
            // command, then the code, the high and low byte of the value and the checksum, six
            // bytes in all. Brightness 75 is 84 03 10 00 4B and the checksum. Requests to read are
            // shorter and drop out here.
            if (t.scrittura && t.byte.size() == 6 && t.byte[0] == 0x84 && t.byte[1] == 0x03 &&
                t.byte[2] == codice) {
                // Joins the high and the low byte: 0x0A and 0xFF give 0x0AFF.
                valori.push_back(t.byte[3] << 8 | t.byte[4]);
            }
        }
        return valori;
    }
    void scriviInHome(const std::filesystem::path& relativo, const std::string& contenuto) {
        const std::filesystem::path percorso = mondo.home() / relativo;
        // The simulated home does not have these folders yet, and writing the file does not get
        // far without its parent.
        std::filesystem::create_directories(percorso.parent_path());
        ASSERT_TRUE(scriviAtomico(percorso, contenuto));
    }
    // The user's Deskflow script, and with `acquisizione` the capture mode's configuration.
    void installaDeskflow(bool acquisizione) {
        scriviInHome("bin/deskflow-mode.sh", "#!/bin/sh\n");
        // The script must be executable, not merely present; the permissions are set after the
        // file exists.
        std::filesystem::permissions(mondo.home() / "bin/deskflow-mode.sh",
                                     std::filesystem::perms::owner_all);
        // An empty file is enough: it is the presence of this configuration that brings the
        // capture item into the menu.
        if (acquisizione) scriviInHome("Library/Deskflow/deskflow-mode-acq.conf", "");
    }
    std::vector<std::vector<std::string>> esecuzioniDeskflow() const {
        // One entry per run of the script, each with its arguments, in the order of the runs.
        return mondo.computer->argomentiDi((mondo.home() / "bin/deskflow-mode.sh").string());
    }

    // Compares the menu's dump with tests/fixtures/menu/<nome>.txt. With VELARCO_RISCRIVI_MENU
    // set the file is written from the menu instead, to be reviewed in the diff.
    static void confronta(const std::string& nome, const std::vector<VoceMenu>& voci) {
        // Done before the fixture is touched, so duplicate keys are reported even while the files
        // are being rewritten.
        controllaChiaviUniche(voci);
        const std::filesystem::path percorso =
            std::filesystem::path(VELARCO_FIXTURES) / "menu" / (nome + ".txt");
        const std::string dump = descrizioneTestuale(voci);
        if (std::getenv("VELARCO_RISCRIVI_MENU")) {
            ASSERT_TRUE(scriviAtomico(percorso, dump));
            return;
        }
        // A missing fixture becomes the text "(no file)", which fails as an ordinary difference
        // that shows the dump and the path.
        EXPECT_EQ(leggiFile(percorso).value_or("(no file)"), dump) << percorso;
    }

    MondoSimulato mondo;
    IdDisplay asus = 0;
    FinestreSenzaMenu finestre;
};

// Makes a monitor that starts in a mode the model does not have: the current value gets the code
// in its high byte, 17 * 256 + 255 = 0x11FF, and the firmware learns the mode. `ctrl` holds the
// codes of the controls that stay adjustable in it.
ModelloMonitor conModo(ModelloMonitor modello, std::uint8_t codice, std::set<std::uint8_t> ctrl) {
    modello.vcp[0xE3].corrente = static_cast<std::uint16_t>(codice * 256 + 255);
    modello.modi.push_back({codice, std::move(ctrl), {}});
    return modello;
}

// A machine whose monitor buses exist but cannot be opened.
class ServiziSenzaPermessi final : public ServiziAV {
  public:
    // No connection is listed, so the problems are all the menu can learn from these services.
    std::vector<VoceServizioAV> elenca() override { return {}; }
    std::shared_ptr<CanaleI2C> apri(const VoceServizioAV&) override { return nullptr; }
    std::vector<ProblemaAccesso> problemiAccesso() override {
        // One error for each kind of message: access denied, device missing, and another one that
        // is shown with the system's own text.
        return {{"/dev/i2c-3", EACCES}, {"/dev/i2c-4", ENOENT}, {"/dev/i2c-5", EIO}};
    }
};

// With two ASUS monitors the header says which one is driven and offers the other; two of one
// model are told apart by their serial where the system names no ports. Choosing moves the
// values shown to the chosen monitor's.
TEST_F(MenuBarraTest, SeveralAsusMonitorsOfferTheChoiceOfTheDrivenOne) {
    collega();
    EXPECT_FALSE(trova(menu(), {"monitor"})) << "one monitor: nothing to choose";
    // Shares the world's clock, so that its delays run in the same virtual time as the first
    // monitor's.
    auto gemello = std::make_shared<MonitorSimulato>(mondo.orologio(), ModelloMonitor::pa27jcv());
    gemello->impostaComputer(0x0F, true);
    ComputerSimulato::DisplaySimulato display = ComputerSimulato::asus("PA27JCV");
    // The id must differ from the first display's, since it is how the choice is stored and how
    // the item's key is made; the serial is what tells the two titles apart.
    display.info.id = 9;
    display.info.seriale = 2;
    display.info.uuid = "0A1B2C3D-0000-4000-8000-000000000009";
    mondo.computer->collegaMonitor(gemello, 0x0F, display);
    gemello->premiTastoModo(0x05);  // sRGB, with its own brightness
    // The choice appears after a new identification, which now finds two candidates and stays with
    // the one already driven.
    MonitorASUS::shared().aggiorna();

    // The item is wrapped in a list of one, because the dump works on a list of items; the submenu
    // comes with it.
    EXPECT_EQ(descrizioneTestuale({*trova(menu(), {"monitor"})}),
              "[ ] on  r0 Monitor: ASUS ProArt PA27JCV ▸\n"
              "    [x] on  r0 ASUS ProArt PA27JCV · seriale 1\n"
              "    [ ] on  r0 ASUS ProArt PA27JCV · seriale 2\n");
    esegui(*trova(menu(), {"monitor", "monitor.9"})->azione);
    EXPECT_EQ(MonitorASUS::shared().displayID(), 9u);
    EXPECT_EQ(trova(menu(), {"monitor", "monitor.9"})->spunta, Spunta::si);
    // Checked before the queues are pumped: the first monitor's values must go at once, or the
    // menu would show them under the second one's name until the new reading arrives.
    EXPECT_EQ(Immagine::shared().valore(Ctrl::luminosita), std::nullopt) << "not the first's";
    mondo.pompa();
    // If both monitors had the same brightness, the comparison that follows would pass even with
    // the wrong one's value.
    ASSERT_NE(*gemello->valore(0x10), *mondo.monitor->valore(0x10));
    EXPECT_EQ(Immagine::shared().valore(Ctrl::luminosita)->cur, *gemello->valore(0x10));
}

TEST_F(MenuBarraTest, ABusThatCannotBeOpenedSaysWhichAndWhatToDo) {
    mondo.mondo().piattaforma().serviziAV = std::make_unique<ServiziSenzaPermessi>();
    const std::vector<VoceMenu> voci = menu();
    // Gives a readable word when the line is absent, so a failure prints that and does not
    // dereference an empty optional.
    const auto riga = [&](const std::string& chiave) {
        const std::optional<VoceMenu> voce = trova(voci, {chiave});
        return voce ? voce->titolo : std::string("(none)");
    };
    EXPECT_EQ(riga("avviso./dev/i2c-3"),
              "/dev/i2c-3: accesso negato. Aggiungi il tuo utente al gruppo i2c, o installa la "
              "regola udev di Velarco");
    EXPECT_EQ(riga("avviso./dev/i2c-4"),
              "/dev/i2c-4 manca: carica il modulo i2c-dev (sudo modprobe i2c-dev)");
    EXPECT_EQ(riga("avviso./dev/i2c-5"), "/dev/i2c-5 non si apre: Input/output error");
    // The problem is put into words when the menu is built, so the same services give English text
    // from the next call on.
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(trova(menu(), {"avviso./dev/i2c-3"})->titolo,
              "/dev/i2c-3: access denied. Add your user to the i2c group, or install Velarco's "
              "udev rule");
}

// The machine's buses, shared with another DDC/CI program that holds them while `tenuto`.
class ServiziContesi final : public ServiziAV {
  public:
    // Owns the real services and puts its own channel around every one they open.
    explicit ServiziContesi(std::unique_ptr<ServiziAV> veri) : veri_(std::move(veri)) {}
    std::vector<VoceServizioAV> elenca() override { return veri_->elenca(); }
    std::shared_ptr<CanaleI2C> apri(const VoceServizioAV& voce) override {
        std::shared_ptr<CanaleI2C> vero = veri_->apri(voce);
        // A channel that could not be opened stays null; wrapping it would turn the failure into a
        // channel that breaks at its first use.
        return vero ? std::make_shared<Canale>(std::move(vero), tenuto) : nullptr;
    }

    // Channels hold a reference to this flag, so changing it also affects those already open. For
    // the same reason this object has to outlive them.
    bool tenuto = false;

  private:
    struct Canale final : CanaleI2C {
        Canale(std::shared_ptr<CanaleI2C> vero, const bool& tenuto)
            : vero(std::move(vero)), tenuto(tenuto) {}
        EsitoI2C scrivi(std::uint8_t chip, std::uint8_t indirizzo,
                        std::span<const std::uint8_t> dati) override {
            return vero->scrivi(chip, indirizzo, dati);
        }
        EsitoI2C leggi(std::uint8_t chip, std::uint8_t indirizzo,
                       std::span<std::uint8_t> dati) override {
            return vero->leggi(chip, indirizzo, dati);
        }
        // Contention shows when the bus is reserved, before any transfer. Reading and writing are
        // passed on unchanged, so a caller that skipped the reservation would not notice the other
        // program.
        EsitoI2C prenota() override { return tenuto ? EsitoI2C::conteso : EsitoI2C::fatto; }

        std::shared_ptr<CanaleI2C> vero;
        const bool& tenuto;
    };
    std::unique_ptr<ServiziAV> veri_;
};

// Another program keeping the bus is said under the status while it lasts, and the values
// read before stay as they were.
TEST_F(MenuBarraTest, AnotherProgramOnTheBusIsSaidAndTheValuesStay) {
    auto& servizi = mondo.mondo().piattaforma().serviziAV;
    auto contesi = std::make_unique<ServiziContesi>(std::move(servizi));
    // Taken before the pointer is moved: moving a unique_ptr does not move the object, so the
    // reference stays good while the platform owns it.
    ServiziContesi& altro = *contesi;
    servizi = std::move(contesi);
    // Comes after the exchange of services, so the monitor's channel is opened through the
    // wrapper.
    collega();
    const auto valori = Immagine::shared().valori();
    ASSERT_FALSE(valori.empty());
    altro.tenuto = true;
    // A refresh that cannot reserve the bus. It must leave a notice and must not clear or
    // overwrite the values.
    Immagine::shared().aggiornaTutti();
    const std::optional<VoceMenu> avviso = trova(menu(), {"avviso"});
    ASSERT_TRUE(avviso);
    EXPECT_EQ(avviso->titolo, "Un altro programma sta usando il monitor");
    EXPECT_EQ(Immagine::shared().valori(), valori);
    altro.tenuto = false;
    // The notice ends with a refresh that gets the bus, not when the flag changes.
    Immagine::shared().aggiornaTutti();
    EXPECT_FALSE(trova(menu(), {"avviso"}));
}

// A workspace whose "open" finds nothing to open, as a desktop with no display settings program.
class AreaCheNonApre final : public AreaDiLavoroInoltrata {
  public:
    using AreaDiLavoroInoltrata::AreaDiLavoroInoltrata;
    // Refuses every request to open; the rest is forwarded to the real workspace taken over by the
    // inherited constructor.
    bool apri(const std::string&) override { return false; }
};

// Something asked for that did not happen is told in one line under the status, for a minute,
// the latest replacing the one before.
TEST_F(MenuBarraTest, WhatDidNotHappenIsToldInOneLine) {
    struct Caso {
        const char* cosa;
        // Breaks one thing in the world. The rows share that world and nothing is restored, so
        // each row has to fail by its own cause whatever the rows before it left behind.
        std::function<void(MondoSimulato&)> prepara;
        Azione azione;
        std::string riga;
    };
    const auto rotazioneRifiutata = [](MondoSimulato& m) {
        // Replaces the rotation tool with one that starts and exits with 3, the code the message
        // must repeat. The next row differs in that its tool does not start at all.
        m.computer->installaProgramma(
            std::string(ComputerSimulato::percorsoRotazione),
            {.esegui = [](const std::vector<std::string>&) { return EsitoProcesso{.stato = 3}; }});
    };
    const std::vector<Caso> casi = {
        {"a rotation refused", rotazioneRifiutata, Azione{Comando::manual, {}, {90}},
         L("Rotazione a %1$d° rifiutata dallo schermo (%2$@, codice %3$d)", 90, "displayplacer",
           3)},
        {"a rotation tool that does not start",
         [](MondoSimulato&) {
             Mondo::corrente().impostazioni().imposta("displayplacer",
                                                      std::string("/nessuno/ruota"));
         },
         Azione{Comando::manual, {}, {180}},
         L("Rotazione a %1$d° non riuscita: %2$@ non si avvia", 180, "ruota")},
        {"no display settings program",
         [](MondoSimulato& m) {
             std::unique_ptr<AreaDiLavoro>& area = m.mondo().piattaforma().areaDiLavoro;
             area = std::make_unique<AreaCheNonApre>(std::move(area));
         },
         Azione{Comando::openDisplaySettings}, L("Impostazioni Monitor di macOS non si aprono")},
        {"a zone without the permission",
         [](MondoSimulato& m) {
             m.computer->modifica([](Stato& s) { s.accessibilitaConcessa = false; });
         },
         Azione{Comando::disponi, "2c", {1}},
         L("Zona non applicata: %@", L("Velarco non ha il permesso di spostare le finestre"))},
    };
    collega();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.cosa);
        // Also proves that the line of the previous row has expired, so the one found below is
        // new.
        EXPECT_FALSE(trova(menu(), {"avviso.ultimo"}));
        caso.prepara(mondo);
        esegui(caso.azione);
        mondo.pompa();
        // Some failures come later than the action, since a zone is applied after a short delay.
        // Two seconds cover that and are well within the life of the line.
        attendi(2s);
        const std::optional<VoceMenu> riga = trova(menu(), {"avviso.ultimo"});
        ASSERT_TRUE(riga);
        EXPECT_EQ(riga->titolo, caso.riga);
        attendi(UltimoAvviso::durata);
        EXPECT_FALSE(trova(menu(), {"avviso.ultimo"}));
    }
    // A link that means nothing; the next one told replaces it.
    RichiesteUrl::apri({"velarco://bogus/xyz"});
    EXPECT_EQ(trova(menu(), {"avviso.ultimo"})->titolo,
              L("Link non compreso, nulla è cambiato: %@", "velarco://bogus/xyz"));
    // Sent while the first line is still showing: there is one place for such messages, and the
    // later one takes it without waiting for the minute to end.
    RichiesteUrl::apri({"velarco://modo/altro"});
    EXPECT_EQ(trova(menu(), {"avviso.ultimo"})->titolo,
              L("Link non compreso, nulla è cambiato: %@", "velarco://modo/altro"));
    // In the language of the moment it is read.
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(trova(menu(), {"avviso.ultimo"})->titolo,
              "Link not understood, nothing changed: velarco://modo/altro");
}

// Where the displays cannot be arranged, everything that would arrange or rotate them is shown
// disabled under one line that says why, in the interface language; the monitor's own
// controls and its inputs stay as they are.
TEST_F(MenuBarraTest, DisplaysThatCannotBeArrangedDisableTheirItemsUnderOneReason) {
    collega();
    // Both the submenus and items inside them are listed, because disabling just the parent would
    // leave its children enabled in the tree.
    const std::vector<std::vector<std::string>> spenti = {
        {"principale"},
        {"principale", "principale." + std::to_string(asus)},
        {"disponi"},
        {"disponi", "zona.0"},
        {"rotazioneAutomatica"},
        {"ruota"},
        {"ruota", "ruota.90"},
    };
    const std::vector<std::vector<std::string>> accesi = {
        {"pannello"},   {"schermo.mac"}, {"cursore.luminosita"}, {"impostazioniMonitor"},
        {"preferenze"},
    };
    struct Caso {
        Lingua lingua;
        MotivoDisplayFissi motivo;
        std::string riga;
    };
    const std::vector<Caso> casi = {
        {Lingua::italiano, MotivoDisplayFissi::sessioneWayland,
         "Rotazione e disposizione degli schermi non disponibili in questa sessione (Wayland)"},
        {Lingua::english, MotivoDisplayFissi::sessioneWayland,
         "Display rotation and arrangement are not available in this session (Wayland)"},
        {Lingua::italiano, MotivoDisplayFissi::senzaServer,
         "Rotazione e disposizione degli schermi non disponibili: nessun server X con RandR"},
        {Lingua::english, MotivoDisplayFissi::senzaServer,
         "Display rotation and arrangement are not available: no X server with RandR"},
    };
    for (const Caso& caso : casi) {
        Lingua::impostaScelta(caso.lingua);
        // Swaps the display service in place with the monitor still plugged in, so the differences
        // in the menu come from the reason alone.
        DisplayFissi::installa(mondo.mondo().piattaforma(), caso.motivo);
        const std::vector<VoceMenu> m = menu();
        controllaChiaviUniche(m);
        const std::optional<VoceMenu> riga = trova(m, {"schermiFissi"});
        ASSERT_TRUE(riga) << caso.riga;
        EXPECT_EQ(riga->titolo, caso.riga);
        EXPECT_FALSE(riga->abilitata);
        // The reason is a line to read: disabled and with no action behind it.
        EXPECT_FALSE(riga->azione);
        for (const std::vector<std::string>& percorso : spenti) {
            const std::optional<VoceMenu> voce = trova(m, percorso);
            ASSERT_TRUE(voce) << percorso.back();
            EXPECT_FALSE(voce->abilitata) << percorso.back() << ": " << caso.riga;
        }
        for (const std::vector<std::string>& percorso : accesi) {
            const std::optional<VoceMenu> voce = trova(m, percorso);
            ASSERT_TRUE(voce) << percorso.back();
            EXPECT_TRUE(voce->abilitata) << percorso.back() << ": " << caso.riga;
        }
    }
    // The last row leaves English and the other reason in force; the fixture is recorded in
    // Italian with the Wayland one.
    Lingua::impostaScelta(Lingua::italiano);
    DisplayFissi::installa(mondo.mondo().piattaforma(), MotivoDisplayFissi::sessioneWayland);
    confronta("schermi-fissi", menu());
}

// A colour manager that took no profile says why once, after the ProArt modes it follows, in
// the interface language; none after a success.
TEST_F(MenuBarraTest, AColourManagerThatTookNoProfileSaysWhyOnce) {
    collega();
    EXPECT_FALSE(trova(menu(), {"problemaColore"}));
    struct Caso {
        Lingua lingua;
        ProblemaColore problema;
        std::string riga;
    };
    // Three kinds of problem, told apart by `Tipo`; the manager's own detail appears at the end of
    // the sentence only for a refused profile.
    const std::vector<Caso> casi = {
        {Lingua::italiano,
         {ProblemaColore::Tipo::nonInEsecuzione, "colord", {}},
         "colord non è in esecuzione"},
        {Lingua::english,
         {ProblemaColore::Tipo::nonInEsecuzione, "colord", {}},
         "colord is not running"},
        {Lingua::english,
         {ProblemaColore::Tipo::displaySconosciuto, "colord", {}},
         "colord does not know this display"},
        {Lingua::english,
         {ProblemaColore::Tipo::profiloRifiutato, "colord", "bad ICC"},
         "colord refused the color profile: bad ICC"},
    };
    for (const Caso& caso : casi) {
        Lingua::impostaScelta(caso.lingua);
        GestioneColoreConProblema::installa(mondo.mondo().piattaforma(), caso.problema);
        const std::vector<VoceMenu> m = menu();
        controllaChiaviUniche(m);
        // Searched by iterator and not with trova, because the position in the list is needed as
        // well as the content.
        const auto riga = std::find_if(
            m.begin(), m.end(), [](const VoceMenu& v) { return v.chiave == "problemaColore"; });
        ASSERT_NE(riga, m.end()) << caso.riga;
        EXPECT_EQ(riga->titolo, caso.riga);
        EXPECT_FALSE(riga->azione);
        const auto modi =
            std::find_if(m.begin(), m.end(), [](const VoceMenu& v) { return v.chiave == "modo"; });
        // A difference of 1 means that no other item stands between the list of modes and the line
        // that explains the problem.
        EXPECT_EQ(riga - modi, 1) << "right after the modes";
    }
    Lingua::impostaScelta(Lingua::italiano);
}

TEST_F(MenuBarraTest, WhereEverythingWorksThereIsNoReasonLine) {
    collega();
    const std::vector<VoceMenu> m = menu();
    // The counterpart of the tests that take a service away: these keys must be absent, not merely
    // empty, when nothing is missing.
    for (const char* chiave :
         {"schermiFissi", "scorciatoieAssenti", "primoPianoAssente", "finestreAssenti"}) {
        EXPECT_FALSE(trova(m, {chiave})) << chiave;
    }
    for (const char* chiave : {"principale", "disponi", "rotazioneAutomatica", "ruota"}) {
        EXPECT_TRUE(trova(m, {chiave})->abilitata) << chiave;
    }
}

// Each desktop service the session lacks gets one line saying why, the zones are disabled with
// their line, and everything else works as before (the displays here can be arranged).
TEST_F(MenuBarraTest, EachMissingDesktopServiceSaysWhyOnce) {
    collega();
    struct Caso {
        Lingua lingua;
        MotivoDesktopAssente motivo;
        // The three services are reported separately, each with its own sentence for the same
        // reason.
        std::string scorciatoie, primoPiano, finestre;
    };
    const std::vector<Caso> casi = {
        {Lingua::italiano, MotivoDesktopAssente::sessioneWayland,
         "Scorciatoie globali non disponibili in questa sessione (Wayland)",
         "Modalità per app non disponibili in questa sessione (Wayland)",
         "Disposizione delle finestre non disponibile in questa sessione (Wayland)"},
        {Lingua::english, MotivoDesktopAssente::senzaServer,
         "Global shortcuts are not available: no X server",
         "Per-app modes are not available: no X server",
         "Window arrangement is not available: no X server"},
        {Lingua::italiano, MotivoDesktopAssente::senzaWindowManager,
         "Scorciatoie globali non disponibili: nessun window manager",
         "Modalità per app non disponibili: nessun window manager",
         "Disposizione delle finestre non disponibile: nessun window manager"},
    };
    for (const Caso& caso : casi) {
        Lingua::impostaScelta(caso.lingua);
        // Takes away shortcuts, foreground watching and window arrangement together and leaves the
        // display service alone.
        ServiziDesktopAssenti::installa(mondo.mondo().piattaforma(), caso.motivo);
        const std::vector<VoceMenu> m = menu();
        controllaChiaviUniche(m);
        // Pairs each key with its expected title, so that the three lines go through the same
        // checks.
        for (const auto& [chiave, titolo] : {std::pair{"scorciatoieAssenti", caso.scorciatoie},
                                             std::pair{"primoPianoAssente", caso.primoPiano},
                                             std::pair{"finestreAssenti", caso.finestre}}) {
            const std::optional<VoceMenu> riga = trova(m, {chiave});
            ASSERT_TRUE(riga) << chiave << ": " << titolo;
            EXPECT_EQ(riga->titolo, titolo);
            EXPECT_FALSE(riga->abilitata);
            EXPECT_FALSE(riga->azione);
        }
        for (const std::vector<std::string>& percorso :
             std::vector<std::vector<std::string>>{{"disponi"}, {"disponi", "zona.0"}}) {
            EXPECT_FALSE(trova(m, percorso)->abilitata) << percorso.back();
        }
        // The line about fixed displays belongs to another service and must not appear for this
        // reason.
        EXPECT_FALSE(trova(m, {"schermiFissi"}));
        for (const char* chiave : {"pannello", "ruota", "rotazioneAutomatica", "preferenze"}) {
            EXPECT_TRUE(trova(m, {chiave})->abilitata) << chiave;
        }
    }
}

TEST_F(MenuBarraTest, AMonitorWithoutProArtModesHasNoPerAppModesToMiss) {
    collega(ModelloMonitor::vg27aq());
    ServiziDesktopAssenti::installa(mondo.mondo().piattaforma(),
                                    MotivoDesktopAssente::sessioneWayland);
    const std::vector<VoceMenu> m = menu();
    // Modes per application need a monitor that has such modes. Where it has none, the missing
    // service takes nothing from the user, so its line is left out while the other two stay.
    EXPECT_FALSE(trova(m, {"primoPianoAssente"}));
    EXPECT_TRUE(trova(m, {"scorciatoieAssenti"}));
    EXPECT_TRUE(trova(m, {"finestreAssenti"}));
}

TEST_F(MenuBarraTest, DumpWithoutAnAsusMonitor) {
    confronta("nessun-monitor", menu());
}

TEST_F(MenuBarraTest, DumpOfAProArtInSrgb) {
    collega();
    // Chosen through the menu's own action, so the dump shows the state after the write and the
    // rereading, with the controls this mode locks.
    scegliModo(5);
    confronta("proart-srgb", menu());
}

TEST_F(MenuBarraTest, DumpOfAProArtInAnHdrMode) {
    // HDR HLG BT.2100: brightness, sharpness and the gains stay adjustable.
    collega(conModo(ModelloMonitor::pa27jcv(), 17, {0x10, 0x87, 0x16, 0x18, 0x1A}));
    confronta("proart-hdr", menu());
}

TEST_F(MenuBarraTest, DumpOfATufMonitor) {
    collega(ModelloMonitor::vg27aq());
    confronta("tuf", menu());
}

TEST_F(MenuBarraTest, DumpInEnglishWithDeskflowInstalled) {
    Lingua::impostaScelta(Lingua::english);
    // With the script and the capture configuration both there, the dump covers the two optional
    // items in English.
    installaDeskflow(true);
    collega();
    confronta("english", menu());
}

TEST_F(MenuBarraTest, ItemsCarryTheirActionsKeyEquivalentsTooltipsAndIndentation) {
    collega();
    const auto m = menu();
    struct Atteso {
        std::vector<std::string> percorso;
        Azione azione;
        // Empty by default, as the indentation is 0, so a row states only what differs; both are
        // still compared for every item.
        std::string tasto{};
        int rientro = 0;
    };
    // Keys carry the value in decimal while actions are written in hexadecimal: gamma.30720 is
    // 0x7800, since 120 * 256 = 30720. A mode is sent with 0xFF as its low byte, a gamma with
    // 0x00.
    const std::vector<Atteso> attesi = {
        {{"pannello"}, {Comando::showPannello}, "p"},
        {{"principale", "principale." + std::to_string(asus)},
         {Comando::scegliPrincipale, {}, {asus}}},
        {{"schermo.pc"}, {Comando::setMode, "pc"}, "", 1},
        {{"schermo.pbp"}, {Comando::setMode, "pbp"}, "", 1},
        {{"rileva"}, {Comando::rilevaCollegamenti}, "", 1},
        {{"modo", "modo.5"}, {Comando::scegli, {}, {0xE3, 0x05FF}}},
        {{"temperatura", "temperatura.15"}, {Comando::scegli, {}, {0x14, 15}}},
        {{"gamma", "gamma.30720"}, {Comando::scegli, {}, {0x72, 0x7800}}},
        {{"disponi", "zona.1"}, {Comando::disponi, "2c", {1}}},
        {{"disponi", "cambiaDisposizione"}, {Comando::showPannello}},
        {{"rotazioneAutomatica"}, {Comando::toggleAuto}},
        {{"ruota", "ruota.270"}, {Comando::manual, {}, {270}}},
        {{"preferenze"}, {Comando::showPrefs}, ","},
        {{"impostazioniMonitor"}, {Comando::openDisplaySettings}},
        {{"esci"}, {Comando::esci}, "q"},
    };
    for (const Atteso& atteso : attesi) {
        const std::optional<VoceMenu> voce = trova(m, atteso.percorso);
        ASSERT_TRUE(voce) << atteso.percorso.back();
        // The item's action is optional; comparing it directly makes an item without an action
        // fail here and not crash.
        EXPECT_EQ(voce->azione, atteso.azione) << voce->chiave;
        EXPECT_EQ(voce->tasto, atteso.tasto) << voce->chiave;
        EXPECT_EQ(voce->rientro, atteso.rientro) << voce->chiave;
    }
    for (const char* chiave : {"modo", "temperatura", "gamma", "avanzate"}) {
        EXPECT_EQ(trova(m, {chiave})->rientro, 1) << chiave;
    }
    EXPECT_EQ(trova(m, {"rileva"})->suggerimento,
              "Prova gli ingressi del monitor per sapere dove c'è un computer acceso (quelli con "
              "un computer si vedono per un attimo)");
    const std::optional<VoceMenu> luminosita = trova(m, {"cursore.luminosita"});
    ASSERT_TRUE(luminosita);
    // A slider is described by its own record and not by an action: the code it moves, the value
    // to show and the maximum.
    EXPECT_EQ(luminosita->tipo, VoceMenu::Tipo::cursore);
    EXPECT_EQ(luminosita->riga.ctrl, 0x10);
    EXPECT_EQ(luminosita->riga.valore, 50);
    EXPECT_EQ(luminosita->riga.massimo, 100);
}

TEST_F(MenuBarraTest, TheStudioDisplayCopyNeedsDciP3AndAStudioDisplay) {
    collega();
    EXPECT_FALSE(trova(menu(), {"copiaStudio"})) << "no Studio Display yet";

    mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    const std::vector<VoceMenu> voci = menu();
    // Looked up in the stored `voci` and not in a new menu, because the positions checked below
    // refer to the same list.
    const std::optional<VoceMenu> copia = trova(voci, {"copiaStudio"});
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->titolo, "Profilo: Copia impostazioni Display Studio");
    EXPECT_EQ(copia->azione, Azione{Comando::applicaProfiloStudio});
    EXPECT_EQ(copia->rientro, 1);
    EXPECT_EQ(copia->suggerimento, Profili::dettaglio());
    EXPECT_NE(copia->suggerimento.find("luminosità 75%"), std::string::npos);
    // Right below the picture header, before the mode list.
    const auto posizione = [&](const std::string& chiave) {
        // Counts the items before the key. A missing key gives the size of the list, so the
        // equality below cannot hold for an item that is not there.
        return std::ranges::find(voci, chiave, &VoceMenu::chiave) - voci.begin();
    };
    EXPECT_EQ(posizione("copiaStudio"), posizione("immagine") + 1);
    EXPECT_LT(posizione("copiaStudio"), posizione("modo"));

    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(trova(menu(), {"copiaStudio"})->titolo, "Profile: Copy Studio Display settings");

    esegui(Azione{Comando::applicaProfiloStudio});
    attendi(5s);
    // One write of mode 10, 10 * 256 + 255 = 0x0AFF, and one of brightness 75, the same figure the
    // tooltip promises.
    EXPECT_EQ(scrittureDi(0xE3), std::vector<int>{0x0AFF});
    EXPECT_EQ(scrittureDi(0x10), std::vector<int>{75});
    EXPECT_TRUE(Profili::ultimoApplicato());
}

TEST_F(MenuBarraTest, NoStudioDisplayCopyWithoutDciP3) {
    mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    ModelloMonitor senzaDciP3 = ModelloMonitor::pa27jcv();
    // Neither declared in the capabilities nor known to the firmware.
    std::erase(senzaDciP3.vcp[0xE3].valori, 0x0A);
    // Both traces have to go: with the capabilities corrected and the mode still in the firmware,
    // the monitor would only be hiding it.
    std::erase_if(senzaDciP3.modi, [](const auto& modo) { return modo.codice == 0x0A; });
    senzaDciP3.capacita = ModelloMonitor::componiCapacita(senzaDciP3.nome, senzaDciP3.vcp);
    collega(std::move(senzaDciP3));
    // Modes are still offered, so the missing item is due to this one mode and not to a monitor
    // without any.
    ASSERT_TRUE(trova(menu(), {"modo"}));
    EXPECT_FALSE(trova(menu(), {"copiaStudio"}));

    // Nor on a monitor without ProArt modes.
    mondo.computer->scollegaDisplay(asus);
    collega(ModelloMonitor::vg27aq());
    EXPECT_FALSE(trova(menu(), {"copiaStudio"}));
}

TEST_F(MenuBarraTest, WhiteMatchingFollowsTheStudioDisplayCopyWhenTheMonitorHasGains) {
    collega();
    // The action ends in a request to the shell, which is known to the application only after it
    // has started.
    avvia();
    EXPECT_FALSE(trova(menu(), {"abbinaBianco"})) << "no Studio Display yet";

    mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    const std::vector<VoceMenu> voci = menu();
    const auto posizione = [&](const std::string& chiave) {
        return std::ranges::find(voci, chiave, &VoceMenu::chiave) - voci.begin();
    };
    const std::optional<VoceMenu> abbina = trova(voci, {"abbinaBianco"});
    ASSERT_TRUE(abbina);
    EXPECT_EQ(abbina->titolo, "Abbina il bianco allo Studio Display…");
    EXPECT_EQ(abbina->rientro, 1);
    EXPECT_TRUE(abbina->abilitata);
    EXPECT_EQ(posizione("abbinaBianco"), posizione("copiaStudio") + 1);
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(trova(menu(), {"abbinaBianco"})->titolo, "Match white to the Studio Display…");

    // Uses the item copied before the language changed: the action carries a command and no text,
    // so it works in either language.
    esegui(*abbina->azione);
    EXPECT_EQ(finestre.chiamate, std::vector<std::string>{"apriAbbina"});
}

TEST_F(MenuBarraTest, NoWhiteMatchingWithoutAllThreeGains) {
    mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    ModelloMonitor senzaVerde = ModelloMonitor::pa27jcv();
    // Removes one of the three gains, 0x18, and composes the string again so that the capabilities
    // agree. White matching needs 0x16, 0x18 and 0x1A together, and two of them are not enough.
    senzaVerde.vcp.erase(0x18);
    senzaVerde.capacita = ModelloMonitor::componiCapacita(senzaVerde.nome, senzaVerde.vcp);
    collega(std::move(senzaVerde));
    // The copy is still offered, which shows that the second display is seen and that the missing
    // gain alone hides the matching item.
    ASSERT_TRUE(trova(menu(), {"copiaStudio"}));
    EXPECT_FALSE(trova(menu(), {"abbinaBianco"}));
}

TEST_F(MenuBarraTest, ATemperatureOutsideTheListIsNamedNowhereAndCheckedNowhere) {
    // 0x0B is the monitor's "user 1" preset, which the list does not offer.
    ModelloMonitor tuf = ModelloMonitor::vg27aq();
    tuf.vcp[0x14].corrente = 0x0B;
    collega(tuf);
    const std::optional<VoceMenu> temperatura = trova(menu(), {"temperatura"});
    ASSERT_TRUE(temperatura);
    // With a value outside the list the title stays bare, with no colon and no name, and no choice
    // is checked as if it were close enough.
    EXPECT_EQ(temperatura->titolo, "Temperatura colore");
    ASSERT_EQ(temperatura->sottomenu.size(), 3u) << "6500K, 7500K and 9300K are declared";
    for (const VoceMenu& scelta : temperatura->sottomenu) {
        EXPECT_EQ(scelta.spunta, Spunta::no) << scelta.titolo;
    }

    // Neither pumped nor waited for: the title and the check that follow come from the value
    // stored at the moment of choosing, before the monitor has been written.
    esegui(Azione{Comando::scegli, {}, {0x14, 6}});
    const std::optional<VoceMenu> scelta = trova(menu(), {"temperatura"});
    EXPECT_EQ(scelta->titolo, "Temperatura colore: 7500K") << "the cache shows a choice at once";
    EXPECT_EQ(trova(menu(), {"temperatura", "temperatura.6"})->spunta, Spunta::si);
}

TEST_F(MenuBarraTest, GammaIsMatchedByItsHighByte) {
    collega();
    ASSERT_EQ(Immagine::shared().valore(Ctrl::gamma)->cur, 0x78FF) << "the monitor's low byte";
    // The item for 2.2 carries 0x7800 and the monitor reports 0x78FF. Comparing whole values would
    // check nothing; comparing 0x78 with 0x78 finds the choice.
    const std::optional<VoceMenu> gamma = trova(menu(), {"gamma"});
    ASSERT_TRUE(gamma);
    EXPECT_EQ(gamma->titolo, "Gamma: 2.2");
    // Collects every checked title, so a second check beside the right one also fails.
    std::vector<std::string> spuntate;
    for (const VoceMenu& scelta : gamma->sottomenu) {
        if (scelta.spunta == Spunta::si) spuntate.push_back(scelta.titolo);
    }
    EXPECT_EQ(spuntate, std::vector<std::string>{"2.2"});
}

TEST_F(MenuBarraTest, PictureControlsAreEnabledByTheCurrentMode) {
    collega();
    struct Caso {
        int modo;
        // Names as in `tutti`, where a slash separates the submenu from the item inside it.
        std::set<std::string> abilitati;
    };
    const std::set<std::string> tutti = {"cursore.luminosita",
                                         "cursore.contrasto",
                                         "temperatura",
                                         "gamma",
                                         "avanzate/cursore.lucBlu",
                                         "avanzate/cursore.gainR",
                                         "avanzate/cursore.offB",
                                         "cursore.volume"};
    // Each row gives a mode and what remains adjustable in it. Mode 1 locks nothing; mode 5, sRGB,
    // leaves contrast and volume; 11 and 22 differ in the temperature, which only 11 keeps.
    const std::vector<Caso> casi = {
        {1, tutti},
        {5, {"cursore.contrasto", "cursore.volume"}},
        {11,
         {"cursore.luminosita", "cursore.contrasto", "temperatura", "avanzate/cursore.gainR",
          "avanzate/cursore.offB", "cursore.volume"}},
        {22,
         {"cursore.luminosita", "cursore.contrasto", "avanzate/cursore.gainR",
          "avanzate/cursore.offB", "cursore.volume"}},
    };
    for (const Caso& caso : casi) {
        // All rows use one monitor and change its mode in turn, so the enabled state must follow
        // the current mode and keep nothing of the previous one.
        scegliModo(caso.modo);
        const auto m = menu();
        for (const std::string& nome : tutti) {
            // "avanzate/cursore.gainR" becomes the path avanzate, cursore.gainR; a name without a
            // slash is a path of one key.
            const std::size_t barra = nome.find('/');
            const std::optional<VoceMenu> voce =
                barra == std::string::npos
                    ? trova(m, {nome})
                    : trova(m, {nome.substr(0, barra), nome.substr(barra + 1)});
            ASSERT_TRUE(voce) << nome;
            // Checks both directions: a control absent from the row's set has to be disabled.
            EXPECT_EQ(voce->abilitata, caso.abilitati.contains(nome))
                << nome << " in mode " << caso.modo;
        }
        const std::optional<VoceMenu> modi = trova(m, {"modo"});
        // The modes stay open in every row, otherwise a mode that locks the controls could not be
        // left from the menu.
        EXPECT_TRUE(modi->abilitata);
        for (const VoceMenu& modo : modi->sottomenu) {
            EXPECT_TRUE(modo.abilitata) << modo.titolo;
            // Compares two truth values, so the current mode must be checked and all the others
            // must not.
            EXPECT_EQ(modo.spunta == Spunta::si, modo.chiave == "modo." + std::to_string(caso.modo))
                << modo.titolo;
        }
    }
}

TEST_F(MenuBarraTest, SlidersNeedAKnownValue) {
    collega(ModelloMonitor::pa27jcv(), false);  // one round: only the mode is read
    const auto m = menu();
    const std::optional<VoceMenu> luminosita = trova(m, {"cursore.luminosita"});
    EXPECT_FALSE(luminosita->abilitata);
    EXPECT_EQ(luminosita->riga.valore, std::nullopt);
    // An ellipsis takes the place of the number while the value is unknown, though the maximum of
    // 100 is already there for drawing the slider.
    EXPECT_EQ(luminosita->riga.numero(), "…");
    EXPECT_EQ(luminosita->riga.massimo, 100);
    EXPECT_TRUE(trova(m, {"temperatura"})->abilitata) << "a choice needs no value";
    EXPECT_EQ(trova(m, {"temperatura"})->titolo, "Temperatura colore");
}

TEST_F(MenuBarraTest, AModeTheListDoesNotKnowLocksNothing) {
    ModelloMonitor ignoto = ModelloMonitor::pa27jcv();
    ignoto.vcp[0xE3].corrente = 0x02FF;  // code 2 is no ProArt mode
    collega(ignoto);
    const auto m = menu();
    EXPECT_EQ(trova(m, {"immagine"})->titolo, "Immagine") << "no mode name while it is unknown";
    // One item of each kind, some inside submenus; gamma.20480 is 0x5000, since 80 * 256 = 20480.
    // With an unknown mode there is nothing to say what it locks, so all stay enabled.
    for (const std::vector<std::string>& percorso :
         std::vector<std::vector<std::string>>{{"cursore.luminosita"},
                                               {"temperatura"},
                                               {"gamma", "gamma.20480"},
                                               {"avanzate", "cursore.lucBlu"},
                                               {"modo", "modo.10"}}) {
        EXPECT_TRUE(trova(m, percorso)->abilitata) << percorso.back();
    }
    const std::optional<VoceMenu> modi = trova(m, {"modo"});
    // None of the offered modes has code 2, so a check on any of them would name a mode the
    // monitor is not in.
    for (const VoceMenu& modo : modi->sottomenu) {
        EXPECT_EQ(modo.spunta, Spunta::no) << modo.titolo;
    }
}

TEST_F(MenuBarraTest, TwoDisplaysOfferTheMainDisplaySubmenu) {
    // The submenu needs two displays to choose from; the laptop's own does not count as a choice.
    EXPECT_FALSE(trova(menu(), {"principale"})) << "the laptop alone";
    collega();
    const std::optional<VoceMenu> principale = trova(menu(), {"principale"});
    ASSERT_TRUE(principale);
    EXPECT_EQ(principale->titolo, "Monitor principale: Built-in Retina Display");
    ASSERT_EQ(principale->sottomenu.size(), 2u);
    EXPECT_EQ(principale->sottomenu[0].spunta, Spunta::si);
    EXPECT_EQ(principale->sottomenu[1].titolo, "ASUS PA27JCV");
    EXPECT_EQ(principale->sottomenu[1].spunta, Spunta::no);

    // The item's own action is used, so the id it carries is tested too; value() throws if there
    // is none.
    esegui(principale->sottomenu[1].azione.value());
    // Changing the main display is queued work, and the title follows only after it has run.
    mondo.pompa();
    EXPECT_EQ(trova(menu(), {"principale"})->titolo, "Monitor principale: ASUS PA27JCV");
    EXPECT_EQ(trova(menu(), {"principale", "principale." + std::to_string(asus)})->spunta,
              Spunta::si);
}

TEST_F(MenuBarraTest, TheWindowZoneBlockFollowsTheChosenLayout) {
    struct Caso {
        std::optional<std::string> layout;
        std::string titolo;
        std::vector<std::string> zone;
    };
    // The row without a layout has to come first: a preference set by a later row stays, and the
    // default of two columns would no longer be seen.
    const std::vector<Caso> casi = {
        {std::nullopt, "Disponi finestra (Due colonne)", {"Sinistra", "Destra"}},
        {"4q",
         "Disponi finestra (Quattro quadranti)",
         {"Alto sinistra", "Alto destra", "Basso sinistra", "Basso destra"}},
        {"1", "Disponi finestra (Schermo intero)", {"Tutto lo schermo"}},
    };
    for (const Caso& caso : casi) {
        if (caso.layout) mondo.impostazioni().imposta("layoutMultiFrame", *caso.layout);
        const auto m = menu();
        const std::optional<VoceMenu> disponi = trova(m, {"disponi"});
        ASSERT_TRUE(disponi);
        EXPECT_EQ(disponi->titolo, caso.titolo);
        std::vector<std::string> zone;
        for (const VoceMenu& voce : disponi->sottomenu) {
            // The submenu also holds an item that opens the panel to change the layout; filtering
            // by command leaves the zones alone in the list.
            if (voce.azione && voce.azione->comando == Comando::disponi)
                zone.push_back(voce.titolo);
        }
        EXPECT_EQ(zone, caso.zone);
        EXPECT_TRUE(trova(m, {"sep.disponi"}));
    }
    // A layout that is not in the list removes the whole block, not just its zones. The separator
    // goes with it, so that two do not end up side by side.
    mondo.impostazioni().imposta("layoutMultiFrame", std::string("5x"));
    EXPECT_FALSE(trova(menu(), {"disponi"}));
    EXPECT_FALSE(trova(menu(), {"sep.disponi"})) << "nor the separator after it";
}

TEST_F(MenuBarraTest, DisplayWidgetCenterPausesAndASilentSensorIsReported) {
    ModelloMonitor muto = ModelloMonitor::pa27jcv();
    muto.vcp[0xAA].corrente = 0;  // a reading out of 1...4 is no reading
    collega(muto);
    // The monitor is connected and the round has run, so an empty reading here means an unusable
    // sensor and not a round that has yet to come.
    ASSERT_EQ(AppDelegate::shared().lastSensor(), std::nullopt);
    EXPECT_EQ(trova(menu(), {"avviso"})->titolo, "Sensore non leggibile");

    // No round runs between this and the check: the menu looks at the running applications when it
    // is built. The pause takes the same key as the sensor line and wins over it while both apply.
    const Pid dwc = mondo.computer->avviaApp({{0, "DisplayWidget Center"}, {}, true});
    EXPECT_EQ(trova(menu(), {"avviso"})->titolo, "In pausa: DisplayWidget Center è aperto");
    mondo.computer->terminaApp(dwc);

    // The stand now gives 1, a valid position, but the menu shows the last reading, so a round is
    // needed before the line goes.
    mondo.monitor->giraSupporto(1);
    AppDelegate::shared().giro();
    EXPECT_FALSE(trova(menu(), {"avviso"}));
}

TEST_F(MenuBarraTest, WithoutASensorNoSensorLineAndNoAutomaticRotation) {
    collega(ModelloMonitor::vg27aq());
    const auto m = menu();
    // A monitor that has no sensor is not the same as one whose sensor fails: nothing is reported,
    // and rotation by hand is still offered.
    EXPECT_FALSE(trova(m, {"avviso"}));
    EXPECT_FALSE(trova(m, {"rotazioneAutomatica"}));
    EXPECT_TRUE(trova(m, {"ruota"}));
}

TEST_F(MenuBarraTest, ScreenModeItemsFollowTheConnectionsTheSwitchAndTheModeFile) {
    collega();
    struct Caso {
        std::optional<int> mac, altro;
        bool occupato;
        std::string intestazione, titoloMac, titoloPc;
        // Expected state of the three mode items and of the detection, in that order.
        bool macAttivo, pcAttivo, pbpAttivo, rilevaAttivo;
    };
    // With nothing known only detection is enabled. Input 0x1A alone enables the first mode, and a
    // second computer enables all three. A switch in progress disables everything, detection
    // included. An input with no name, 99, is shown as "#99" and works like the others.
    const std::vector<Caso> casi = {
        {std::nullopt, std::nullopt, false, "Schermo", "Tutto Mac",
         "Tutto PC · nessun computer rilevato", false, false, false, true},
        {0x1A, std::nullopt, false, "Schermo", "Tutto Mac (USB-C)",
         "Tutto PC · nessun computer rilevato", true, false, false, true},
        {0x1A, 0x11, false, "Schermo", "Tutto Mac (USB-C)", "Tutto PC (HDMI)", true, true, true,
         true},
        {0x1A, 0x11, true, "Schermo · cambio in corso…", "Tutto Mac (USB-C)", "Tutto PC (HDMI)",
         false, false, false, false},
        {0x1A, 99, false, "Schermo", "Tutto Mac (USB-C)", "Tutto PC (#99)", true, true, true, true},
    };
    for (const Caso& caso : casi) {
        // Writes the stored connections directly, without probing the monitor, so each row tests
        // the menu and not the detection.
        Collegamenti::modifica([&caso](Collegamenti::Stato& r) {
            r.mac = caso.mac;
            // The list persists from row to row; without this an input of the previous row would
            // still count as present.
            r.presenti.clear();
            if (caso.altro) r.presenti.push_back(*caso.altro);
        });
        Schermo::segnaOccupato(caso.occupato);
        const auto m = menu();
        EXPECT_EQ(trova(m, {"schermo"})->titolo, caso.intestazione);
        EXPECT_EQ(trova(m, {"schermo.mac"})->titolo, caso.titoloMac);
        EXPECT_EQ(trova(m, {"schermo.pc"})->titolo, caso.titoloPc);
        EXPECT_EQ(trova(m, {"schermo.mac"})->abilitata, caso.macAttivo) << caso.titoloPc;
        EXPECT_EQ(trova(m, {"schermo.pc"})->abilitata, caso.pcAttivo) << caso.titoloPc;
        EXPECT_EQ(trova(m, {"schermo.pbp"})->abilitata, caso.pbpAttivo) << caso.titoloPc;
        EXPECT_EQ(trova(m, {"rileva"})->abilitata, caso.rilevaAttivo) << caso.titoloPc;
    }
    Schermo::segnaOccupato(false);

    // A message left by the switching appears as an indented line that cannot be chosen, under the
    // block it refers to.
    Collegamenti::impostaMessaggio("Nessun segnale sull'ingresso del PC");
    // The check follows the recorded mode, not the input the monitor is showing: nothing has been
    // switched here, and the item is checked all the same.
    Schermo::scriviModo("pc");
    const auto m = menu();
    const std::optional<VoceMenu> messaggio = trova(m, {"schermo.messaggio"});
    ASSERT_TRUE(messaggio);
    EXPECT_EQ(messaggio->titolo, "Nessun segnale sull'ingresso del PC");
    EXPECT_FALSE(messaggio->abilitata);
    EXPECT_EQ(messaggio->rientro, 1);
    EXPECT_EQ(trova(m, {"schermo.pc"})->spunta, Spunta::si);
    EXPECT_EQ(trova(m, {"schermo.mac"})->spunta, Spunta::no);
}

TEST_F(MenuBarraTest, NoScreenModeBlockWithASingleInput) {
    ModelloMonitor unico = ModelloMonitor::pa27jcv();
    // One declared input leaves nothing to switch to. The capability string is composed again
    // below, since that is where the menu learns the inputs from.
    unico.vcp[0x60].valori = {0x1A};
    unico.capacita = ModelloMonitor::componiCapacita(unico.nome, unico.vcp);
    collega(unico);
    EXPECT_FALSE(trova(menu(), {"schermo"}));
    EXPECT_FALSE(trova(menu(), {"sep.schermo"}));
}

TEST_F(MenuBarraTest, DeskflowItemsAppearWithTheScriptAndTheCaptureConfiguration) {
    collega();
    EXPECT_FALSE(trova(menu(), {"mouseMac"}));
    // The script alone brings the item that resets the mouse; the capture mode also needs its own
    // configuration file.
    installaDeskflow(false);
    EXPECT_TRUE(trova(menu(), {"mouseMac"}));
    EXPECT_FALSE(trova(menu(), {"acquisizione"}));
    installaDeskflow(true);
    const std::optional<VoceMenu> acquisizione = trova(menu(), {"acquisizione"});
    ASSERT_TRUE(acquisizione);
    EXPECT_EQ(acquisizione->spunta, Spunta::no);
    EXPECT_EQ(acquisizione->suggerimento,
              "Per il PC visto sul Mac con la scheda di acquisizione: ⌃⌥⌘W passa al PC, ⌃⌥⌘M "
              "torna al Mac");

    // The script records its mode in Deskflow's configuration, which the item reads back.
    esegui(*acquisizione->azione);
    EXPECT_EQ(trova(menu(), {"acquisizione"})->spunta, Spunta::si);
    esegui(Azione{Comando::toggleAcquisizione});
    esegui(Azione{Comando::resetMouse});
    // Three runs: the first toggle enters capture with "acq", the second finds it on and returns
    // with "mac", and the mouse reset uses the same "mac".
    EXPECT_EQ(esecuzioniDeskflow(),
              (std::vector<std::vector<std::string>>{{"acq"}, {"mac"}, {"mac"}}));
    EXPECT_EQ(trova(menu(), {"acquisizione"})->spunta, Spunta::no);
}
// A temperature or gamma chosen in the menu assigns the colour profile 3 s later, even when
// the stored key already names it, and so does a mode; a slider does not.
TEST_F(MenuBarraTest, ColourChoicesAssignTheProfileThreeSecondsLater) {
    collega();
    const std::filesystem::path risorse = ProfiliColore::sorgentiASUS();
    for (const char* file : {"ASUS_Display_sRGB.icm", "ASUS_Display_DCIP3.icm"}) {
        // Each file holds its own name; the profiles have to exist to be assigned, and here their
        // content is not looked at.
        ASSERT_TRUE(scriviAtomico(risorse / file, file));
    }
    const std::string uuid = *mondo.mondo().piattaforma().display->info(asus)->uuid;
    // A path that no profile has. Set as the assigned one, it is overwritten if an assignment
    // takes place and stays if none does.
    const std::filesystem::path segnaposto = "/segnaposto";
    auto assegnato = [&] {
        // Read through the computer's own accessor, and absent when the display has no entry, so
        // that "never assigned" differs from the placeholder.
        return mondo.computer->leggi([&](const ComputerSimulato::Stato& s) {
            const auto trovato = s.profili.find(uuid);
            return trovato == s.profili.end() ? std::nullopt : trovato->second;
        });
    };
    auto segna = [&] {
        mondo.computer->modifica([&](ComputerSimulato::Stato& s) { s.profili[uuid] = segnaposto; });
    };
    // Mode 10 makes the DCI-P3 profile the right one, and the temperature and gamma choices below
    // must assign it again.
    scegliModo(10);
    attendi(5s);
    const std::filesystem::path dciP3 = ProfiliColore::cartella() / "ASUS_Display_DCIP3.icm";
    EXPECT_EQ(assegnato(), dciP3);
    for (const Azione& scelta : std::vector<Azione>{{Comando::scegli, {}, {0x14, 6}},
                                                    {Comando::scegli, {}, {0x72, 0x8C00}}}) {
        // Restores the stored name to the right profile while the display holds the placeholder.
        // Code that trusted the stored name would skip the assignment, and the placeholder would
        // remain.
        ProfiliColore::impostaAssegnato(std::string("ASUS_Display_DCIP3.icm"));
        segna();
        // Measured from the choice: the write itself lets virtual time pass.
        const Durata quando = mondo.adesso();
        esegui(scelta);
        // Waits for what is left up to 2.9 s after the choice: if the action already took 50 ms,
        // it waits 2850 ms. The check 200 ms later is then at 3.1 s, so the two enclose the 3 s
        // delay.
        attendi(quando + 2900ms - mondo.adesso());
        EXPECT_EQ(assegnato(), segnaposto) << scelta.numeri[0];
        attendi(200ms);
        EXPECT_EQ(assegnato(), dciP3) << scelta.numeri[0];
        // Lets what the choice started come to an end, so no late assignment falls into the next
        // turn.
        attendi(5s);
    }

    scegliModo(5);
    attendi(5s);
    EXPECT_EQ(assegnato(), ProfiliColore::cartella() / "ASUS_Display_sRGB.icm");
    segna();
    // Ten seconds are far beyond the delay; the placeholder still in place shows that a slider
    // started no assignment at all.
    MenuBarra::shared().cursoreMosso(0x10, 40);
    attendi(10s);
    EXPECT_EQ(assegnato(), segnaposto);
}

TEST_F(MenuBarraTest, ChoicesAndSlidersGoThroughTheWriteQueue) {
    collega();
    // This write gets into the queue first, so the slider's values pile up behind it and are
    // replaced there: of 70, 71, 72 and 73 only the last is sent.
    esegui(Azione{Comando::scegli, {}, {0x14, 6}});
    MenuBarra::shared().cursoreMosso(0x10, 70);
    for (int v : {71, 72, 73}) MenuBarra::shared().cursoreMosso(0x10, v);
    EXPECT_EQ(Immagine::shared().valore(Ctrl::luminosita)->cur, 73) << "shown at once";
    attendi(10s);
    EXPECT_EQ(scrittureDi(0x14), std::vector<int>{6});
    EXPECT_EQ(scrittureDi(0x10), std::vector<int>{73})
        << "values replaced before the queue gets to them are never written";

    // What no item carries changes nothing.
    const std::size_t prima = mondo.monitor->registro().trasferimenti().size();
    // Codes that are no menu choice, values outside 16 bits, a missing value, a zone or layout
    // that does not exist, an angle that is no quarter turn and a negative display. 0x110 is there
    // because cutting it to one byte would give 0x10, a valid code.
    for (const Azione& sbagliata : std::vector<Azione>{
             {Comando::scegli, {}, {0xAA, 1}},
             {Comando::scegli, {}, {0x10, 0x10000}},
             {Comando::scegli, {}, {0x10, -1}},
             {Comando::scegli, {}, {0x110, 5}},
             {Comando::scegli, {}, {0x10}},
             {Comando::disponi, "2c", {7}},
             {Comando::disponi, "zz", {0}},
             {Comando::manual, {}, {45}},
             {Comando::scegliPrincipale, {}, {-1}},
             // The panel's, which carries the same [code, value] as a menu choice.
             {Comando::imposta, {}, {0x10, 30}},
         }) {
        esegui(sbagliata);
    }
    // The slider's entrance has to refuse an unknown code as well, since it does not pass through
    // esegui.
    MenuBarra::shared().cursoreMosso(0xAA, 3);
    attendi(10s);
    // No transfer of any kind, not even a read, and below no rotation: the wrong requests stop
    // before they reach the queues.
    EXPECT_EQ(mondo.monitor->registro().trasferimenti().size(), prima);
    EXPECT_TRUE(mondo.rotazioni().empty());
}

TEST_F(MenuBarraTest, ChoosingAModeRereadsEveryControlTwoSecondsLater) {
    collega();
    ASSERT_EQ(Immagine::shared().valore(Ctrl::luminosita)->cur, 50);
    esegui(Azione{Comando::scegli, {}, {0xE3, 0x05FF}});
    // Stops just short of two seconds, when the mode is already written but the stored brightness
    // is still that of the old mode.
    attendi(1900ms);
    EXPECT_EQ(scrittureDi(0xE3), std::vector<int>{0x05FF});
    EXPECT_EQ(Immagine::shared().valore(Ctrl::luminosita)->cur, 50) << "not read again yet";
    // Now 2.1 s after the choice. The monitor has a brightness for each mode, so 50 becomes 35
    // although nobody wrote it.
    attendi(200ms);
    EXPECT_EQ(Immagine::shared().valore(Ctrl::luminosita)->cur, 35) << "sRGB's own brightness";
    EXPECT_EQ(trova(menu(), {"immagine"})->titolo, "Immagine · sRGB");
}

TEST_F(MenuBarraTest, ManualRotationTurnsAutomaticRotationOffAndRotatesInTheBackground) {
    collega();
    avvia();
    ASSERT_TRUE(Prefs::shared().enabled());
    EXPECT_EQ(trova(menu(), {"rotazioneAutomatica"})->spunta, Spunta::si);
    EXPECT_EQ(trova(menu(), {"ruota", "ruota.0"})->spunta, Spunta::si);

    // The preference and the icon change inside this call, while the rotation waits for the pump;
    // the checks before and after the pump separate the two.
    esegui(Azione{Comando::manual, {}, {270}});
    EXPECT_FALSE(Prefs::shared().enabled());
    EXPECT_EQ(finestre.chiamate, std::vector<std::string>{"updateIcon"});
    EXPECT_TRUE(mondo.rotazioni().empty()) << "not on the main queue";
    mondo.pompa();
    ASSERT_EQ(mondo.rotazioni().size(), 1u);
    // The first argument of the first run of the rotation tool; the angle closes it, and what
    // comes before describes the display.
    EXPECT_TRUE(mondo.rotazioni()[0][0].ends_with(" degree:270"));
    const auto m = menu();
    EXPECT_EQ(trova(m, {"ruota", "ruota.270"})->spunta, Spunta::si);
    EXPECT_EQ(trova(m, {"ruota", "ruota.0"})->spunta, Spunta::no);
    EXPECT_EQ(trova(m, {"stato"})->titolo, "ASUS ProArt PA27JCV · verticale (270°)");
    EXPECT_EQ(trova(m, {"rotazioneAutomatica"})->spunta, Spunta::no);

    // Turning the automatic rotation back on asks for the icon a second time, and the list keeps
    // both requests.
    esegui(Azione{Comando::toggleAuto});
    EXPECT_TRUE(Prefs::shared().enabled());
    EXPECT_EQ(finestre.chiamate, (std::vector<std::string>{"updateIcon", "updateIcon"}));
}

TEST_F(MenuBarraTest, ArrangingMovesTheFrontWindowOnceTheMenuHasClosed) {
    mondo.computer->modifica([](Stato& s) {
        // A screen of known size with a 25 point menu bar, which the zones must leave free.
        s.display.front().info.limiti = {0, 0, 1920, 1080};
        s.display.front().barraMenu = 25;
    });
    const Pid editor = mondo.computer->avviaApp(
        {{0, "TextEdit", "com.apple.TextEdit", "/Applications/TextEdit.app"}, {}, true});
    mondo.computer->aggiungiFinestra(editor, {0, "Nota", {100, 200}, {800, 600}});
    // The window to move is that of the front application, so this one has to be active before the
    // menu acts.
    mondo.computer->attivaApp(editor);
    mondo.pompa();
    auto finestra = [&] {
        return mondo.computer->leggi([editor](const Stato& s) {
            // Reads the window again at each call, because the position is compared before and
            // after the delay.
            for (const auto& app : s.app) {
                if (app.info.pid == editor) return app.finestre.front();
            }
            return ComputerSimulato::FinestraSimulata{};
        });
    };

    esegui(*trova(menu(), {"disponi", "zona.1"})->azione);
    mondo.pompa();
    // Without a pause the menu could still be the front element; 100 ms after the choice nothing
    // may have moved, and 50 ms later the window is in its place.
    attendi(100ms);
    EXPECT_EQ(finestra().posizione, (Punto{100, 200})) << "the menu is still closing";
    attendi(50ms);
    // Zone 1 of two columns is the right half: x = 1920 / 2 = 960, y = 25 below the menu bar,
    // width 960 and height 1080 - 25 = 1055.
    EXPECT_EQ(finestra().posizione, (Punto{960, 25}));
    EXPECT_EQ(finestra().dimensione, (Dimensione{960, 1055}));
}

TEST_F(MenuBarraTest, WindowsSettingsAndSwitchingGoWhereTheyBelong) {
    collega();
    avvia();
    for (const Comando comando :
         {Comando::showPannello, Comando::showPrefs, Comando::openDisplaySettings, Comando::esci}) {
        esegui(Azione{comando});
    }
    // Four commands but two requests to the shell: the system settings are opened by address
    // through the workspace, and quitting is not among the shell's recorded requests.
    EXPECT_EQ(finestre.chiamate, (std::vector<std::string>{"showPannello", "showPrefs"}));
    EXPECT_EQ(mondo.computer->leggi([](const Stato& s) { return s.urlAperti; }),
              std::vector<std::string>{
                  "x-apple.systempreferences:com.apple.Displays-Settings.extension"});

    // The mode items and the detection item queue their work for the switching; a word
    // that is no mode queues nothing.
    CodaManuale& cambi = mondo.code().seriale("collegamenti.cambi");
    // Gives the detection a computer to find on input 0x11; until it has run, the item for that
    // mode is disabled.
    mondo.monitor->impostaComputer(0x11, true);
    esegui(Azione{Comando::setMode, "tv"});
    EXPECT_EQ(cambi.inAttesa(), 0u);
    esegui(*trova(menu(), {"rileva"})->azione);
    mondo.pompa();
    ASSERT_EQ(Collegamenti::altro(), 0x11) << "the detection found the PC on HDMI";
    esegui(*trova(menu(), {"schermo.pc"})->azione);
    // Exactly one piece of work is waiting and none has been done inside the call, so choosing the
    // item does not block the menu.
    EXPECT_EQ(cambi.inAttesa(), 1u);
    // Virtual time, enough for the whole switch. Only afterwards do the monitor's input and the
    // recorded mode have to agree.
    attendi(30s);
    EXPECT_EQ(mondo.monitor->ingresso(), 0x11);
    EXPECT_EQ(Schermo::mode(), "pc");
    // Taken from a new menu, which reflects the finished switch, and run in the other direction to
    // show that the way back works from the same items.
    esegui(*trova(menu(), {"schermo.mac"})->azione);
    attendi(30s);
    EXPECT_EQ(mondo.monitor->ingresso(), MondoSimulato::usbC);
    EXPECT_EQ(Schermo::mode(), "mac");
}

}  // namespace
}  // namespace velarco
