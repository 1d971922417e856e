/*
 * Sends the actions of the menu, the panel and the white-matching controls through their
 * dispatchers in a simulated world and checks what each one leads to. Tables hold the cases: an
 * action, what must be true right after it and what must be true a minute later. The first test
 * runs each case in a world of its own and makes sure no command is left out. The second uses the
 * same tables to learn which commands belong to which dispatcher, then expects the others to
 * change nothing. The third gives the panel malformed arguments and expects the same.
 */
#include "panel/AzioniPannello.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../Stampe.h"
#include "MondoPannello.h"
#include "app/MenuBarra.h"
#include "app/Prefs.h"
#include "colour/Profili.h"
#include "colour/ProfiliColore.h"
#include "finestre/Finestre.h"
#include "finestre/Schermi.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "panel/AbbinaView.h"
#include "panel/ManualeView.h"
#include "perapp/PresetApp.h"
#include "update/Aggiornamenti.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;

// The input the second computer sits behind. Cases that switch to the PC expect exactly this value
// written to the monitor.
constexpr std::uint8_t hdmi = 0x11;

// The rule that the per-app cases remove, change or add. Its mode is 5, so the case that sets mode
// 8 makes a visible change.
const PresetApp::Regola safari{"com.apple.Safari", "Safari", "/Applications/Safari.app", 5};

// The dispatchers of the descriptions' actions: the menu's, the panel's, the white matching's.
enum class Chi { menu, pannello, abbina };

// Names the dispatcher in failure traces. Each enumerator returns inside the switch, and the last
// return is there for a value outside them.
const char* nomeDi(Chi chi) {
    switch (chi) {
        case Chi::menu:
            return "MenuBarra";
        case Chi::pannello:
            return "AzioniPannello";
        case Chi::abbina:
            return "AbbinaView";
    }
    return "";
}

// The panel's world with the ProArt monitor read, a second computer on behind HDMI, the Mac's
// input known, the user's Deskflow script installed and an editor in front with one window;
// every notice of the model and of the white-matching controls written down.
class Scrivania : public MondoPannello {
  public:
    // Builds the world in a fixed order: devices and editor first, then the preferences and a
    // refresh, and last the counters and snapshots. Anything moved below the snapshots would be
    // taken for an effect of the action under test.
    Scrivania() {
        collega();
        mondo.monitor->impostaComputer(hdmi, true);
        Collegamenti::impostaMac(MondoSimulato::usbC);
        mondo.scriviInHome("bin/deskflow-mode.sh", "#!/bin/sh\n");
        // The script must be executable as well as present; owner_all includes the right to run
        // it.
        std::filesystem::permissions(mondo.home() / "bin/deskflow-mode.sh",
                                     std::filesystem::perms::owner_all);
        editor = mondo.computer->avviaApp(
            {{0, "TextEdit", "com.apple.TextEdit", "/Applications/TextEdit.app"}, {}, true});
        // The position {100, 200} is the mark for "not moved", which several cases and
        // nullaCambiato compare against.
        mondo.computer->aggiungiFinestra(editor, {0, "Nota", {100, 200}, {800, 600}});
        // The editor is put in front so that the layout actions have a window to work on.
        mondo.computer->attivaApp(editor);
        Prefs::shared().setEnabled(true);
        m().aggiorna();
        mondo.pompa();
        // Drops the window calls made during the set-up, since cases compare the whole list.
        finestre.chiamate.clear();
        // The observers are added once the set-up has settled, so both counters start from zero
        // for the action.
        m().osserva([this](PannelloModel::Proprieta) { ++notifiche; });
        m().osservaAspetto([this] { ++aspetto; });
        impostazioniPrima = mondo.impostazioni().tutte();
        trasferimentiPrima = mondo.trasferimenti();
    }

    // The panel is the default dispatcher. The menu and the panel are reached through their shared
    // objects, the white matching through this world's own view.
    void esegui(const Azione& azione, Chi chi = Chi::pannello) {
        switch (chi) {
            case Chi::menu:
                MenuBarra::shared().esegui(azione);
                break;
            case Chi::pannello:
                AzioniPannello::shared().esegui(azione);
                break;
            case Chi::abbina:
                abbina.esegui(azione);
                break;
        }
    }

