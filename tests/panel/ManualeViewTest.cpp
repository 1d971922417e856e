/*
 * Drives the manual's tab as a user would and checks the page it builds. Actions go through
 * AzioniPannello to the shared ManualeView, and manuale() then builds a new PannelloView to
 * inspect. The current page is kept in the settings under chiavePagina, so a test can also jump to
 * a page by writing that key, while the history lives only in the view object. What a page shows
 * depends on the connected displays, the installed script and the language at the time it is
 * built.
 */
#include "panel/ManualeView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ProvaPannello.h"
#include "base/Lingua.h"
#include "panel/AzioniPannello.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;

// Adds to the panel fixture the shortcuts these tests share. A PannelloView is a snapshot: after
// an action or a change of settings, call manuale() again to see the effect.
class ManualeViewTest : public ProvaPannello {
  protected:
    PannelloView manuale() { return vista(Scheda::manuale); }
    static ManualeView& v() { return ManualeView::shared(); }
    static void esegui(Azione azione) { AzioniPannello::shared().esegui(azione); }
    std::vector<std::string> urlAperti() {
        // The lambda returns by value, so the caller gets a copy and holds no reference into the
        // simulator's state. The list grows through a test and nothing here clears it.
        return mondo.computer->leggi([](const Stato& s) { return s.urlAperti; });
    }
    // The bar's button of that key.
    static Blocco pulsante(const PannelloView& vista, const std::string& chiave) {
        for (const Blocco& b : vista.barra.at(0).figli) {
            if (b.chiave == chiave) return b;
        }
        // ADD_FAILURE records the error without leaving the function, so an empty block is
        // returned and the caller's own checks go on from there.
        ADD_FAILURE() << "no " << chiave;
        return {};
    }
    // The keys of the elements the page shows, section by section.
    static std::vector<std::string> chiavi(const PannelloView& vista) {
        std::vector<std::string> elenco;
        for (const Sezione& s : vista.sezioni) {
            // The "§" keeps a section apart from a block with the same key, as with "§specifiche"
            // and "specifiche". Children nested inside a block are not listed.
            elenco.push_back("§" + s.chiave);
            for (const Blocco& b : s.contenuto) elenco.push_back(b.chiave);
        }
        return elenco;
    }
    // Unplugs the monitor and lets the panel find it gone.
    void scollega() {
        // asus is 0 while no monitor is plugged in, so a repeated call does nothing. It must be
        // reset after unplugging, because the entry page test reads it to decide whether to
        // connect again.
        if (!asus) return;
        mondo.computer->scollegaDisplay(asus);
        asus = 0;
        MonitorASUS::shared().aggiorna();
        mondo.pompa();
        aggiorna();
    }
    void installaDeskflow() {
        // The script is what makes the macpc entry show. The file has to exist before its
        // permissions can be set.
        mondo.scriviInHome("bin/deskflow-mode.sh", "#!/bin/sh\n");
        std::filesystem::permissions(mondo.home() / "bin/deskflow-mode.sh",
                                     std::filesystem::perms::owner_all);
    }
};

TEST_F(ManualeViewTest, NavigationKeepsAHistory) {
    collega();
    // One step and the state expected after it. url holds the addresses opened since the start of
    // the test, not just by this step, and defaults to none.
    struct Passo {
        Azione azione;
        std::string pagina;
        std::vector<std::string> cronologia;
        std::vector<std::string> url{};
    };
    const auto apri = [](std::string p) { return Azione{Comando::pagina, std::move(p)}; };
    const auto link = [](std::string u) { return Azione{Comando::link, std::move(u)}; };
    // The steps form one run, each starting where the last one ended. Opening another page pushes
    // the one being left: modi, then profilo, gives home and modi, and going back pops modi. A
    // hidden or unknown page changes nothing. In a "vlrc" link the host is the page, read without
    // regard to case and with path and query dropped, so "Gamma/oltre?x" opens gamma. A link to a
    // hidden page isn't passed to the desktop either. Home is itself a move, so it pushes gamma.
    const std::vector<Passo> passi{
        {Azione{Comando::home}, "home", {}},  // Home on the index does nothing
        {Azione{Comando::indietro}, "home", {}},
        {apri("modi"), "modi", {"home"}},
        {apri("modi"), "modi", {"home"}},  // the page shown
        {apri("profilo"), "profilo", {"home", "modi"}},
        {apri("copiastudio"), "profilo", {"home", "modi"}},  // hidden without a Studio Display
        {apri("nessuna"), "profilo", {"home", "modi"}},
        {Azione{Comando::indietro}, "modi", {"home"}},
        {Azione{Comando::indietro}, "home", {}},
        {link("vlrc://copiastudio"), "home", {}},
        {link("vlrc://specifiche"), "specifiche", {"home"}},
        {link("VLRC://Gamma/oltre?x"), "gamma", {"home", "specifiche"}},
        {Azione{Comando::home}, "home", {"home", "specifiche", "gamma"}},
        {link("https://www.asus.com/"),
         "home",
         {"home", "specifiche", "gamma"},
         {"https://www.asus.com/"}},
        // Without a host a "vlrc" address is no page: the desktop gets it.
        {link("vlrc://"),
         "home",
         {"home", "specifiche", "gamma"},
         {"https://www.asus.com/", "vlrc://"}},
    };
    for (const Passo& passo : passi) {
        SCOPED_TRACE(std::string(passo.azione.comando.nome()) + " " + passo.azione.parametro);
        esegui(passo.azione);
        EXPECT_EQ(v().pagina(), passo.pagina);
        EXPECT_EQ(v().cronologia(), passo.cronologia);
        EXPECT_EQ(urlAperti(), passo.url);
        // Built after the action, so the drawn page is checked against the view's own state. Back
        // follows the history alone: on the index reached through Home it stays enabled, while the
        // Home button is off.
        const PannelloView p = manuale();
        EXPECT_EQ(p.pagina, passo.pagina);
        EXPECT_EQ(pulsante(p, "indietro").abilitato, !passo.cronologia.empty());
        EXPECT_EQ(pulsante(p, "home").abilitato, passo.pagina != "home");
    }
}

