/*
 * Checks the description of the panel built from the shared model and the stored settings: header,
 * tab bar, sections of the selected tab and the text dump of them all. Each test arranges the
 * simulated world, refreshes the model with `collega` or `aggiorna`, then asks `vista` for one tab
 * and compares what it gives. A new view is taken after each change in the world, and the model
 * has to be refreshed first when the change lies outside it. Expected texts are Italian, except in
 * the test that switches language.
 */
#include "panel/PannelloView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "../DisplayFissi.h"
#include "ProvaPannello.h"
#include "base/Lingua.h"
#include "descrizioni/Blocchi.h"
#include "macpc/Schermo.h"
#include "monitor/UltimoAvviso.h"
#include "platform/Piattaforma.h"
#include "platform/ServiziAV.h"

namespace velarco {
namespace {

using PannelloViewTest = ProvaPannello;

// Keeps the order of the tab bar, so comparing with a list checks presence and position together.
std::vector<std::string> schede(const PannelloView& v) {
    std::vector<std::string> raw;
    for (const PannelloView::VoceScheda& voce : v.schede) raw.emplace_back(voce.scheda.rawValue());
    return raw;
}
// Tells whether the tab has a button, which is separate from whether its sections can be shown.
bool elenca(const PannelloView& v, Scheda s) {
    const std::vector<std::string> raw = schede(v);
    return std::find(raw.begin(), raw.end(), s.rawValue()) != raw.end();
}
// Gives a list and not a single tab, so that no highlight and more than one are both visible to a
// comparison.
std::vector<std::string> evidenziate(const PannelloView& v) {
    std::vector<std::string> raw;
    for (const PannelloView::VoceScheda& voce : v.schede) {
        if (voce.selezionata) raw.emplace_back(voce.scheda.rawValue());
    }
    return raw;
}

// The raw value is what the settings store for the selected tab, so each one must convert back to
// its tab. A title is no substitute: "Generale" differs from the raw value only by its capital and
// is refused, and `macpc` is titled "Ingressi".
TEST_F(PannelloViewTest, TheTabsKeepTheirRawValuesTitlesAndIcons) {
    for (Scheda s : Scheda::allCases) {
        EXPECT_EQ(Scheda::daRawValue(s.rawValue()), s) << s.rawValue();
    }
    EXPECT_EQ(Scheda(Scheda::macpc).rawValue(), "macpc");
    EXPECT_EQ(Scheda(Scheda::macpc).titolo(), "Ingressi");
    EXPECT_EQ(Scheda(Scheda::finestre).titolo(), "MultiFrame");
    EXPECT_EQ(Scheda(Scheda::app).icona(), "square.stack.3d.up");
    EXPECT_EQ(Scheda(Scheda::rotazione).icona(), "rotate.right");
    EXPECT_FALSE(Scheda::daRawValue("Generale"));
    EXPECT_FALSE(Scheda::daRawValue(""));
}

// The status line joins up to three parts with " · ": the mode, the orientation and the screen
// mode. Later tests take them away or change them one at a time.
TEST_F(PannelloViewTest, AFullProArtShowsSeriesModelModeRotationAndScreenMode) {
    collega();
    const PannelloView v = vista(Scheda::generale);
    EXPECT_EQ(v.intestazione.titolo, "ProArt PA27JCV");
    EXPECT_EQ(v.intestazione.stato, "Native · orizzontale · tutto Mac");
    EXPECT_TRUE(v.intestazione.collegato);
    EXPECT_EQ(v.intestazione.suggerimento, "Monitor collegato");
    EXPECT_EQ(evidenziate(v), std::vector<std::string>{"generale"});
    ASSERT_FALSE(v.schede.empty());
    EXPECT_EQ(v.schede.front().titolo, "Generale");
    EXPECT_EQ(v.schede.front().icona, "star");
}

TEST_F(PannelloViewTest, AFullProArtListsEveryTab) {
    collega();
    for (Scheda s : Scheda::allCases) EXPECT_TRUE(s.disponibile()) << s.rawValue();
    EXPECT_EQ(schede(vista(Scheda::generale)),
              (std::vector<std::string>{"generale", "immagine", "colore", "macpc", "finestre",
                                        "app", "rotazione", "sistema", "manuale"}));
}

// The first section is enough to tell the tabs apart, since no two of them begin with the same
// key.
TEST_F(PannelloViewTest, EachTabShowsItsOwnSections) {
    collega();
    const std::pair<Scheda, std::string> casi[] = {
        {Scheda::generale, "monitor"},
        {Scheda::immagine, "modo"},
        {Scheda::colore, "colore"},
        {Scheda::macpc, "macpc"},
        {Scheda::finestre, "multiframe"},
        {Scheda::app, "presetapp"},
        {Scheda::rotazione, "rotazione"},
        {Scheda::sistema, "lingua"},
        {Scheda::manuale, "man.home.monitor"},
    };
    for (const auto& [scheda, prima] : casi) {
        const PannelloView v = vista(scheda);
        ASSERT_FALSE(v.sezioni.empty()) << scheda.rawValue();
        EXPECT_EQ(v.sezioni.front().chiave, prima) << scheda.rawValue();
    }
}

// Losing the modes and the gains removes only the per-app tab. Picture and colour stay because one
// remaining control is enough to keep each of them.
TEST_F(PannelloViewTest, AMonitorWithoutModesOrGainsLosesTheirTabs) {
    collega(senzaRgb());
    EXPECT_FALSE(Scheda(Scheda::app).disponibile());
    EXPECT_TRUE(Scheda(Scheda::immagine).disponibile()) << "brightness";
    EXPECT_TRUE(Scheda(Scheda::colore).disponibile()) << "colour temperature, saturation";
    for (Scheda s : {Scheda::generale, Scheda::finestre, Scheda::rotazione, Scheda::sistema,
                     Scheda::manuale}) {
        EXPECT_TRUE(s.disponibile()) << s.rawValue();
    }
    EXPECT_EQ(schede(vista(Scheda::generale)),
              (std::vector<std::string>{"generale", "immagine", "colore", "macpc", "finestre",
                                        "rotazione", "sistema", "manuale"}));
}

TEST_F(PannelloViewTest, WithoutTemperatureGammaSaturationOrGainsTheColourTabGoes) {
    ModelloMonitor senzaColore = senzaRgb();
    // 0x14 and 0x8A are the 20 and 138 that the panel's temperature and saturation elements set.
    // With these codes and the gains all gone, nothing is left to keep the colour tab.
    for (std::uint8_t codice : {0x14, 0x72, 0x8A}) senzaColore.vcp.erase(codice);
    // The capability string is composed from the table of codes, so it has to be made again after
    // the removal; otherwise the monitor would go on declaring controls it no longer has.
    senzaColore.capacita = ModelloMonitor::componiCapacita(senzaColore.nome, senzaColore.vcp);
    collega(senzaColore);
    EXPECT_FALSE(Scheda(Scheda::colore).disponibile());
    EXPECT_EQ(schede(vista(Scheda::generale)),
              (std::vector<std::string>{"generale", "immagine", "macpc", "finestre", "rotazione",
                                        "sistema", "manuale"}));
}

// Nothing is plugged in, so a plain refresh is the whole setup. The four tabs that depend on the
// monitor go, and the remaining five keep their usual order.
TEST_F(PannelloViewTest, NoMonitorSaysSoAndKeepsOnlyTheTabsThatNeedNone) {
    aggiorna();
    const PannelloView v = vista(Scheda::generale);
    EXPECT_EQ(v.intestazione.titolo, "Nessun monitor ASUS");
    EXPECT_EQ(v.intestazione.stato, "Collega un monitor ASUS");
    EXPECT_FALSE(v.intestazione.collegato);
    EXPECT_EQ(v.intestazione.suggerimento, "Monitor non collegato");
    for (Scheda s : {Scheda::immagine, Scheda::colore, Scheda::macpc, Scheda::app}) {
        EXPECT_FALSE(s.disponibile()) << s.rawValue();
    }
    EXPECT_EQ(schede(v), (std::vector<std::string>{"generale", "finestre", "rotazione", "sistema",
                                                   "manuale"}));
}

// A machine whose monitor bus exists but cannot be opened.
class ServiziSenzaPermessi final : public ServiziAV {
  public:
    // No services and no channel look the same as having no monitor at all; only `problemiAccesso`
    // tells the reason, as a device path with its error code.
    std::vector<VoceServizioAV> elenca() override { return {}; }
    std::shared_ptr<CanaleI2C> apri(const VoceServizioAV&) override { return nullptr; }
    std::vector<ProblemaAccesso> problemiAccesso() override { return {{"/dev/i2c-3", EACCES}}; }
};

TEST_F(PannelloViewTest, ABusThatCannotBeOpenedIsToldInTheStatusWithWhatToDo) {
    // The services are replaced before the refresh, so that the model finds the access problem
    // when it gathers its state.
    Mondo::corrente().piattaforma().serviziAV = std::make_unique<ServiziSenzaPermessi>();
    aggiorna();
    // The problem is added on a line of its own below the usual status: the path, EACCES put into
    // words, then what to do about it.
    EXPECT_EQ(vista(Scheda::generale).intestazione.stato,
              "Collega un monitor ASUS\n/dev/i2c-3: accesso negato. Aggiungi il tuo utente al "
              "gruppo i2c, o installa la regola udev di Velarco");
}

TEST_F(PannelloViewTest, WhatDidNotHappenIsToldUnderTheStatusForAMinute) {
    aggiorna();
    // The status before the notice is kept as the reference: the notice must be appended to it and
    // later leave it exactly as it was.
    const std::string stato = vista(Scheda::generale).intestazione.stato;
    UltimoAvviso::shared().segnala(
        [] { return std::string("Link non compreso, nulla è cambiato: velarco://bogus/xyz"); });
    aggiorna();
    EXPECT_EQ(vista(Scheda::generale).intestazione.stato,
              stato + "\nLink non compreso, nulla è cambiato: velarco://bogus/xyz");
    // The clock moves by exactly the notice's lifetime, so a notice that has reached that age
    // already counts as expired.
    mondo.mondo().orologio().attendi(UltimoAvviso::durata);
    aggiorna();
    EXPECT_EQ(vista(Scheda::generale).intestazione.stato, stato);
}

// A monitor that stops answering says why under the status line until it answers again; one
// that answers, even with nothing to say, leaves the status as it is.
TEST_F(PannelloViewTest, AMonitorThatStopsAnsweringSaysWhyUnderTheStatus) {
    collega();
    const std::string stato = "Native · orizzontale · tutto Mac";
    // `riga` is what must follow the usual status, with its line break; it is empty where the
    // fault must not be reported.
    struct Caso {
        const char* cosa;
        bool spento;
        MonitorSimulato::Guasti guasti;
        std::string riga;
    };
    const std::vector<Caso> casi{
        {"switched off", true, {}, "\nIl monitor non risponde: nessun riscontro sul bus (NAK)"},
        {"damaged replies", false, {.byteCorrotto = 1}, "\nIl monitor non risponde: checksum errato"},
        {"replies never ready", false, {.rispostaInRitardo = 1}, ""},
    };
    // Each round breaks the monitor, reads once, checks the line, then repairs it and reads again,
    // so the next case starts from a clear status.
    for (const Caso& caso : casi) {
        mondo.monitor->impostaAlimentazione(!caso.spento);
        mondo.monitor->impostaGuasti(caso.guasti);
        Immagine::shared().aggiornaUno(true);  // a polling round's read
        aggiorna();
        EXPECT_EQ(vista(Scheda::generale).intestazione.stato, stato + caso.riga) << caso.cosa;

        mondo.monitor->impostaAlimentazione(true);
        mondo.monitor->impostaGuasti({});
        // Repairing the monitor is not enough to clear the line: a read has to get an answer
        // first, and the model then has to copy that outcome.
        Immagine::shared().aggiornaUno(true);
        aggiorna();
        EXPECT_EQ(vista(Scheda::generale).intestazione.stato, stato) << caso.cosa;
    }
}

// Once the monitor's connection is gone for a bus that cannot be opened, that bus's line is the
// reason, told once.
TEST_F(PannelloViewTest, AConnectionMissingForABusThatCannotBeOpenedIsToldOnce) {
    collega();
    // The services are replaced after connecting, so a channel is already held when no new one can
    // be opened. That gives the two stages below: first the held channel fails, then there is
    // none.
    Mondo::corrente().piattaforma().serviziAV = std::make_unique<ServiziSenzaPermessi>();
    mondo.monitor->impostaAlimentazione(false);
    const std::string accesso =
        "\n/dev/i2c-3: accesso negato. Aggiungi il tuo utente al gruppo i2c, o installa la regola "
        "udev di Velarco";
    // The channel still held goes unanswered, and is let go.
    Immagine::shared().aggiornaUno(true);
    aggiorna();
    EXPECT_EQ(vista(Scheda::generale).intestazione.stato,
              "Native · orizzontale · tutto Mac" + accesso +
                  "\nIl monitor non risponde: nessun riscontro sul bus (NAK)");
    // No channel opens any more: the bus says why.
    Immagine::shared().aggiornaUno(true);
    aggiorna();
    // The model still records the missing connection, but the view leaves it out, because the line
    // about the bus already gives the reason.
    EXPECT_EQ(m().silenzioMonitor(), ErroreDDC::nessunMonitor);
    EXPECT_EQ(vista(Scheda::generale).intestazione.stato,
              "Native · orizzontale · tutto Mac" + accesso);
}

TEST_F(PannelloViewTest, WhereDisplaysCannotBeArrangedTheirElementsAreDisabledUnderOneLine) {
    // Fixed displays are installed before the monitor is plugged, so that everything read
    // afterwards already belongs to such a session.
    DisplayFissi::installa(Mondo::corrente().piattaforma(), MotivoDisplayFissi::sessioneWayland);
    collega();
    struct Caso {
        Scheda scheda;
        std::string sezione;
        std::vector<std::string> disabilitati;
    };
    // The same restriction touches three tabs: the rotation controls, the monitor's row in the
    // list of displays and the window preview.
    const std::vector<Caso> casi{
        {Scheda::rotazione, "rotazione", {"automatica", "manuale"}},
        {Scheda::generale, "monitor", {"schermo." + std::to_string(asus)}},
        {Scheda::finestre, "multiframe", {"anteprima"}},
    };
    for (const Caso& caso : casi) {
        const Sezione s = sezione(vista(caso.scheda), caso.sezione);
        // The reason is an element of the section itself, in the warning style. The elements it
        // explains are still described, only not enabled.
        const Blocco motivo = blocco(s, "schermiFissi");
        EXPECT_EQ(motivo.testo,
                  "Rotazione e disposizione degli schermi non disponibili in questa sessione "
                  "(Wayland)");
        EXPECT_EQ(motivo.stile, Blocco::Stile::avviso);
        for (const std::string& chiave : caso.disabilitati) {
            EXPECT_FALSE(blocco(s, chiave).abilitato) << caso.sezione << " " << chiave;
        }
    }
}

TEST_F(PannelloViewTest, TheTitleNamesTheSeriesUnlessItIsThePlainOne) {
    struct Caso {
        ModelloMonitor modello;
        std::string titolo;
    };
    const Caso casi[] = {
        {ModelloMonitor::vg27aq(), "TUF VG27AQ"},
        {ModelloMonitor::va27ehe(), "VA27EHE"},
    };
    for (const Caso& caso : casi) {
        // Leaves one ASUS display at a time, so that the title can only come from this case's
        // model. On the first pass nothing is plugged and `asus` is still zero.
        if (asus) mondo.computer->scollegaDisplay(asus);
        collega(caso.modello);
        EXPECT_EQ(vista(Scheda::generale).intestazione.titolo, caso.titolo);
    }
}

// The missing mode takes its separator with it: the line begins directly with the orientation.
TEST_F(PannelloViewTest, AMonitorWithoutModesShowsNoModeInTheStatusLine) {
    collega(ModelloMonitor::vg27aq());
    EXPECT_EQ(vista(Scheda::generale).intestazione.stato, "orizzontale · tutto Mac");
}

TEST_F(PannelloViewTest, TheRotationPartFollowsTheMonitorsDisplay) {
    collega();
    // The simulated computer rotates displays by UUID while the test knows the display by its id,
    // so the UUID is looked up first.
    const std::string uuid = mondo.computer->leggi([&](const ComputerSimulato::Stato& s) {
        for (const auto& d : s.display) {
            if (d.info.id == asus) return d.info.uuid.value_or("");
        }
        return std::string();
    });
    // The display is turned on the computer itself and not through the model, so the 90° in the
    // status has to come from reading the display.
    ASSERT_TRUE(mondo.computer->ruota(uuid, 90));
    aggiorna();
    EXPECT_EQ(vista(Scheda::generale).intestazione.stato, "Native · ruotato 90° · tutto Mac");

    // The display gone but the monitor not identified again: connected, rotation unknown.
    mondo.computer->scollegaDisplay(asus);
    aggiorna();
    const PannelloView v = vista(Scheda::generale);
    EXPECT_TRUE(v.intestazione.collegato);
    EXPECT_EQ(v.intestazione.stato, "Native · tutto Mac");
}

TEST_F(PannelloViewTest, TheScreenModePartReadsTheSharedModeFile) {
    collega();
    ASSERT_TRUE(Schermo::available());
    // A word the application does not know and a missing file both read as the Mac's full screen.
    const std::pair<std::optional<std::string>, std::string> casi[] = {
        {"pc", "tutto PC"},   {"pbp", "schermo diviso"},   {"mac", "tutto Mac"},
        {"boh", "tutto Mac"}, {std::nullopt, "tutto Mac"},
    };
    for (const auto& [modo, parte] : casi) {
        // The file left by the previous case goes first, otherwise the case without a file would
        // read the old mode.
        std::filesystem::remove(Schermo::stateFile());
        // The word is written with a line break after it, which must not prevent it from being
        // recognised.
        if (modo) mondo.scriviInHome(".monitor-mode", *modo + "\n");
        aggiorna();
        EXPECT_EQ(vista(Scheda::generale).intestazione.stato, "Native · orizzontale · " + parte)
            << modo.value_or("(no file)");
    }
}

TEST_F(PannelloViewTest, TheStoredTabIsShownEvenWhenItCannotBeListed) {
    collega(senzaRgb());
    // An unknown word reads as the default.
    mondo.impostazioni().imposta(Scheda::chiave, std::string("colori"));
    // The view is built directly here because `vista` is given a tab, while this case is about
    // what the settings hold.
    PannelloView v = PannelloView::descrivi(PannelloModel::shared());
    EXPECT_EQ(v.scheda, Scheda::generale);
    EXPECT_EQ(evidenziate(v), std::vector<std::string>{"generale"});
    EXPECT_TRUE(haSezione(v, "monitor"));

    v = vista(Scheda::colore);
    EXPECT_EQ(v.scheda, Scheda::colore);
    EXPECT_EQ(evidenziate(v), std::vector<std::string>{"colore"});
    EXPECT_TRUE(haSezione(v, "colore"));

    // Not available on this monitor: its sections, each under its own condition, and no
    // button highlighted.
    v = vista(Scheda::app);
    EXPECT_EQ(v.scheda, Scheda::app);
    EXPECT_TRUE(evidenziate(v).empty());
    EXPECT_TRUE(haSezione(v, "presetapp"));

    // A missing key gives the same tab as an unknown word.
    mondo.impostazioni().rimuovi(Scheda::chiave);
    EXPECT_EQ(PannelloView::descrivi(PannelloModel::shared()).scheda, Scheda::generale);
}

// What a hand-edited file or another program may have left: each reads as its default.
TEST_F(PannelloViewTest, StoredValuesOfAnotherKindReadAsTheirDefaults) {
    collega();
    // An empty string, a title instead of a raw value, then an integer, a Boolean and a
    // floating-point number: none of them names a tab.
    const std::vector<Valore> schede{std::string(""), std::string("Colore"), std::int64_t{2},
                                     true, 2.0};
    for (std::size_t i = 0; i < schede.size(); ++i) {
        mondo.impostazioni().imposta(Scheda::chiave, schede[i]);
        const PannelloView v = PannelloView::descrivi(m());
        EXPECT_EQ(v.scheda, Scheda::generale) << i;
        EXPECT_EQ(evidenziate(v), std::vector<std::string>{"generale"}) << i;
    }
    // Not a Boolean: the colour card unfolded, the balance card folded, as on a fresh install.
    const std::vector<Valore> piegature{std::string("false"), std::int64_t{0}, std::int64_t{1},
                                        0.0, std::vector<std::int64_t>{0}};
    for (std::size_t i = 0; i < piegature.size(); ++i) {
        // The two cards have opposite defaults. If a value such as 1 were taken for a Boolean,
        // both would read it the same way and one of them would end up in the wrong state.
        for (const char* chiave : {"colore", "rgb"})
            mondo.impostazioni().imposta(Blocchi::chiaveSezione(chiave), piegature[i]);
        const PannelloView v = vista(Scheda::colore);
        EXPECT_TRUE(sezione(v, "colore").aperta) << i;
        EXPECT_FALSE(sezione(v, "rgb").aperta) << i;
    }
}

TEST_F(PannelloViewTest, ANotAvailableTabWithContentShowsItsSections) {
    // Without a monitor the picture tab is not listed, yet its picture card is shown.
    aggiorna();
    // The view keeps to the tab asked for instead of moving to one that is listed, and highlights
    // nothing.
    const PannelloView v = vista(Scheda::immagine);
    EXPECT_FALSE(elenca(v, Scheda::immagine));
    EXPECT_TRUE(evidenziate(v).empty());
    ASSERT_TRUE(haSezione(v, "immagine"));
    // Each section has its own condition: the mode card, first in this tab when a full monitor is
    // connected, is gone while the picture card remains.
    EXPECT_FALSE(haSezione(v, "modo"));
}

TEST_F(PannelloViewTest, SwitchingToEnglishRebuildsWithEnglishTitles) {
    collega();
    const PannelloView italiano = vista(Scheda::colore);
    EXPECT_EQ(sezione(italiano, "colore").titolo, "Colore");
    // Only the language changes here, with no refresh asked for by the test, yet the status line
    // must change along with the titles.
    Lingua::impostaScelta(Lingua::english);
    const PannelloView inglese = vista(Scheda::colore);
    EXPECT_EQ(inglese.intestazione.stato, "Native · landscape · Mac full screen");
    EXPECT_EQ(sezione(inglese, "colore").titolo, "Color");
    EXPECT_EQ(sezione(inglese, "rgb").titolo, "RGB balance");
    EXPECT_EQ(blocco(sezione(inglese, "colore"), "temperatura.titolo").testo, "Color temperature");
    EXPECT_EQ(blocco(sezione(inglese, "colore"), "saturazione").testo, "Saturation");
    ASSERT_FALSE(inglese.schede.empty());
    EXPECT_EQ(inglese.schede.front().titolo, "General");
    EXPECT_EQ(inglese.intestazione.suggerimento, "Monitor connected");

    mondo.computer->scollegaDisplay(asus);
    // The order matters: identification has to notice the unplugged display before the refresh, or
    // the model would copy a monitor that still counts as connected.
    MonitorASUS::shared().aggiorna();
    aggiorna();
    const PannelloView senza = vista(Scheda::colore);
    EXPECT_EQ(senza.intestazione.titolo, "No ASUS monitor");
    EXPECT_EQ(senza.intestazione.stato, "Connect an ASUS monitor");
}

TEST_F(PannelloViewTest, TheTextDumpListsHeaderTabsSectionsAndElements) {
    collega();
    const std::string dump = descrizioneTestuale(vista(Scheda::colore));
    // The start is compared character by character: header first, then one line for each tab, with
    // [x] on the selected one and its icon at the end.
    const std::string inizio =
        "titolo \"ProArt PA27JCV\"\n"
        "stato \"Native · orizzontale · tutto Mac\"\n"
        "punto verde aiuto \"Monitor collegato\"\n"
        "schede\n"
        "  [ ] generale \"Generale\" icona star\n"
        "  [ ] immagine \"Immagine\" icona sun.max\n"
        "  [x] colore \"Colore\" icona drop\n";
    EXPECT_EQ(dump.substr(0, inizio.size()), inizio) << dump;
    // A section line gives key, title, icon and folding state. In an element's line `on` means
    // enabled, and the arrow is followed by the action with its argument: 20 is the temperature's
    // code, 0x14.
    const std::string colore =
        "\n§ colore \"Colore\" icona drop pieghevole aperta\n"
        "  etichetta temperatura.titolo \"Temperatura colore\" on stile attenuato\n"
        "  scelte temperatura on colonne 3 -> imposta [20]\n"
        "    [ ] \"4000K\" = 3\n";
    // The whole dump is printed on failure, since a failed search does not show what was there
    // instead.
    EXPECT_NE(dump.find(colore), std::string::npos) << dump;
    // The selected gamma appears with the number it sends: 30720 is 0x7800.
    EXPECT_NE(dump.find("    [x] \"2.2\" = 30720\n"), std::string::npos) << dump;
    // The slider's line carries its value, its range and the code it sets: 138 is 0x8A.
    EXPECT_NE(dump.find("  cursore saturazione \"Saturazione\" = 50 (0…100) on -> imposta [138]\n"),
              std::string::npos)
        << dump;
    // The balance card is folded on a fresh install, unlike the colour card above, so the dump
    // must say `chiusa`.
    EXPECT_NE(dump.find("\n§ rgb \"Bilanciamento RGB\" icona slider.horizontal.3 pieghevole "
                        "chiusa\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("  divisore divisore on\n"), std::string::npos) << dump;
}

TEST_F(PannelloViewTest, TheTextDumpOfTheGeneralTabShowsTheDisplayRows) {
    collega();
    const std::string dump = descrizioneTestuale(vista(Scheda::generale));
    EXPECT_NE(dump.find("scheda generale\n\n§ monitor \"Monitor principale\" icona star nota"),
              std::string::npos)
        << dump;
    // The display list cannot be folded, so it says `fissa` where the colour card says
    // `pieghevole`. Its first row is display 1.
    EXPECT_NE(dump.find(" fissa aperta\n  voceSchermo schermo.1 "), std::string::npos) << dump;
    // Display 1 is the main one and carries the mark. Only the end of the row is searched for,
    // which leaves the earlier part of its text out of the comparison.
    EXPECT_NE(dump.find("principale (barra dei menu e Dock)\" on [x] icona "
                        "largecircle.fill.circle ampio -> rendiPrincipale [1]\n"),
              std::string::npos)
        << dump;
    // The monitor's own row is unmarked, and its action carries the id the simulated computer gave
    // that display, so choosing it makes that display the main one.
    EXPECT_NE(
        dump.find(" on [ ] icona circle ampio -> rendiPrincipale [" + std::to_string(asus) + "]\n"),
        std::string::npos)
        << dump;
}

}  // namespace
}  // namespace velarco