    // The settings stored since the world was set up.
    std::map<std::string, Valore> impostazioniNuove() {
        std::map<std::string, Valore> nuove;
        for (const auto& [chiave, valore] : mondo.impostazioni().tutte()) {
            const auto prima = impostazioniPrima.find(chiave);
            // A key counts when it is new or its value differs from the snapshot. A key that was
            // removed, or written again with the same value, does not appear.
            if (prima == impostazioniPrima.end() || prima->second != valore) nuove[chiave] = valore;
        }
        return nuove;
    }
    // One entry for each run of the script, holding its arguments, so {{"mac"}} means a single run
    // with the one argument mac.
    std::vector<std::vector<std::string>> esecuzioniDeskflow() const {
        return mondo.computer->argomentiDi((mondo.home() / "bin/deskflow-mode.sh").string());
    }
    Punto posizioneEditor() const {
        return mondo.computer->leggi([this](const Stato& s) {
            for (const auto& app : s.app) {
                // Takes the editor's first window, so the editor must have one, as the constructor
                // sees to.
                if (app.info.pid == editor) return app.finestre.front().posizione;
            }
            return Punto{};
        });
    }
    // Every write to the input control is kept, in order. Comparing with a list of one value
    // therefore also proves that the switch was sent just once.
    std::vector<int> scrittureIngresso() const {
        std::vector<int> valori;
        for (const auto& s : mondo.scrittureDi(0x60)) valori.push_back(s.valore);
        return valori;
    }
    IdDisplay principale() const {
        for (const SchermoCollegato& s : Schermi::elenco()) {
            if (s.principale) return s.id;
        }
        // Zero when no display is marked as the main one.
        return 0;
    }
    std::vector<std::string> urlAperti() const {
        return mondo.computer->leggi([](const Stato& s) { return s.urlAperti; });
    }
    std::optional<double> luminositaStudio() const {
        return mondo.computer->leggi([](const Stato& s) {
            std::optional<double> trovata;
            for (const auto& d : s.display) {
                if (d.nome == "Studio Display") trovata = d.luminosita;
            }
            return trovata;
        });
    }
    std::vector<int> scrittureDi(std::uint8_t codice) const {
        std::vector<int> valori;
        for (const auto& s : mondo.scrittureDi(codice)) valori.push_back(s.valore);
        return valori;
    }
    void collegaStudio() {
        ComputerSimulato::DisplaySimulato studio = ComputerSimulato::studioDisplay();
        // Starts at full brightness, so that both the 0.4 of the slider case and the third of the
        // matching case are real changes.
        studio.luminosita = 1.0;
        mondo.computer->collegaDisplay(std::move(studio));
        mondo.pompa();
    }

    Pid editor = 0;
    int notifiche = 0;
    int aspetto = 0;
    // The settings as they were when the set-up ended, against which impostazioniNuove finds what
    // changed.
    std::map<std::string, Valore> impostazioniPrima;
    std::size_t trasferimentiPrima = 0;
    std::vector<double> livelli;
    int chiusure = 0;
    // Declared after `livelli` and `chiusure`, so it is built after the members its callbacks
    // write to and destroyed before them. Being a member, it exists before the constructor's body
    // connects the monitor.
    AbbinaView abbina{m(), [this](double livello) { livelli.push_back(livello); },
                      [this] { ++chiusure; }};
};

// What an action that must do nothing could have touched: the model's notices and look, the
// defaults, the bus, the rotations, Deskflow and the shortcut editor's window.
void nullaCambiato(Scrivania& x) {
    EXPECT_EQ(x.notifiche, 0);
    EXPECT_EQ(x.aspetto, 0);
    EXPECT_TRUE(x.impostazioniNuove().empty());
    // The number of transfers is compared, not the monitor's values, so a write that repeats the
    // current value would be noticed too.
    EXPECT_EQ(x.mondo.trasferimenti(), x.trasferimentiPrima);
    EXPECT_TRUE(x.mondo.rotazioni().empty());
    EXPECT_TRUE(x.esecuzioniDeskflow().empty());
    EXPECT_EQ(x.posizioneEditor(), (Punto{100, 200}));
}

// What an action leads to, checked right after it (`subito`) and once the world has run for
// a minute of virtual time (`poi`); `aspetto` whether the view hears of a settings change;
// `prepara` sets the world up for it and gives it what only that world knows.
struct Caso {
    // For some cases the numbers are left out here and filled in by `prepara`, because the
    // identifiers exist only once the world does.
    Azione azione;
    // Has no default, so each case must say what holds before any time has passed, even if that is
    // nothing to check.
    std::function<void(Scrivania&)> subito;
    std::function<void(Scrivania&)> poi = [](Scrivania&) {};
    bool aspetto = false;
    std::function<void(Scrivania&, Azione&)> prepara = [](Scrivania&, Azione&) {};
};

// A second ASUS monitor plugged, the action naming it.
void unSecondoAsus(Scrivania& x, Azione& azione) {
    // The second monitor shares the world's clock, so both move in the same virtual time.
    auto monitor = std::make_shared<MonitorSimulato>(x.mondo.orologio(), ModelloMonitor::vg27aq());
    ComputerSimulato::DisplaySimulato display = ComputerSimulato::asus("VG27AQ");
    // Its own identifier, serial number and UUID keep it apart from the monitor already connected.
    display.info.id = 9;
    display.info.seriale = 2;
    display.info.uuid = "0A1B2C3D-0000-4000-8000-000000000009";
    x.mondo.computer->collegaMonitor(monitor, 0x0F, display);
    // The action names the monitor by maker, model and serial number, not by display identifier.
    // The 2 has to match the serial number given above, or the action would point at no connected
    // monitor.
    azione.numeri = IdentitaDisplay{display.info.produttore, display.info.modello, 2}.numeri();
}