TEST_F(ManualeViewTest, TheIndexListsTheMonitorAndEachChapter) {
    collega();
    const PannelloView p = manuale();
    // The bar's third child is the title; the two buttons are looked up by key instead.
    EXPECT_EQ(p.barra.at(0).figli.at(2).testo, "Manuale");
    EXPECT_EQ(pulsante(p, "indietro").suggerimento, "Indietro");
    EXPECT_EQ(pulsante(p, "indietro").icona, "chevron.left");
    EXPECT_EQ(pulsante(p, "home").icona, "house");
    // Stops here on a wrong count, as the sections are then read by index: the monitor, the two
    // chapters and a closing one.
    ASSERT_EQ(p.sezioni.size(), 4u);
    const Sezione& tuo = p.sezioni[0];
    EXPECT_EQ(tuo.chiave, "man.home.monitor");
    EXPECT_EQ(tuo.titolo, "Il tuo monitor");
    EXPECT_TRUE(tuo.collassabile);
    const Blocco riga = blocco(tuo, "specifiche");
    EXPECT_EQ(riga.tipo, Blocco::Tipo::rigaLink);
    EXPECT_EQ(riga.dettaglio, "ASUS ProArt PA27JCV");
    // The row carries the same action a test sends to open a page, with the page's id as
    // parameter.
    EXPECT_EQ(riga.azione, (Azione{Comando::pagina, "specifiche"}));
    EXPECT_EQ(p.sezioni[1].chiave, "man.funz");
    EXPECT_EQ(blocco(p.sezioni[1], "gamma").azione, (Azione{Comando::pagina, "gamma"}));
    EXPECT_EQ(p.sezioni[2].chiave, "man.vl");
    EXPECT_TRUE(p.sezioni[3].scoperta);

    // The language applies when a page is built, so p keeps its Italian texts and a second page is
    // needed. Keys don't change with the language, which is why the same lookups still work.
    Lingua::impostaScelta(Lingua::english);
    const PannelloView en = manuale();
    EXPECT_EQ(en.barra.at(0).figli.at(2).testo, "Manual");
    EXPECT_EQ(en.sezioni[0].titolo, "Your monitor");
    EXPECT_EQ(en.sezioni[1].titolo, "Monitor functions");
    EXPECT_EQ(blocco(en.sezioni[1], "modi").testo, "ProArt mode");
    EXPECT_EQ(blocco(en.sezioni[0], "specifiche").testo, "Technical specifications");
}

