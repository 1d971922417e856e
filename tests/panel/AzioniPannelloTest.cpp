#include "panel/AzioniPannello.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MondoPannello.h"
#include "app/Prefs.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "windows/Finestre.h"
#include "windows/Schermi.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;

constexpr std::uint8_t hdmi = 0x11;

// The panel's world with the ProArt monitor read, a second computer on behind HDMI, the Mac's
// input known, the user's Deskflow script installed and an editor in front with one window;
// every notice of the model written down.
class Scrivania : public MondoPannello {
  public:
    Scrivania() {
        collega();
        mondo.monitor->impostaComputer(hdmi, true);
        Collegamenti::impostaMac(MondoSimulato::usbC);
        mondo.scriviInHome("bin/deskflow-mode.sh", "#!/bin/sh\n");
        std::filesystem::permissions(mondo.home() / "bin/deskflow-mode.sh",
                                     std::filesystem::perms::owner_all);
        editor = mondo.computer->avviaApp(
            {{0, "TextEdit", "com.apple.TextEdit", "/Applications/TextEdit.app"}, {}, true});
        mondo.computer->aggiungiFinestra(editor, {0, "Nota", {100, 200}, {800, 600}});
        mondo.computer->attivaApp(editor);
        Prefs::shared().setEnabled(true);
        m().aggiorna();
        mondo.pompa();
        finestre.chiamate.clear();
        m().osserva([this](PannelloModel::Proprieta) { ++notifiche; });
        m().osservaAspetto([this] { ++aspetto; });
        impostazioniPrima = mondo.impostazioni().tutte();
        trasferimentiPrima = mondo.trasferimenti();
    }

    void esegui(const Azione& azione) { AzioniPannello::shared().esegui(azione); }

    // The settings stored since the world was set up.
    std::map<std::string, Valore> impostazioniNuove() {
        std::map<std::string, Valore> nuove;
        for (const auto& [chiave, valore] : mondo.impostazioni().tutte()) {
            const auto prima = impostazioniPrima.find(chiave);
            if (prima == impostazioniPrima.end() || prima->second != valore) nuove[chiave] = valore;
        }
        return nuove;
    }
    std::vector<std::vector<std::string>> esecuzioniDeskflow() const {
        return mondo.computer->argomentiDi((mondo.home() / "bin/deskflow-mode.sh").string());
    }
    Punto posizioneEditor() const {
        return mondo.computer->leggi([this](const Stato& s) {
            for (const auto& app : s.app) {
                if (app.info.pid == editor) return app.finestre.front().posizione;
            }
            return Punto{};
        });
    }
    std::vector<int> scrittureIngresso() const {
        std::vector<int> valori;
        for (const auto& s : mondo.scrittureDi(0x60)) valori.push_back(s.valore);
        return valori;
    }
    IdDisplay principale() const {
        for (const SchermoCollegato& s : Schermi::elenco()) {
            if (s.principale) return s.id;
        }
        return 0;
    }

    Pid editor = 0;
    int notifiche = 0;
    int aspetto = 0;
    std::map<std::string, Valore> impostazioniPrima;
    std::size_t trasferimentiPrima = 0;
};

// What an action leads to, checked right after it (`subito`) and once the world has run for
// a minute of virtual time (`poi`); `aspetto` whether the view hears of a settings change.
struct Caso {
    Azione azione;
    std::function<void(Scrivania&)> subito;
    std::function<void(Scrivania&)> poi = [](Scrivania&) {};
    bool aspetto = false;
};

std::string nome(const Azione& azione) {
    std::string testo = azione.id + " \"" + azione.parametro + "\"";
    for (const std::int64_t n : azione.numeri) testo += " " + std::to_string(n);
    return testo;
}

// The catalogue of layouts is the world's: read from a world of its own.
std::int64_t indiceLayout(const std::string& id) {
    const MondoSimulato catalogo;
    const auto& layouts = Finestre::layouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (layouts[i].id == id) return static_cast<std::int64_t>(i);
    }
    return -1;
}

std::int64_t numeroLayout() {
    const MondoSimulato catalogo;
    return static_cast<std::int64_t>(Finestre::layouts().size());
}