// The main display's identifier is the world's.
void aLAsus(Scrivania& x, Azione& azione) {
    azione.numeri = {static_cast<std::int64_t>(x.mondo.display)};
}

void conSafari(Scrivania&, Azione&) {
    // Replaces the whole list, so the rule is the only one when the case begins.
    PresetApp::shared().impostaRegole({safari});
}

// The feed announces 2.0 to a copy of 1.0 that replaces itself, and the check has found it.
const std::string feed = "https://aggiornamenti.example/api/versione/velarco";

void conVersioneNuova(Scrivania& x, Azione&) {
    x.mondo.computer->modifica([](Stato& s) {
        // The answer must be in place before the check below asks for it.
        s.risposteHttp[feed] = {RispostaHttp{
            200, R"({"versione":"2.0","url":"https://aggiornamenti.example/velarco-2.0.tar.xz"})"}};
    });
    Aggiornamenti& aggiornamenti = Aggiornamenti::shared();
    // The updater has to know the feed and its own version before it checks: 1.0 is older than the
    // 2.0 announced, and the replaceable installation is what allows the update to be offered.
    aggiornamenti.configura({.api = feed,
                             .chiavePubblica = {},
                             .attuale = "1.0",
                             .installazione = {Installazione::Tipo::sostituibile, "/opt/velarco"}});
    aggiornamenti.controlla(true);
    // Lets the check finish, so the action finds the new version already known.
    x.mondo.pompa();
}

using TipoAggiornamenti = Aggiornamenti::Stato::Tipo;

// Counts the alerts shown to the user, which is what separates the menu's check for updates from
// the panel's.
std::size_t avvisi(Scrivania& x) {
    return x.mondo.computer->leggi([](const Stato& s) { return s.avvisi.size(); });
}

// Describes an action for a failure trace. Numbers are printed in decimal, so the scegli case with
// {0x14, 6} ends in 20 6.
std::string nome(const Azione& azione) {
    std::string testo = std::string(azione.comando.nome()) + " \"" + azione.parametro + "\"";
    for (const std::int64_t n : azione.numeri) testo += " " + std::to_string(n);
    return testo;
}

// The catalogue of layouts is the world's: read from a world of its own.
std::int64_t indiceLayout(const std::string& id) {
    // The tables are built before any Scrivania exists, so a world is needed here just to read the
    // layouts. It must stay alive while the list is being walked.
    const MondoSimulato catalogo;
    const auto& layouts = Finestre::layouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (layouts[i].id == id) return static_cast<std::int64_t>(i);
    }
    // -1, which is no index, when the catalogue lacks the identifier.
    return -1;
}

std::int64_t numeroLayout() {
    const MondoSimulato catalogo;
    // As indices start at zero, the count is the first index past the end; the bad-argument test
    // sends it for that reason.
    return static_cast<std::int64_t>(Finestre::layouts().size());
}

struct Tabella {
    Chi chi;
    std::vector<Caso> casi;
};

// The actions of the menu's items, the panel's elements and the white-matching controls, each
// through the dispatcher its elements send it to.
std::vector<Tabella> tabelle() {
    const auto conChiamate = [](std::vector<std::string> attese) {
        // The expected list is captured by value because the check runs long after this function
        // has returned. The whole list is compared, so an extra call fails too.
        return [attese](Scrivania& x) { EXPECT_EQ(x.finestre.chiamate, attese); };
    };
    const auto copiaStudio = [](Scrivania& x) {
        // One write is expected and no second one. This runs as a late check, after the copy has
        // had its minute.
        EXPECT_EQ(x.scrittureDi(0xE3), std::vector<int>{0x0AFF});
        EXPECT_TRUE(Profili::ultimoApplicato());
    };
    const auto mouseSulMac = [](Scrivania& x) {
        // Resetting the mouse is expected to run the script once, with mac, whether it comes from
        // the menu or from the panel.
        EXPECT_EQ(x.esecuzioniDeskflow(), std::vector<std::vector<std::string>>{{"mac"}});
    };
    const std::vector<Caso> menu{
        {{Comando::showPannello}, conChiamate({"showPannello"})},
        {{Comando::scegliPrincipale},
         [](Scrivania& x) { EXPECT_EQ(x.principale(), x.mondo.display); },
         [](Scrivania&) {},
         false,
         aLAsus},
        {{Comando::scegliMonitor},
         [](Scrivania&) { EXPECT_EQ(MonitorASUS::shared().displayID(), 9u); },
         [](Scrivania&) { EXPECT_EQ(MonitorASUS::shared().modello(), "VG27AQ"); },
         false,
         unSecondoAsus},
        {{Comando::setMode, "pc"},
         [](Scrivania& x) {
             // Right after the action the change is only queued: one task waits and the monitor
             // has not been written yet.
             EXPECT_EQ(x.mondo.code().seriale("collegamenti.cambi").inAttesa(), 1u);
         },
         [](Scrivania& x) {
             EXPECT_EQ(x.scrittureIngresso(), std::vector<int>{hdmi});
             EXPECT_EQ(Schermo::mode(), "pc");
         }},
        {{Comando::rilevaCollegamenti},
         [](Scrivania& x) {
             EXPECT_FALSE(x.m().rilevamento()) << "the panel's own run is not this";
         },
         [](Scrivania&) { EXPECT_TRUE(Collegamenti::stato().rilevato); }},
        {{Comando::resetMouse}, mouseSulMac},
        {{Comando::toggleAcquisizione},
         [](Scrivania& x) {
             // Capture starts switched off in this world, so the toggle turns it on and the script
             // is run with acq.
             EXPECT_EQ(x.esecuzioniDeskflow(), std::vector<std::vector<std::string>>{{"acq"}});
         }},
        {{Comando::scegli, {}, {0x14, 6}},
         [](Scrivania&) { EXPECT_EQ(Immagine::shared().valore(Ctrl::temperatura)->cur, 6); },
         [](Scrivania& x) { EXPECT_EQ(x.mondo.monitor->valore(0x14), 6); }},
        {{Comando::openDisplaySettings},
         [](Scrivania& x) {
             EXPECT_EQ(x.urlAperti(),
                       std::vector<std::string>{
                           "x-apple.systempreferences:com.apple.Displays-Settings.extension"});
         }},
        {{Comando::applicaProfiloStudio}, [](Scrivania&) {}, copiaStudio},
        {{Comando::apriAbbina}, conChiamate({"apriAbbina"})},
        {{Comando::disponi, "2c", {1}},
         [](Scrivania& x) {
             EXPECT_EQ(x.posizioneEditor(), (Punto{100, 200})) << "the menu is still closing";
         },
         [](Scrivania& x) {
             // The move comes only after some time has passed, unlike the panel's zona below,
             // which moves the window at once.
             EXPECT_NE(x.posizioneEditor(), (Punto{100, 200})) << "moved";
         }},
        {{Comando::toggleAuto},
         [](Scrivania& x) {
             // The constructor switched automatic rotation on, so the toggle has to leave it off
             // and have the icon updated.
             EXPECT_FALSE(Prefs::shared().enabled());
             EXPECT_EQ(x.finestre.chiamate, std::vector<std::string>{"updateIcon"});
         }},
        {{Comando::manual, {}, {270}},
         [](Scrivania&) { EXPECT_FALSE(Prefs::shared().enabled()); },
         [](Scrivania& x) {
             // Exactly one rotation, checked before it is indexed. The angle sent with the action
             // ends the first argument of that run.
             ASSERT_EQ(x.mondo.rotazioni().size(), 1u);
             EXPECT_TRUE(x.mondo.rotazioni()[0][0].ends_with(" degree:270"));
         }},
        {{Comando::showPrefs}, conChiamate({"showPrefs"})},
        {{Comando::aggiorna},
         [](Scrivania& x) {
             // From the menu an update is put to the user as a question first; the panel's
             // installaAggiornamento starts without one.
             EXPECT_EQ(x.mondo.computer->leggi([](const Stato& s) { return s.avvisi.back().messaggio; }),
                       "Aggiornare Velarco alla versione 2.0?");
         },
         [](Scrivania&) {}, false, conVersioneNuova},
        {{Comando::verificaAggiornamenti},
         [](Scrivania&) {
             EXPECT_EQ(Aggiornamenti::shared().stato().tipo, TipoAggiornamenti::controllo);
         },
         [](Scrivania& x) {
             // This world announces no version, so the check ends in an error, and the menu's
             // check tells the user with an alert.
             EXPECT_EQ(Aggiornamenti::shared().stato().tipo, TipoAggiornamenti::errore);
             EXPECT_EQ(avvisi(x), 1u);
         }},
    };
    const std::vector<Caso> pannello{
        {{Comando::controllaAggiornamenti},
         [](Scrivania&) {
             EXPECT_EQ(Aggiornamenti::shared().stato().tipo, TipoAggiornamenti::controllo);
         },
         [](Scrivania& x) {
             EXPECT_EQ(Aggiornamenti::shared().stato().tipo, TipoAggiornamenti::errore);
             // The same failed check started from the panel raises no alert.
             EXPECT_EQ(avvisi(x), 0u);
         }},
        {{Comando::installaAggiornamento},
         [](Scrivania&) {
             EXPECT_EQ(Aggiornamenti::shared().stato().tipo, TipoAggiornamenti::scaricamento);
         },
         [](Scrivania& x) {
             // The archive was asked for, without a question to the user.
             EXPECT_EQ(x.mondo.computer->leggi([](const Stato& s) {
                 // Request 0 is the check made by conVersioneNuova, so the archive is request 1.
                 return s.richiesteHttp.at(1).url;
             }), "https://aggiornamenti.example/velarco-2.0.tar.xz");
             // No answer is prepared for the archive, so the download cannot succeed; the updater
             // must still come to an end and not stay busy.
             EXPECT_FALSE(Aggiornamenti::shared().occupato());
             EXPECT_EQ(avvisi(x), 0u);
         },
         false, conVersioneNuova},
        {{Comando::imposta, {}, {0x10, 30}},
         [](Scrivania& x) {
             // The model shows the new value at once, 30 out of a maximum of 100, while the
             // monitor is checked only in the later step.
             EXPECT_EQ(x.m().valori().at(Ctrl::luminosita), (PannelloModel::Val{30, 100}));
         },
         [](Scrivania& x) { EXPECT_EQ(x.mondo.monitor->valore(0x10), 30); }},
        {{Comando::modalitaSchermo, "pc"},
         [](Scrivania& x) { EXPECT_TRUE(x.m().cambioInCorso()); },
         [](Scrivania& x) {
             EXPECT_EQ(x.scrittureIngresso(), std::vector<int>{hdmi});
             // The flag raised by the action must drop again once the switch is over.
             EXPECT_FALSE(x.m().cambioInCorso());
         }},
        {{Comando::modalitaSchermo, "pc", {hdmi}},
         [](Scrivania& x) { EXPECT_TRUE(x.m().cambioInCorso()); },
         [](Scrivania& x) { EXPECT_EQ(x.scrittureIngresso(), std::vector<int>{hdmi}); }},
        {{Comando::modoSchermo, {}, {1}},
         [](Scrivania& x) { EXPECT_TRUE(x.m().cambioInCorso()); },
         [](Scrivania& x) { EXPECT_EQ(x.scrittureIngresso(), std::vector<int>{hdmi}); }},
        {{Comando::modoSchermo, {}, {0}},
         [](Scrivania& x) { EXPECT_TRUE(x.m().cambioInCorso()); },
         [](Scrivania& x) {
             // No write at all is accepted too, as the monitor may already be on the Mac's input.
             // What must not happen is a write of any other input.
             for (const int v : x.scrittureIngresso()) EXPECT_EQ(v, MondoSimulato::usbC);
             EXPECT_EQ(Schermo::mode(), "mac");
         }},
        {{Comando::ingresso, {}, {hdmi}},
         [](Scrivania& x) { EXPECT_TRUE(x.m().cambioInCorso()); },
         [](Scrivania& x) { EXPECT_EQ(x.scrittureIngresso(), std::vector<int>{hdmi}); }},
        {{Comando::ingresso, {}, {MondoSimulato::usbC}},
         [](Scrivania& x) { EXPECT_TRUE(x.m().cambioInCorso()); },
         [](Scrivania& x) {
             for (const int v : x.scrittureIngresso()) EXPECT_EQ(v, MondoSimulato::usbC);
             EXPECT_EQ(Schermo::mode(), "mac") << "the Mac's own input asks for the Mac";
         }},
        {{Comando::rilevaCollegamenti},
         [](Scrivania& x) { EXPECT_TRUE(x.m().rilevamento()); },
         [](Scrivania& x) {
             // The flag was up right after the action; by now the run must have ended and left its
             // result in the model.
             EXPECT_FALSE(x.m().rilevamento());
             EXPECT_TRUE(x.m().collegamenti().rilevato);
         }},
        {{Comando::resetMouse},
         [](Scrivania& x) {
             EXPECT_EQ(x.esecuzioniDeskflow(), std::vector<std::vector<std::string>>{{"mac"}});
         }},
        {{Comando::autorizzaAccessibilita},
         [](Scrivania& x) {
             EXPECT_EQ(x.mondo.computer->leggi([](const Stato& s) { return s.richiestePermesso; }),
                       1);
         },
         [](Scrivania&) {},
         true,
         [](Scrivania& x, Azione&) {
             // The permission is taken away beforehand, otherwise there would be nothing to ask
             // for.
             x.mondo.computer->modifica([](Stato& s) { s.accessibilitaConcessa = false; });
         }},
        {{Comando::ripristinaFabbrica},
         [](Scrivania& x) {
             EXPECT_EQ(x.mondo.computer->leggi([](const Stato& s) { return s.avvisi.size(); }), 1u)
                 << "asks first";
         }},
        {{Comando::ruota, {}, {90}},
         [](Scrivania& x) { EXPECT_FALSE(x.m().rotazioneAuto()); },
         [](Scrivania& x) { EXPECT_EQ(x.mondo.rotazioni().size(), 1u); }},
        {{Comando::rotazioneAuto, {}, {0}},
         [](Scrivania& x) {
             EXPECT_FALSE(Prefs::shared().enabled());
             // The switch in the panel has the same two effects as the menu's toggle: the
             // preference goes off and the icon is updated.
             EXPECT_EQ(x.finestre.chiamate, std::vector<std::string>{"updateIcon"});
         }},
        {{Comando::rendiPrincipale},
         [](Scrivania& x) { EXPECT_EQ(x.principale(), x.mondo.display); },
         [](Scrivania&) {},
         false,
         aLAsus},
        {{Comando::acquisizione, {}, {1}},
         [](Scrivania& x) {
             EXPECT_TRUE(x.m().acquisizione());
             EXPECT_EQ(x.esecuzioniDeskflow(), std::vector<std::vector<std::string>>{{"acq"}});
         }},
        {{Comando::finestraOBS, {}, {0}},
         [](Scrivania& x) {
             // Comparing the full map of changes proves that this setting was stored and no other
             // one was touched.
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{"acquisizioneFinestraOBS", false}}));
         },
         [](Scrivania&) {},
         true},
        {{Comando::impostaMac, {}, {hdmi}},
         [](Scrivania& x) { EXPECT_EQ(x.m().collegamenti().mac, hdmi) << "shown at once"; }},
        {{Comando::scheda, "colore"},
         [](Scrivania& x) {
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{"schedaPannello", std::string("colore")}}));
         },
         [](Scrivania&) {},
         true},
        {{Comando::sezione, "rgb", {1}},
         [](Scrivania& x) {
             // The section's name completes the key and the number becomes a truth value: rgb with
             // 1 stores sezione.rgb as true, while colore with 0 in the next case stores false.
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{"sezione.rgb", true}}));
         },
         [](Scrivania&) {},
         true},
        {{Comando::sezione, "colore", {0}},
         [](Scrivania& x) {
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{"sezione.colore", false}}));
         },
         [](Scrivania&) {},
         true},
        {{Comando::lingua, {}, {2}},
         [](Scrivania& x) {
             // The action carries an index and the setting a name: 2 becomes english. It is the
             // highest index accepted, since the bad-argument test sends 3.
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{"linguaApp", std::string("english")}}));
             // The new language is in force at once, not only stored.
             EXPECT_EQ(Lingua::codice(), "en");
         },
         [](Scrivania&) {},
         true},
        {{Comando::layout, {}, {indiceLayout("4q")}},
         [](Scrivania& x) {
             // The layout's identifier is stored, not the index that was sent, so the stored
             // choice does not depend on the order of the catalogue.
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{"layoutMultiFrame", std::string("4q")}}));
         },
         [](Scrivania&) {},
         true},
        {{Comando::zona, "1", {0}},
         [](Scrivania& x) {
             EXPECT_NE(x.posizioneEditor(), (Punto{100, 200})) << "moved";
         },
         [](Scrivania&) {},
         true},
        {{Comando::presetAppAttivo, {}, {0}},
         [](Scrivania& x) {
             EXPECT_FALSE(PresetApp::shared().attivo());
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{PresetApp::chiaveAttivo, false}}));
         },
         [](Scrivania&) {},
         true},
        {{Comando::aggiungiApp},
         [](Scrivania&) {
             // Stops here if no rule was added, since the next line reads the first one.
             ASSERT_EQ(PresetApp::shared().regole().size(), 1u);
             EXPECT_EQ(PresetApp::shared().regole()[0].bundle, safari.bundle);
         },
         [](Scrivania&) {},
         true,
         [](Scrivania& x, Azione&) {
             x.mondo.computer->modifica([](Stato& s) {
                 // Gives the simulated computer the bundle identifier found at that path and has
                 // the file dialog answer with the path. The action itself names no app.
                 s.pacchetti[safari.percorso] = safari.bundle;
                 s.risposteScelte.emplace_back(std::vector<std::string>{safari.percorso});
             });
         }},
        {{Comando::presetAppTogli, safari.bundle},
         [](Scrivania&) { EXPECT_TRUE(PresetApp::shared().regole().empty()); },
         [](Scrivania&) {},
         true,
         conSafari},
        {{Comando::presetAppModo, safari.bundle, {0, 8}},
         [](Scrivania&) { EXPECT_EQ(PresetApp::shared().regole().at(0).modo, 8); },
         [](Scrivania&) {},
         true,
         conSafari},
        {{Comando::applicaProfiloStudio}, [](Scrivania&) {}, copiaStudio, true},
        {{Comando::abbinaBianco}, conChiamate({"apriAbbina"})},
        {{Comando::profiloAutomatico, {}, {0}},
         [](Scrivania& x) {
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{ProfiliColore::chiaveAutomatico, false}}));
         }},
        {{Comando::pagina, "gamma"},
         [](Scrivania& x) {
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{
                           {ManualeView::chiavePagina, std::string("gamma")}}));
             // Opening a page puts the one being left on the history, here home.
             EXPECT_EQ(ManualeView::shared().cronologia(), std::vector<std::string>{"home"});
         },
         [](Scrivania&) {},
         true},
        {{Comando::indietro},
         [](Scrivania&) {
             // Going back takes home off the history again and leaves it empty.
             EXPECT_EQ(ManualeView::shared().pagina(), "home");
             EXPECT_TRUE(ManualeView::shared().cronologia().empty());
         },
         [](Scrivania&) {},
         true,
         [](Scrivania&, Azione&) { ManualeView::shared().apri("gamma"); }},
        {{Comando::home},
         [](Scrivania&) {
             // Going home is a visit like any other: gamma joins the history after home, so the
             // user can still go back to it.
             EXPECT_EQ(ManualeView::shared().pagina(), "home");
             EXPECT_EQ(ManualeView::shared().cronologia(),
                       (std::vector<std::string>{"home", "gamma"}));
         },
         [](Scrivania&) {},
         true,
         [](Scrivania&, Azione&) { ManualeView::shared().apri("gamma"); }},
        {{Comando::link, "https://www.asus.com/"},
         [](Scrivania& x) {
             EXPECT_EQ(x.urlAperti(), std::vector<std::string>{"https://www.asus.com/"});
         },
         [](Scrivania&) {},
         true},
    };
    const std::vector<Caso> abbina{
        {{Comando::imposta, {}, {0x16, 80}},
         [](Scrivania& x) { EXPECT_EQ(x.m().valori().at(Ctrl::gainR).cur, 80); },
         [](Scrivania& x) { EXPECT_EQ(x.mondo.monitor->valore(0x16), 80); }},
        {{Comando::campitura, {}, {50}},
         [](Scrivania& x) {
             // The 50 sent is a percentage; the callback and the view both hold 0.5.
             EXPECT_EQ(x.livelli, std::vector<double>{0.5});
             EXPECT_DOUBLE_EQ(x.abbina.livello(), 0.5);
         }},
        {{Comando::studio, {}, {40}},
         [](Scrivania& x) { EXPECT_NEAR(x.luminositaStudio().value_or(-1), 0.4, 1e-6); },
         [](Scrivania&) {},
         false,
         [](Scrivania& x, Azione&) { x.collegaStudio(); }},
        {{Comando::pareggiaLuminosita},
         // Half of the ASUS monitor's 400 nit on the Studio Display's 600.
         [](Scrivania& x) { EXPECT_NEAR(x.luminositaStudio().value_or(-1), 1.0 / 3, 1e-6); },
         [](Scrivania&) {},
         false,
         [](Scrivania& x, Azione&) { x.collegaStudio(); }},
        {{Comando::guadagniNeutri},
         [](Scrivania& x) {
             // The model takes 200 at once for the three gains, before the monitor has answered.
             for (const Ctrl c : {Ctrl::gainR, Ctrl::gainG, Ctrl::gainB}) {
                 EXPECT_EQ(x.m().valori().at(c).cur, 200) << c.nome();
             }
         },
         [](Scrivania& x) {
             // Above this monitor's maximum: written, and tried again when it reads back.
             for (const std::uint8_t codice : {0x16, 0x18, 0x1A}) {
                 ASSERT_FALSE(x.scrittureDi(codice).empty()) << int(codice);
                 // Only the first write is compared, because the repeated tries that follow it are
                 // not fixed in number.
                 EXPECT_EQ(x.scrittureDi(codice).front(), 200) << int(codice);
             }
         }},
        {{Comando::salvaCorrezione},
         [](Scrivania& x) {
             EXPECT_TRUE(x.abbina.salvato());
             // Nothing in this case changes the gains, so the 100 stored for each is what the
             // world starts with.
             EXPECT_EQ(Profili::correzione(), (std::array<int, 3>{100, 100, 100}));
         }},
        {{Comando::chiudi}, [](Scrivania& x) { EXPECT_EQ(x.chiusure, 1); }},
    };
    return {{Chi::menu, menu}, {Chi::pannello, pannello}, {Chi::abbina, abbina}};
}

