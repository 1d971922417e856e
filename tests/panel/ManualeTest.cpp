/*
 * Checks the manual's catalogue: which chapters and entries show for a given computer, whether the
 * entries are whole and translated, and how the search link is built. The calls into Manuale take
 * no world as argument, so the first test sets up a MondoPannello before asking, and the answers
 * follow what is plugged in or stored there. capitoli() gives the filtered chapters, while voci()
 * and vociVL() give the entries whether they show or not.
 */
#include "panel/Manuale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "MondoPannello.h"
#include "base/Traduzioni.h"

namespace velarco {
namespace {

// Each shown chapter's id followed by its entries' ids.
std::vector<std::vector<std::string>> indice() {
    std::vector<std::vector<std::string>> elenco;
    for (const Capitolo& capitolo : Manuale::capitoli()) {
        std::vector<std::string> riga{capitolo.id};
        for (const VoceManuale& voce : capitolo.voci) riga.push_back(voce.id);
        elenco.push_back(std::move(riga));
    }
    return elenco;
}

// The chapter's id comes first, then its twelve entries in display order. The vectors are compared
// element by element, so moving an entry in the manual fails the test just as dropping one does.
const std::vector<std::string> tutteLeFunzioni{
    "man.funz", "modi", "immagine",  "temperatura", "gamma",  "colore",    "rgb",
    "ingresso", "pbp",  "rotazione", "sistema",     "volume", "ripristino"};

TEST(ManualeTest, EntriesFollowTheMonitorAndTheComputer) {
    struct Caso {
        const char* nome;
        std::optional<ModelloMonitor> monitor;
        bool deskflow = false;
        bool studio = false;
        std::vector<std::vector<std::string>> atteso;
    };
    ModelloMonitor unIngresso = ModelloMonitor::pa27jcv();
    // Leaving one value at code 0x60 makes this the single-input monitor. The capability text is
    // composed from nome and vcp, so it has to be rebuilt after the change or it would still
    // describe the old values.
    unIngresso.vcp[0x60].valori = {0x1A};
    unIngresso.capacita = ModelloMonitor::componiCapacita(unIngresso.nome, unIngresso.vcp);
    // Works on a copy, since the other ProArt cases still expect pbp.
    std::vector<std::string> senzaPbp = tutteLeFunzioni;
    std::erase(senzaPbp, "pbp");
    const std::vector<Caso> casi{
        {"no monitor",
         std::nullopt,
         false,
         false,
         {{"man.vl", "principale", "multiframe", "displaywidget"}}},
        {"no monitor, Deskflow script",
         std::nullopt,
         true,
         false,
         {{"man.vl", "principale", "multiframe", "macpc", "displaywidget"}}},
        {"ProArt",
         ModelloMonitor::pa27jcv(),
         false,
         false,
         {tutteLeFunzioni,
          {"man.vl", "principale", "profilo", "presetapp", "multiframe", "displaywidget"}}},
        {"ProArt and a Studio Display",
         ModelloMonitor::pa27jcv(),
         false,
         true,
         {tutteLeFunzioni,
          {"man.vl", "principale", "profilo", "copiastudio", "presetapp", "multiframe",
           "displaywidget"}}},
        {"split screen with a single input",
         unIngresso,
         false,
         false,
         {senzaPbp,
          {"man.vl", "principale", "profilo", "presetapp", "multiframe", "displaywidget"}}},
        {"TUF, Studio Display",
         ModelloMonitor::vg27aq(),
         false,
         true,
         {{"man.funz", "immagine", "temperatura", "colore", "rgb", "ingresso", "sistema", "volume",
           "ripristino"},
          {"man.vl", "principale", "multiframe", "displaywidget"}}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // A new world for each case keeps a monitor or script of an earlier one out of the result.
        // Everything has to be in place before indice() asks.
        MondoPannello fresco;
        if (caso.monitor) fresco.collega(*caso.monitor);
        if (caso.deskflow) {
            fresco.mondo.scriviInHome("bin/deskflow-mode.sh", "#!/bin/sh\n");
            // permissions() replaces the mode by default, so the owner may read, write and run the
            // script and nobody else may. It throws when the file is missing, hence after the
            // write.
            std::filesystem::permissions(fresco.mondo.home() / "bin/deskflow-mode.sh",
                                         std::filesystem::perms::owner_all);
        }
        if (caso.studio) fresco.mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
        EXPECT_EQ(indice(), caso.atteso);
    }
}

TEST(ManualeTest, EveryEntryIsWholeAndNamesOnlyEntriesThatExist) {
    MondoPannello w;
    std::set<std::string> id;
    // Hidden entries count too: displaywidget relates to ripristino, which capitoli() leaves out
    // while no monitor is connected, so the check on related ids needs the full lists.
    std::vector<VoceManuale> tutte = Manuale::voci();
    for (VoceManuale& voce : Manuale::vociVL()) tutte.push_back(std::move(voce));
    for (const VoceManuale& voce : tutte) {
        // insert() answers false for an id already in the set, so an id must be unique across both
        // lists, not just within its own.
        EXPECT_TRUE(id.insert(voce.id).second) << voce.id;
        EXPECT_FALSE(voce.titolo.empty() || voce.testo.empty() || voce.icona.empty()) << voce.id;
        EXPECT_TRUE(voce.mostra) << voce.id;
        // Only DisplayWidget Center has no tab, and it alone a page on the web.
        EXPECT_EQ(!voce.scheda, voce.id == "displaywidget") << voce.id;
        EXPECT_EQ(voce.url.has_value(), voce.id == "displaywidget") << voce.id;
    }
    // A second pass, because an entry may name one that comes later: modi relates to profilo,
    // which sits in the following chapter.
    for (const VoceManuale& voce : tutte) {
        for (const std::string& correlata : voce.correlate) {
            EXPECT_TRUE(id.contains(correlata)) << voce.id << " -> " << correlata;
        }
    }
    // Relies on displaywidget being the last entry of vociVL(), as the loop above lets no other
    // entry have a url.
    EXPECT_EQ(tutte.back().url,
              "https://www.asus.com/supportonly/displaywidget%20center/helpdesk_download/");
}

TEST(ManualeTest, EveryTextHasItsEnglish) {
    MondoPannello w;
    std::set<std::string_view> tradotti;
    // The set holds views, not copies, so the table's strings must outlive it.
    for (const RigaTraduzione& riga : righeTraduzioni()) tradotti.insert(riga.italiano);
    // Titles the loop below doesn't reach, since it reads entries only. Another title of this kind
    // has to be added here by hand.
    std::vector<std::string> testi{"Funzioni del monitor", "Funzioni di Velarco"};
    for (const auto& elenco : {Manuale::voci(), Manuale::vociVL()}) {
        for (const VoceManuale& voce : elenco) {
            testi.push_back(voce.titolo);
            testi.push_back(voce.testo);
        }
    }
    // Figures the same in both languages stand as they are.
    const std::set<std::string_view> uguali{
        "Gamma",
        "Volume",
        "MultiFrame",
        "DisplayWidget Center",
        "Gamut",
        "HDR",
        "Audio",
        "60 Hz · Adaptive-Sync",
        "5 ms (GTG)",
        "100% sRGB · 99% DCI-P3 · 95% Adobe RGB",
        "HDR10 · VESA DisplayHDR 500",
        "178° / 178°",
        "Native, sRGB, Adobe RGB, DCI-P3, Rec.2020, DICOM, Rec.709, HDR, User mode 1, User mode 2",
        "9300K, 6500K, 5500K, 5000K, DCI-P3, M Model",
        "1.8, 2.0, 2.2, 2.4, 2.6",
        "USB-C (DP Alt Mode, 96 W) · DisplayPort 1.4 · HDMI 2.1 (FRL)",
        "1 × USB-C 3.2 Gen 1 · 3 × USB-A 3.2 Gen 1 · KVM",
        "VESA 100 × 100 mm"};
    for (const auto& [etichetta, valore] : Manuale::specifiche().at("PA27JCV")) {
        testi.push_back(etichetta);
        testi.push_back(valore);
    }
    // Lookup is by whole text, so a changed character in an Italian string needs the same change
    // in its table row. "Pannello" needs such a row, while "Gamma" passes through the list above.
    for (const std::string& testo : testi) {
        EXPECT_TRUE(tradotti.contains(testo) || uguali.contains(testo)) << testo;
    }
}

TEST(ManualeTest, DataSheetsHoldOneModel) {
    const auto& tabella = Manuale::specifiche();
    ASSERT_EQ(tabella.size(), 1u);
    const Manuale::Specifiche& righe = tabella.at("PA27JCV");
    // Stops here on a wrong count, since front() and back() need a row to read. The same 23 gives
    // riga.0 to riga.22 in the view's tests.
    ASSERT_EQ(righe.size(), 23u);
    // The outer parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(righe.front(), (std::pair<std::string, std::string>{
                                 "Pannello", "27\" IPS, retroilluminazione LED, superficie AGLR"}));
    EXPECT_EQ(righe.back().first, "Peso");
}