TEST_F(ManualeViewTest, AnEntryPageLinksItsTabItsSiteAndTheShownRelatedEntries) {
    struct Caso {
        std::string voce;
        bool monitor;
        std::string titolo;
        std::vector<std::string> chiavi;
    };
    // The second section holds the tab link, the site link and the related entries, each present
    // only if there is something to show. When none is left the section goes too, as for macpc
    // without a monitor. displaywidget appears twice because its related ripristino shows only
    // while the monitor is connected.
    const std::vector<Caso> casi{
        {"modi",
         true,
         "Modalità ProArt",
         {"§voce.modi", "testo", "§man.voce", "scheda", "vediAnche", "correlata.profilo",
          "correlata.presetapp", "correlata.temperatura", "correlata.gamma"}},
        {"displaywidget",
         true,
         "DisplayWidget Center",
         {"§voce.displaywidget", "testo", "§man.voce", "asus", "vediAnche",
          "correlata.ripristino"}},
        // Without a monitor neither the Inputs tab nor the related entries are shown.
        {"macpc", false, "Mac e PC con una sola tastiera", {"§voce.macpc", "testo"}},
        {"displaywidget",
         false,
         "DisplayWidget Center",
         {"§voce.displaywidget", "testo", "§man.voce", "asus"}},
    };
    // Without the script macpc would be hidden and its case would show the index. It stays
    // installed for the other cases, whose keys it doesn't affect.
    installaDeskflow();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.voce);
        // Connects only if nothing is plugged in, so two cases in a row with a monitor share the
        // same one.
        if (caso.monitor && !asus) collega();
        if (!caso.monitor) scollega();
        // Writing the key changes the page directly, past the check that stops an action from
        // opening a hidden entry.
        mondo.impostazioni().imposta(ManualeView::chiavePagina, caso.voce);
        const PannelloView p = manuale();
        EXPECT_EQ(p.pagina, caso.voce);
        EXPECT_EQ(p.barra.at(0).figli.at(2).testo, caso.titolo);
        EXPECT_EQ(chiavi(p), caso.chiavi);
    }
}

TEST_F(ManualeViewTest, TheTabAndSiteLinksSayWhereTheyGo) {
    collega();
    mondo.impostazioni().imposta(ManualeView::chiavePagina, std::string("modi"));
    Sezione altro = sezione(manuale(), "man.voce");
    EXPECT_EQ(blocco(altro, "scheda").testo, "Apri nella scheda Immagine");
    EXPECT_EQ(blocco(altro, "scheda").icona, "arrow.up.forward.app");
    // Runs the action stored in the block itself, so the test covers what the link does and not
    // just its label. The chosen tab is then read back from the settings.
    esegui(*blocco(altro, "scheda").azione);
    EXPECT_EQ(mondo.impostazioni().testo(Scheda::chiave), "immagine");

    mondo.impostazioni().imposta(ManualeView::chiavePagina, std::string("displaywidget"));
    // The section has to be fetched again, since altro still describes the page of modi.
    altro = sezione(manuale(), "man.voce");
    EXPECT_EQ(blocco(altro, "asus").testo, "Approfondisci sul sito ASUS…");
    EXPECT_EQ(blocco(altro, "asus").icona, "safari");
    esegui(*blocco(altro, "asus").azione);
    EXPECT_EQ(urlAperti(), std::vector<std::string>{"https://www.asus.com/supportonly/"
                                                    "displaywidget%20center/helpdesk_download/"});
    const Blocco testo = blocco(sezione(manuale(), "voce.displaywidget"), "testo");
    EXPECT_EQ(testo.tipo, Blocco::Tipo::testoFormattato);
    // The text's action names the link command without an address, unlike the site row above,
    // whose action opens its page as it stands.
    EXPECT_EQ(testo.azione, Azione{Comando::link});
}