TEST(AzioniPannello, EveryActionOfTheMenuThePanelAndTheWhiteMatchingReachesItsOwner) {
    std::set<Comando> provati;
    for (const auto& [chi, casi] : tabelle()) {
        for (const Caso& caso : casi) {
            SCOPED_TRACE(std::string(nomeDi(chi)) + ": " + nome(caso.azione));
            // Each case has a world of its own, so no case depends on what an earlier one left
            // behind.
            Scrivania x;
            // Works on a copy, since the table is constant and `prepara` may fill in the numbers.
            Azione azione = caso.azione;
            caso.prepara(x, azione);
            x.esegui(azione, chi);
            // This has to come before the clock moves: several cases check a state that is gone
            // once the queued work has run.
            caso.subito(x);
            // The counter is not cleared after `prepara`, so a preparation that sends such a
            // notice itself would break this check.
            EXPECT_EQ(x.aspetto, caso.aspetto ? 1 : 0);
            // A minute of virtual time, so that queued switches, retries and downloads can come to
            // an end.
            x.attendi(60s);
            caso.poi(x);
            provati.insert(azione.comando);
        }
    }
    // The shell's own items and the shortcut editor's boxes have tests of their own.
    const std::set<Comando> altrove{Comando::esci, Comando::mostraMonitorSimulato,
                                    Comando::registra, Comando::togli};
    for (const Comando comando : Comando::allCases) {
        // The two answers must differ, so each command is either tried here or listed as tested
        // elsewhere, never both. A command newly added to allCases fails until it gets a place in
        // one of them.
        EXPECT_NE(provati.contains(comando), altrove.contains(comando)) << comando.nome();
    }
}