TEST(AzioniPannello, EachActionReachesItsOwner) {
    const std::vector<Caso> casi{
        {{"imposta", {}, {0x10, 30}},
         [](Scrivania& x) {
             EXPECT_EQ(x.m().valori().at(Ctrl::luminosita), (PannelloModel::Val{30, 100}));
         },
         [](Scrivania& x) { EXPECT_EQ(x.mondo.monitor->valore(0x10), 30); }},
        {{"modalitaSchermo", "pc"},
         [](Scrivania& x) { EXPECT_TRUE(x.m().cambioInCorso()); },
         [](Scrivania& x) {
             EXPECT_EQ(x.scrittureIngresso(), std::vector<int>{hdmi});
             EXPECT_FALSE(x.m().cambioInCorso());
         }},
        {{"modalitaSchermo", "pc", {hdmi}},
         [](Scrivania& x) { EXPECT_TRUE(x.m().cambioInCorso()); },
         [](Scrivania& x) { EXPECT_EQ(x.scrittureIngresso(), std::vector<int>{hdmi}); }},
        {{"modoSchermo", {}, {1}},
         [](Scrivania& x) { EXPECT_TRUE(x.m().cambioInCorso()); },
         [](Scrivania& x) { EXPECT_EQ(x.scrittureIngresso(), std::vector<int>{hdmi}); }},
        {{"modoSchermo", {}, {0}},
         [](Scrivania& x) { EXPECT_TRUE(x.m().cambioInCorso()); },
         [](Scrivania& x) {
             for (const int v : x.scrittureIngresso()) EXPECT_EQ(v, MondoSimulato::usbC);
             EXPECT_EQ(Schermo::mode(), "mac");
         }},
        {{"ingresso", {}, {hdmi}},
         [](Scrivania& x) { EXPECT_TRUE(x.m().cambioInCorso()); },
         [](Scrivania& x) { EXPECT_EQ(x.scrittureIngresso(), std::vector<int>{hdmi}); }},
        {{"ingresso", {}, {MondoSimulato::usbC}},
         [](Scrivania& x) { EXPECT_TRUE(x.m().cambioInCorso()); },
         [](Scrivania& x) {
             for (const int v : x.scrittureIngresso()) EXPECT_EQ(v, MondoSimulato::usbC);
             EXPECT_EQ(Schermo::mode(), "mac") << "the Mac's own input asks for the Mac";
         }},
        {{"rilevaCollegamenti"},
         [](Scrivania& x) { EXPECT_TRUE(x.m().rilevamento()); },
         [](Scrivania& x) {
             EXPECT_FALSE(x.m().rilevamento());
             EXPECT_TRUE(x.m().collegamenti().rilevato);
         }},
        {{"resetMouse"},
         [](Scrivania& x) {
             EXPECT_EQ(x.esecuzioniDeskflow(), std::vector<std::vector<std::string>>{{"mac"}});
         }},
        {{"autorizzaAccessibilita"},
         [](Scrivania& x) {
             EXPECT_EQ(x.mondo.computer->leggi([](const Stato& s) { return s.richiestePermesso; }),
                       1);
         },
         [](Scrivania&) {},
         true},
        {{"ripristinaFabbrica"},
         [](Scrivania& x) {
             EXPECT_EQ(x.mondo.computer->leggi([](const Stato& s) { return s.avvisi.size(); }), 1u)
                 << "asks first";
         }},
        {{"ruota", {}, {90}},
         [](Scrivania& x) { EXPECT_FALSE(x.m().rotazioneAuto()); },
         [](Scrivania& x) { EXPECT_EQ(x.mondo.rotazioni().size(), 1u); }},
        {{"rotazioneAuto", {}, {0}},
         [](Scrivania& x) {
             EXPECT_FALSE(Prefs::shared().enabled());
             EXPECT_EQ(x.finestre.chiamate, std::vector<std::string>{"updateIcon"});
         }},
        {{"rendiPrincipale", {}, {0}},
         [](Scrivania& x) { EXPECT_EQ(x.principale(), x.mondo.display); }},
        {{"acquisizione", {}, {1}},
         [](Scrivania& x) {
             EXPECT_TRUE(x.m().acquisizione());
             EXPECT_EQ(x.esecuzioniDeskflow(), std::vector<std::vector<std::string>>{{"acq"}});
         }},
        {{"finestraOBS", {}, {0}},
         [](Scrivania& x) {
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{"acquisizioneFinestraOBS", false}}));
         },
         [](Scrivania&) {},
         true},
        {{"impostaMac", {}, {hdmi}},
         [](Scrivania& x) { EXPECT_EQ(x.m().collegamenti().mac, hdmi) << "shown at once"; }},
        {{"scheda", "colore"},
         [](Scrivania& x) {
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{"schedaPannello", std::string("colore")}}));
         },
         [](Scrivania&) {},
         true},
        {{"sezione", "rgb", {1}},
         [](Scrivania& x) {
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{"sezione.rgb", true}}));
         },
         [](Scrivania&) {},
         true},
        {{"sezione", "colore", {0}},
         [](Scrivania& x) {
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{"sezione.colore", false}}));
         },
         [](Scrivania&) {},
         true},
        {{"lingua", {}, {2}},
         [](Scrivania& x) {
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{"linguaApp", std::string("english")}}));
             EXPECT_EQ(Lingua::codice(), "en");
         },
         [](Scrivania&) {},
         true},
        {{"layout", {}, {indiceLayout("4q")}},
         [](Scrivania& x) {
             EXPECT_EQ(x.impostazioniNuove(),
                       (std::map<std::string, Valore>{{"layoutMultiFrame", std::string("4q")}}));
         },
         [](Scrivania&) {},
         true},
        {{"zona", "1", {0}},
         [](Scrivania& x) {
             EXPECT_NE(x.posizioneEditor(), (Punto{100, 200})) << "moved";
         },
         [](Scrivania&) {},
         true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(nome(caso.azione));
        Scrivania x;
        if (caso.azione.id == "rendiPrincipale") {
            Azione azione = caso.azione;
            azione.numeri = {static_cast<std::int64_t>(x.mondo.display)};
            x.esegui(azione);
        } else if (caso.azione.id == "autorizzaAccessibilita") {
            x.mondo.computer->modifica([](Stato& s) { s.accessibilitaConcessa = false; });
            x.esegui(caso.azione);
        } else {
            x.esegui(caso.azione);
        }
        caso.subito(x);
        EXPECT_EQ(x.aspetto, caso.aspetto ? 1 : 0);
        x.attendi(60s);
        caso.poi(x);
    }
}