TEST_F(ManualeViewTest, TheDataSheetPageFollowsTheModel) {
    struct Caso {
        const char* nome;
        std::optional<ModelloMonitor> monitor;
        std::string titolo;
        std::vector<std::string> chiavi;
        // The address expected under the "sito" row. Its search key is the bare model, VG27AQ,
        // while the page shows the full name ASUS TUF VG27AQ.
        std::string riga;
    };
    // The keys expected for a model with a data sheet: the name, riga.0 to riga.22, the source,
    // then the section with the site link. A row added to the sheet means raising the 23 here.
    std::vector<std::string> pa{"§specifiche", "nome"};
    for (int i = 0; i < 23; ++i) pa.push_back("riga." + std::to_string(i));
    pa.insert(pa.end(), {"fonte", "§man.sito", "sito"});
    const std::vector<Caso> casi{
        {"no monitor", std::nullopt, "Nessun monitor ASUS collegato.", {"§specifiche", "nome"}, ""},
        {"PA27JCV", ModelloMonitor::pa27jcv(), "ASUS ProArt PA27JCV", pa,
         "https://www.asus.com/searchresult?searchType=products&searchKey=PA27JCV"},
        {"TUF",
         ModelloMonitor::vg27aq(),
         "ASUS TUF VG27AQ",
         {"§specifiche", "nome", "assenti", "§man.sito", "sito"},
         "https://www.asus.com/searchresult?searchType=products&searchKey=VG27AQ"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each case starts with nothing connected, so collega() never adds a second monitor beside
        // the one of the case before.
        scollega();
        if (caso.monitor) collega(*caso.monitor);
        mondo.impostazioni().imposta(ManualeView::chiavePagina, std::string("specifiche"));
        const PannelloView p = manuale();
        EXPECT_EQ(p.barra.at(0).figli.at(2).testo, "Il tuo monitor");
        EXPECT_EQ(chiavi(p), caso.chiavi);
        const Sezione s = sezione(p, "specifiche");
        EXPECT_EQ(blocco(s, "nome").testo, caso.titolo);
        // The case without a monitor has no site section, so there is no link to compare.
        if (caso.chiavi.back() == "sito") {
            EXPECT_EQ(blocco(sezione(p, "man.sito"), "sito").azione,
                      (Azione{Comando::link, caso.riga}));
        }
    }
    // The last case: the sentence names the monitor.
    EXPECT_EQ(blocco(sezione(manuale(), "specifiche"), "assenti").testo,
              "Specifiche di ASUS TUF VG27AQ non incluse: le trovi sul sito ASUS.");
}

TEST_F(ManualeViewTest, DataSheetRowsAreTranslated) {
    collega();
    Lingua::impostaScelta(Lingua::english);
    mondo.impostazioni().imposta(ManualeView::chiavePagina, std::string("specifiche"));
    const Sezione s = sezione(manuale(), "specifiche");
    const Blocco prima = blocco(s, "riga.0");
    // Guards the two reads by index below: the label comes first, at a fixed width, then the
    // value.
    ASSERT_EQ(prima.figli.size(), 2u);
    EXPECT_EQ(prima.figli[0].testo, "Panel");
    EXPECT_EQ(prima.figli[0].larghezzaFissa, 160);
    EXPECT_EQ(prima.figli[1].testo, "27\" IPS, LED backlight, AGLR surface");
    // This value reads the same in both languages and is one of the texts the catalogue's test
    // accepts without a translation.
    EXPECT_EQ(blocco(s, "riga.2").figli[1].testo, "60 Hz · Adaptive-Sync");
}

TEST_F(ManualeViewTest, TheStoredPageSurvivesARestartAndBadValuesReadAsTheIndex) {
    collega();
    struct Caso {
        Valore salvato;
        std::string pagina;
        std::string mostrata;
    };
    // pagina is what the view remembers and mostrata what it can show now. A number, a boolean or
    // an unknown id is read as home in both, while a known but hidden entry differs between the
    // two.
    const std::vector<Caso> casi{
        {std::string("gamma"), "gamma", "gamma"},
        {std::string("specifiche"), "specifiche", "specifiche"},
        {std::int64_t{3}, "home", "home"},
        {true, "home", "home"},
        {std::string("pagina-che-non-esiste"), "home", "home"},
        {std::string(""), "home", "home"},
        // An entry hidden now keeps its place and shows the index until it shows again.
        {std::string("copiastudio"), "copiastudio", "home"},
    };
    for (const Caso& caso : casi) {
        mondo.impostazioni().imposta(ManualeView::chiavePagina, caso.salvato);
        // A second view built on the same world stands in for a restart: it has only the settings
        // to start from, so the page comes back and the history is empty.
        const ManualeView riaperta(Mondo::corrente());
        EXPECT_EQ(riaperta.pagina(), caso.pagina);
        EXPECT_EQ(riaperta.paginaMostrata(), caso.mostrata);
        EXPECT_TRUE(riaperta.cronologia().empty());
    }
    // The last case left copiastudio stored. The index shows in its place until the Studio Display
    // is connected, and then the entry appears with no navigation at all.
    EXPECT_EQ(manuale().barra.at(0).figli.at(2).testo, "Manuale");
    mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    EXPECT_EQ(manuale().pagina, "copiastudio");
}

TEST_F(ManualeViewTest, ShowingTheTabAgainEmptiesTheHistory) {
    collega();
    esegui(Azione{Comando::scheda, "manuale"});
    esegui(Azione{Comando::pagina, "gamma"});
    // Choosing the tab already shown leaves the history alone. Only leaving for another tab and
    // coming back empties it, and the page stays on gamma even then.
    esegui(Azione{Comando::scheda, "manuale"});
    EXPECT_EQ(v().cronologia(), std::vector<std::string>{"home"});
    esegui(Azione{Comando::scheda, "generale"});
    esegui(Azione{Comando::scheda, "manuale"});
    EXPECT_TRUE(v().cronologia().empty());
    EXPECT_EQ(v().pagina(), "gamma");
}

}  // namespace
}  // namespace velarco