// Each dispatcher leaves alone what the others' elements send, arguments and all: nothing is
// stored, sent, run, shown or told.
TEST(AzioniPannello, AnotherDispatchersActionChangesNothing) {
    std::map<Chi, std::set<Comando>> propri;
    std::map<Comando, Azione> esempi;
    for (const auto& [chi, casi] : tabelle()) {
        for (const Caso& caso : casi) {
            propri[chi].insert(caso.azione.comando);
            // emplace keeps the first example of a command: for imposta that is the panel's {0x10,
            // 30}, not the white matching's {0x16, 80}. Cases completed by `prepara` are taken as
            // they stand in the table, without those numbers.
            esempi.emplace(caso.azione.comando, caso.azione);
        }
    }
    for (const Chi chi : {Chi::menu, Chi::pannello, Chi::abbina}) {
        for (const Comando comando : Comando::allCases) {
            // A command may belong to two dispatchers, as rilevaCollegamenti does to the menu and
            // the panel, and is then skipped for both.
            if (propri[chi].contains(comando)) continue;
            const auto esempio = esempi.find(comando);
            // Commands with no case in the tables, such as esci, are sent without arguments.
            const Azione azione = esempio == esempi.end() ? Azione{comando} : esempio->second;
            SCOPED_TRACE(std::string(nomeDi(chi)) + ": " + nome(azione));
            Scrivania x;
            x.esegui(azione, chi);
            // An effect could be queued and arrive late, so the checks wait for the same minute as
            // the cases above.
            x.attendi(60s);
            nullaCambiato(x);
            EXPECT_TRUE(x.finestre.chiamate.empty());
            EXPECT_TRUE(x.urlAperti().empty());
            EXPECT_TRUE(x.livelli.empty());
            EXPECT_EQ(x.chiusure, 0);
            // nullaCambiato does not look at the main display or the Mac's input, so they are
            // checked here: the first display listed is still the main one.
            EXPECT_EQ(x.principale(), Schermi::elenco().front().id);
            EXPECT_EQ(Collegamenti::stato().mac, MondoSimulato::usbC);
        }
    }
}