// Arguments no element would carry: nothing is stored, sent, run or shown.
TEST(AzioniPannello, BadArgumentsAreIgnored) {
    for (const Azione& azione : std::vector<Azione>{
             {"imposta", {}, {0x10}},
             {"imposta", {}, {0xAA, 3}},
             {"imposta", {}, {0x10, 0x10000}},
             {"imposta", {}, {0x110, 3}},
             {"imposta", {}, {0x10, -1}},
             {"modalitaSchermo", "tv"},
             {"modalitaSchermo", ""},
             {"modalitaSchermo", "pc", {0x10000}},
             {"modalitaSchermo", "pc", {hdmi, 1}},
             {"modoSchermo", {}, {3}},
             {"modoSchermo", {}, {-1}},
             {"modoSchermo"},
             {"ingresso"},
             {"ingresso", {}, {-1}},
             {"ruota", {}, {45}},
             {"ruota"},
             {"rotazioneAuto", {}, {2}},
             {"rotazioneAuto"},
             {"rendiPrincipale", {}, {-1}},
             {"rendiPrincipale", {}, {0x100000000}},
             {"acquisizione", {}, {-1}},
             {"finestraOBS", {}, {2}},
             {"impostaMac", {}, {-1}},
             {"impostaMac"},
             {"scheda", "preferiti"},
             {"scheda", ""},
             {"sezione", "", {1}},
             {"sezione", "rgb"},
             {"sezione", "rgb", {3}},
             {"lingua", {}, {3}},
             {"lingua", {}, {-1}},
             {"layout", {}, {numeroLayout()}},
             {"layout"},
             {"zona", "zz", {0}},
             {"zona", "2c", {2}},
             {"zona", "2c"},
             {"sconosciuta", "pc", {1}},
         }) {
        SCOPED_TRACE(nome(azione));
        Scrivania x;
        x.esegui(azione);
        x.attendi(60s);
        EXPECT_EQ(x.notifiche, 0);
        EXPECT_EQ(x.aspetto, 0);
        EXPECT_TRUE(x.impostazioniNuove().empty());
        EXPECT_EQ(x.mondo.trasferimenti(), x.trasferimentiPrima);
        EXPECT_TRUE(x.mondo.rotazioni().empty());
        EXPECT_TRUE(x.esecuzioniDeskflow().empty());
        EXPECT_EQ(x.posizioneEditor(), (Punto{100, 200}));
        EXPECT_EQ(Collegamenti::stato().mac, MondoSimulato::usbC);
    }
}

}  // namespace
}  // namespace velarco