TEST(ManualeTest, TheSearchLinkEncodesTheModelAndTakesTheStoredSite) {
    MondoPannello w;
    struct Caso {
        std::optional<Valore> sito;
        std::string modello;
        std::string atteso;
    };
    // Letters, digits and "~" stay as they are and other characters become their UTF-8 bytes in
    // hex, so "è" gives %C3%A8 and a space %20. A stored site loses its final slash before the
    // path is added. Another scheme, a missing host, a query or a value that isn't text makes the
    // link fall back to the default site.
    const std::vector<Caso> casi{
        {std::nullopt, "PA27JCV",
         "https://www.asus.com/searchresult?searchType=products&searchKey=PA27JCV"},
        {std::nullopt, "ROG Swift & co #1 è~",
         "https://www.asus.com/searchresult?searchType=products&searchKey="
         "ROG%20Swift%20%26%20co%20%231%20%C3%A8~"},
        {std::string("https://www.asus.com.cn/"),
         "A/B?=", "https://www.asus.com.cn/searchresult?searchType=products&searchKey=A%2FB%3F%3D"},
        {std::string("ftp://asus.example"), "X",
         "https://www.asus.com/searchresult?searchType=products&searchKey=X"},
        {std::string("https://"), "X",
         "https://www.asus.com/searchresult?searchType=products&searchKey=X"},
        {std::string("https://a.example/x?y"), "X",
         "https://www.asus.com/searchresult?searchType=products&searchKey=X"},
        {std::int64_t{7}, "X", "https://www.asus.com/searchresult?searchType=products&searchKey=X"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.modello);
        // The cases share one world, so a case without a site must remove the key or it would read
        // the one stored by a case before it.
        if (caso.sito) {
            w.mondo.impostazioni().imposta(Manuale::chiaveSitoASUS, *caso.sito);
        } else {
            w.mondo.impostazioni().rimuovi(Manuale::chiaveSitoASUS);
        }
        EXPECT_EQ(Manuale::ricercaASUS(caso.modello), caso.atteso);
    }
}

}  // namespace
}  // namespace velarco