// Arguments no element would carry: nothing is stored, sent, run or shown.
TEST(AzioniPannello, BadArgumentsAreIgnored) {
    // Besides missing or unknown arguments, the list has values just past a limit and values that
    // would turn valid if cut short: 0x110 kept to eight bits is 0x10, the brightness, and
    // 0x100000000 kept to 32 bits is 0. Layout 2c is sent zone 2, one past the zone 1 that the
    // menu's case uses.
    for (const Azione& azione : std::vector<Azione>{
             {Comando::imposta, {}, {0x10}},
             {Comando::imposta, {}, {0xAA, 3}},
             {Comando::imposta, {}, {0x10, 0x10000}},
             {Comando::imposta, {}, {0x110, 3}},
             {Comando::imposta, {}, {0x10, -1}},
             {Comando::modalitaSchermo, "tv"},
             {Comando::modalitaSchermo, ""},
             {Comando::modalitaSchermo, "pc", {0x10000}},
             {Comando::modalitaSchermo, "pc", {hdmi, 1}},
             {Comando::modoSchermo, {}, {3}},
             {Comando::modoSchermo, {}, {-1}},
             {Comando::modoSchermo},
             {Comando::ingresso},
             {Comando::ingresso, {}, {-1}},
             {Comando::ruota, {}, {45}},
             {Comando::ruota},
             {Comando::rotazioneAuto, {}, {2}},
             {Comando::rotazioneAuto},
             {Comando::rendiPrincipale, {}, {-1}},
             {Comando::rendiPrincipale, {}, {0x100000000}},
             {Comando::acquisizione, {}, {-1}},
             {Comando::finestraOBS, {}, {2}},
             {Comando::impostaMac, {}, {-1}},
             {Comando::impostaMac},
             {Comando::scheda, "preferiti"},
             {Comando::scheda, ""},
             {Comando::sezione, "", {1}},
             {Comando::sezione, "rgb"},
             {Comando::sezione, "rgb", {3}},
             {Comando::lingua, {}, {3}},
             {Comando::lingua, {}, {-1}},
             {Comando::layout, {}, {numeroLayout()}},
             {Comando::layout},
             {Comando::zona, "zz", {0}},
             {Comando::zona, "2c", {2}},
             {Comando::zona, "2c"},
             // The menu's, which carries the same [code, value] as the panel's imposta.
             {Comando::scegli, {}, {0x10, 30}},
         }) {
        SCOPED_TRACE(nome(azione));
        Scrivania x;
        // Goes to the panel, the default dispatcher.
        x.esegui(azione);
        x.attendi(60s);
        nullaCambiato(x);
        // The Mac's input is compared separately, as the list includes impostaMac with a negative
        // input and with none.
        EXPECT_EQ(Collegamenti::stato().mac, MondoSimulato::usbC);
    }
}

}  // namespace
}  // namespace velarco
