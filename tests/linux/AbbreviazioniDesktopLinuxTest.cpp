/*
 * Tests how the shortcuts of a Linux desktop are gathered and then used to refuse a combination.
 * The first fixture writes KDE, Xfce and dconf files in a temporary folder, answers gsettings from
 * a table, and checks the list delDesktop returns: its order, when it is read again, and what
 * remains when sources are absent or damaged. One test swaps the table for the installed
 * gsettings, run on schemas compiled on the spot. The second fixture puts the same reader into a
 * simulated machine and follows the result up to the conflict messages and the editor. The
 * interface language is shared state, so both fixtures set it to Italian on entry and on exit.
 */
#include "platform/linux/AbbreviazioniDesktopLinux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../base/CartellaTemporanea.h"
#include "MacchinaLinux.h"
#include "ModificatoriEvento.h"
#include "base/Lingua.h"
#include "macpc/Schermo.h"
#include "platform/linux/ProcessiLinux.h"
#include "shortcuts/Scorciatoie.h"
#include "shortcuts/ScorciatoieView.h"

namespace velarco {
namespace {

using V = std::vector<AbbreviazioneDesktop>;
using namespace modificatori;

// `gsettings list-recursively SCHEMA` answered from a table; a schema not in it fails as the
// real program does for a schema this machine lacks. Every run is kept.
class GsettingsFinto final : public Processi {
  public:
    EsitoProcesso esegui(const std::string& eseguibile,
                         const std::vector<std::string>& argomenti) override {
        // Kept before the lookup, so a refused schema counts in `chiamate` as much as an answered
        // one. The refusal quotes the last argument, so the list must not be empty.
        chiamate.push_back(argomenti);
        EXPECT_TRUE(eseguibile.ends_with("/gsettings")) << eseguibile;
        if (argomenti.size() == 2 && argomenti[0] == "list-recursively") {
            if (const auto trovato = schemi.find(argomenti[1]); trovato != schemi.end())
                return {0, trovato->second};
        }
        return {1, "No such schema “" + argomenti.back() + "”\n"};
    }
    // These two report failure and leave no trace in `chiamate`, so a count of the runs covers
    // esegui alone.
    int eseguiMuto(const std::string&, const std::vector<std::string>&) override { return -1; }
    bool avvia(const std::string&, const std::vector<std::string>&) override { return false; }

    std::map<std::string, std::string> schemi;
    std::vector<std::vector<std::string>> chiamate;
};

void scrivi(const std::filesystem::path& file, const std::string& testo) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << testo;
}

// Dolphin's first two fields differ, so the expected {14, W | C} can come only from the first,
// Meta+Ctrl+E; the second, Meta+E, would give no C.
const std::string kKde =
    "[kwin]\n"
    "Switch to Desktop 1=Ctrl+F1,Ctrl+F1,Switch to Desktop 1\n"
    "[org.kde.dolphin.desktop]\n"
    "_k_friendly_name=Dolphin\n"
    "_launch=Meta+Ctrl+E,Meta+E,Dolphin\n";
// The accelerator is a property's name and the action its value. The brackets are XML entities, so
// `&lt;Super&gt;&lt;Alt&gt;w` must be unescaped to `<Super><Alt>w` before it can give {13, W | A,
// "tile_up_key"}.
const std::string kXfce =
    "<channel name=\"xfce4-keyboard-shortcuts\"><property name=\"xfwm4\">"
    "<property name=\"custom\"><property name=\"&lt;Super&gt;&lt;Alt&gt;w\" type=\"string\" "
    "value=\"tile_up_key\"/></property></property></channel>";

// A user's configuration folder, and a PATH whose gsettings the fake answers.
class AbbreviazioniDesktopLinuxTest : public ::testing::Test {
  protected:
    AbbreviazioniDesktopLinuxTest() {
        Lingua::impostaScelta(Lingua::italiano);
        // The script only has to be found on the PATH: the fake takes the run in its place, so
        // this exit status is never seen. The permissions that follow are needed because ofstream
        // creates a plain file, not an executable one.
        scrivi(cartella / "bin/gsettings", "#!/bin/sh\nexit 1\n");
        std::filesystem::permissions(cartella / "bin/gsettings", std::filesystem::perms::owner_all);
        // Two of the four schemas the reader asks for are in the table. The media-keys one is
        // refused between these two, and toggle-overview is still expected, so a refusal must not
        // stop the schemas after it.
        gsettings.schemi["org.gnome.desktop.wm.keybindings"] =
            "org.gnome.desktop.wm.keybindings close ['<Alt>F4']\n"
            "org.gnome.desktop.wm.keybindings switch-to-workspace-1 ['<Super>Home']\n";
        gsettings.schemi["org.gnome.shell.keybindings"] =
            "org.gnome.shell.keybindings toggle-overview ['<Super>s']\n";
    }
    ~AbbreviazioniDesktopLinuxTest() override { Lingua::impostaScelta(Lingua::italiano); }

    std::filesystem::path configurazione() const { return cartella / "config"; }
    // Builds a fresh reader that remembers nothing. `path` is the whole environment: every other
    // variable is unset, and nullopt leaves PATH unset too. The reader refers to the fixture's
    // fake, so a test can change the table or count the runs after building it.
    AbbreviazioniDesktopLinux abbreviazioni(std::optional<std::string> path) {
        return AbbreviazioniDesktopLinux(
            configurazione(),
            [path](std::string_view nome) {
                return nome == "PATH" ? path : std::optional<std::string>();
            },
            gsettings);
    }
    std::string bin() const { return (cartella / "bin").string(); }

    CartellaTemporanea cartella;
    GsettingsFinto gsettings;
};

// The first match wins, so the user's own settings come first and the everyday list last.
TEST_F(AbbreviazioniDesktopLinuxTest, GivesGnomeKdeAndXfceSettingsThenTheEverydayShortcuts) {
    scrivi(configurazione() / "kglobalshortcutsrc", kKde);
    scrivi(configurazione() / "xfce4/xfconf/xfce-perchannel-xml/xfce4-keyboard-shortcuts.xml",
           kXfce);
    auto a = abbreviazioni(bin());
    const std::optional<V> elenco = a.delDesktop();
    ASSERT_TRUE(elenco);
    // The order is part of the check: GNOME's schemas in the order they are asked for, then KDE's
    // file, then Xfce's. For example `<Super>Home` becomes {115, W} under the name of its key,
    // switch-to-workspace-1, while Ctrl+F1 from KDE takes the name written in its entry.
    const V desktop = {
        {118, A, "close"},         {115, W, "switch-to-workspace-1"},
        {1, W, "toggle-overview"}, {122, C, "Switch to Desktop 1"},
        {14, W | C, "Dolphin"},    {13, W | A, "tile_up_key"},
    };
    // A shorter list must end the test here, or the iterators below would run past its end.
    ASSERT_GE(elenco->size(), desktop.size());
    EXPECT_EQ(V(elenco->begin(), elenco->begin() + static_cast<std::ptrdiff_t>(desktop.size())),
              desktop);
    const V quotidiane(elenco->begin() + static_cast<std::ptrdiff_t>(desktop.size()),
                       elenco->end());
    // These are looked up one by one, so the everyday list may hold others and in another order.
    // Alt+F4 is in both parts: {118, A} is "close" above and "Chiudi la finestra" here. Duplicates
    // are therefore kept, and a search from the front meets the user's own setting first.
    for (const AbbreviazioneDesktop& attesa : V{{48, A, "Cambia finestra"},
                                                {118, A, "Chiudi la finestra"},
                                                {117, C | A, "Esci dall'account"},
                                                {17, C | A, "Terminale"},
                                                {123, C | A, "Spazio di lavoro a sinistra"},
                                                {125, C | A, "Spazio di lavoro sotto"},
                                                {37, W, "Blocca lo schermo"},
                                                {120, A, "Esegui un comando"}}) {
        EXPECT_NE(std::ranges::find(quotidiane, attesa), quotidiane.end()) << attesa.nome;
    }
    // What was found is given by delDesktop; leggi stays empty even with all three desktops'
    // settings present.
    EXPECT_EQ(a.leggi(), std::nullopt);
}

TEST_F(AbbreviazioniDesktopLinuxTest, TheSettingsAreReadAgainOnlyAfterOneOfTheirFilesChanged) {
    auto a = abbreviazioni(bin());
    const V primo = *a.delDesktop();
    // All four schemas are asked for, in this order, though the table lacks the second and the
    // fourth.
    const std::vector<std::vector<std::string>> quattro = {
        {"list-recursively", "org.gnome.desktop.wm.keybindings"},
        {"list-recursively", "org.gnome.settings-daemon.plugins.media-keys"},
        {"list-recursively", "org.gnome.shell.keybindings"},
        {"list-recursively", "org.gnome.mutter.keybindings"},
    };
    EXPECT_EQ(gsettings.chiamate, quattro);
    EXPECT_EQ(*a.delDesktop(), primo);
    EXPECT_EQ(gsettings.chiamate.size(), quattro.size()) << "a second check runs nothing";

    // The user changes a GNOME setting: dconf rewrites its database.
    gsettings.schemi["org.gnome.mutter.keybindings"] =
        "org.gnome.mutter.keybindings toggle-tiled-left ['<Super>Left']\n";
    // Changing the table alone would go unnoticed, since the reader watches files. Writing this
    // one is what makes it ask again; its content does not matter here, because the answers come
    // from the fake.
    scrivi(configurazione() / "dconf/user", "GVariant");
    const V secondo = *a.delDesktop();
    // One changed file repeats all four runs, not just the one for the altered schema: 4 + 4 = 8.
    EXPECT_EQ(gsettings.chiamate.size(), 2 * quattro.size());
    EXPECT_NE(std::ranges::find(secondo, AbbreviazioneDesktop{123, W, "toggle-tiled-left"}),
              secondo.end());

    // KDE's file appears, then changes.
    scrivi(configurazione() / "kglobalshortcutsrc", kKde);
    const V conKde = *a.delDesktop();
    EXPECT_NE(std::ranges::find(conKde, AbbreviazioneDesktop{14, W | C, "Dolphin"}), conKde.end());
    // The middle field is empty and must not shift the others: Meta+Ctrl+Esc gives {53, W | C} and
    // the name is the third field, "Kill", not the key "Kill Window". Dolphin has to vanish, so a
    // new reading replaces the old list instead of adding to it.
    scrivi(configurazione() / "kglobalshortcutsrc", "[kwin]\nKill Window=Meta+Ctrl+Esc,,Kill\n");
    const V cambiato = *a.delDesktop();
    EXPECT_EQ(std::ranges::find(cambiato, AbbreviazioneDesktop{14, W | C, "Dolphin"}),
              cambiato.end());
    EXPECT_NE(std::ranges::find(cambiato, AbbreviazioneDesktop{53, W | C, "Kill"}), cambiato.end());
}

TEST_F(AbbreviazioniDesktopLinuxTest, WithoutGsettingsOnThePathOrAnyFileOnlyTheEverydayOnesAnswer) {
    // PATH unset, empty, and naming a folder that does not exist. The fixture's own gsettings is
    // on disk each time, but none of these leads to it.
    for (const std::optional<std::string>& path :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>((cartella / "altrove").string())}) {
        auto a = abbreviazioni(path);
        const V elenco = *a.delDesktop();
        ASSERT_FALSE(elenco.empty());
        // The everyday list starts with this entry, so finding it at the front proves that no
        // setting came before it.
        EXPECT_EQ(elenco.front(), (AbbreviazioneDesktop{48, A, "Cambia finestra"}));
    }
    // With no program found, none may be run, not even to be refused.
    EXPECT_TRUE(gsettings.chiamate.empty());
    // A file that cannot be read as settings gives nothing of its own.
    std::filesystem::create_directories(configurazione() / "kglobalshortcutsrc");
    // The explicit length keeps the leading NUL; without it the string would end there and the
    // file would be empty. The 44 bytes stop after `&lt`, inside an entity and with every element
    // still open.
    scrivi(configurazione() / "xfce4/xfconf/xfce-perchannel-xml/xfce4-keyboard-shortcuts.xml",
           std::string("\0<property name=\"custom\"><property name=\"&lt;", 44));
    auto a = abbreviazioni(std::nullopt);
    EXPECT_EQ(a.delDesktop()->front(), (AbbreviazioneDesktop{48, A, "Cambia finestra"}));
}

// The real programs, each run through env(1) with GSettings pointed at the test's own schemas
// and kept in memory: neither the machine's schemas nor the user's settings are seen.
class ProcessiConSchemi final : public Processi {
  public:
    ProcessiConSchemi(std::filesystem::path schemi, std::filesystem::path dati)
        : schemi_(std::move(schemi)), dati_(std::move(dati)) {}
    EsitoProcesso esegui(const std::string& eseguibile,
                         const std::vector<std::string>& argomenti) override {
        // env takes the NAME=value words first, then the program, then its arguments, so the order
        // of this list matters. A run of `/usr/bin/gsettings list-recursively X` becomes the three
        // settings, that path, `list-recursively` and `X`.
        std::vector<std::string> conAmbiente = {"GSETTINGS_SCHEMA_DIR=" + schemi_.string(),
                                                "XDG_DATA_DIRS=" + dati_.string(),
                                                "GSETTINGS_BACKEND=memory", eseguibile};
        conAmbiente.insert(conAmbiente.end(), argomenti.begin(), argomenti.end());
        return reali_.esegui("/usr/bin/env", conAmbiente);
    }
    int eseguiMuto(const std::string&, const std::vector<std::string>&) override { return -1; }
    bool avvia(const std::string&, const std::vector<std::string>&) override { return false; }

  private:
    std::filesystem::path schemi_, dati_;
    ProcessiLinux reali_;
};

// Debian's gsettings, on schemas compiled for the test: its own way of printing lists, empty
// lists, plain strings and numbers, and its refusal of a schema it does not have.
TEST_F(AbbreviazioniDesktopLinuxTest, ReadsWhatTheRealGsettingsPrints) {
    // env is needed too, since ProcessiConSchemi runs everything through it. GTEST_SKIP leaves the
    // test, so nothing below runs without all three programs.
    if (!std::filesystem::exists("/usr/bin/gsettings") ||
        !std::filesystem::exists("/usr/bin/glib-compile-schemas") ||
        !std::filesystem::exists("/usr/bin/env")) {
        GTEST_SKIP() << "no gsettings (libglib2.0-bin)";
    }
    scrivi(cartella / "schemi/prova.gschema.xml", R"(<schemalist>
  <schema id="org.gnome.desktop.wm.keybindings" path="/org/gnome/desktop/wm/keybindings/">
    <key name="close" type="as"><default>['&lt;Alt&gt;F4']</default></key>
    <key name="always-on-top" type="as"><default>[]</default></key>
    <key name="switch-to-workspace-left" type="as">
      <default>['&lt;Super&gt;Page_Up', '&lt;Control&gt;&lt;Alt&gt;Left']</default>
    </key>
  </schema>
  <schema id="org.gnome.settings-daemon.plugins.media-keys"
          path="/org/gnome/settings-daemon/plugins/media-keys/">
    <key name="terminal" type="s"><default>'&lt;Primary&gt;&lt;Alt&gt;t'</default></key>
    <key name="volume-step" type="i"><default>6</default></key>
    <key name="screenshot" type="as"><default>['Print']</default></key>
  </schema>
</schemalist>
)");
    // Left empty: as XDG_DATA_DIRS it offers no schemas, which hides those installed on the
    // machine.
    std::filesystem::create_directories(cartella / "dati");
    ProcessiLinux processi;
    // gsettings reads the compiled form of the schemas, not the XML, so a failed compilation makes
    // the rest pointless.
    ASSERT_EQ(processi.esegui("/usr/bin/glib-compile-schemas", {(cartella / "schemi").string()})
                  .stato,
              0);
    ProcessiConSchemi conSchemi(cartella / "schemi", cartella / "dati");
    AbbreviazioniDesktopLinux a(
        configurazione(),
        [](std::string_view nome) {
            return nome == "PATH" ? std::optional<std::string>("/usr/bin") : std::nullopt;
        },
        conSchemi);
    const V elenco = *a.delDesktop();
    // A key with two accelerators gives two entries of the same name, in the order of its list:
    // Page_Up as 116, then Left as 123. `terminal` is a plain string rather than a list and still
    // counts. The empty list, the number 6 and 'Print' give no entry.
    const V gnome = {
        {118, A, "close"},
        {116, W, "switch-to-workspace-left"},
        {123, C | A, "switch-to-workspace-left"},
        {17, C | A, "terminal"},
    };
    // Strictly greater, because the element just after GNOME's is read below.
    ASSERT_GT(elenco.size(), gnome.size());
    EXPECT_EQ(V(elenco.begin(), elenco.begin() + static_cast<std::ptrdiff_t>(gnome.size())), gnome);
    // Nothing of the schemas it lacks: the everyday ones follow at once.
    EXPECT_EQ(elenco[gnome.size()], (AbbreviazioneDesktop{48, A, "Cambia finestra"}));
}

// What a US layout types for the keys the tests press.
class LayoutUs final : public LayoutTastiera {
  public:
    // A key outside the table, such as 118, types nothing and gives nullopt.
    std::optional<std::string> carattere(std::uint32_t tasto) override {
        static const std::map<std::uint32_t, std::string> tasti = {{0, "a"},  {12, "q"}, {14, "e"},
                                                                   {17, "t"}, {35, "p"}, {40, "k"}};
        const auto trovato = tasti.find(tasto);
        if (trovato == tasti.end()) return std::nullopt;
        return trovato->second;
    }
};

// The conflict check on a Linux machine: the desktop's words and combinations, its settings and
// everyday shortcuts in place of the Mac's. The desktop's names are its own in every language;
// the everyday ones follow the interface language.
class ConflittoSuLinux : public ::testing::Test {
  protected:
    ConflittoSuLinux() {
        Lingua::impostaScelta(Lingua::italiano);
        const std::filesystem::path config = macchina.piattaforma().cartelle->configurazione();
        scrivi(config / "kglobalshortcutsrc", kKde);
        // With PATH unset gsettings is never reached, so the refusals can come only from the KDE
        // file written above and the everyday list. The file has to be in the machine's own
        // configuration folder, the one handed to the reader.
        macchina.piattaforma().abbreviazioni = std::make_unique<AbbreviazioniDesktopLinux>(
            config, [](std::string_view) { return std::nullopt; }, gsettings);
        macchina.piattaforma().layoutTastiera = std::make_unique<LayoutUs>();
    }
    ~ConflittoSuLinux() override { Lingua::impostaScelta(Lingua::italiano); }

    // Asks as if the combination were being given to ruota0; nullopt means it is free.
    static std::optional<std::string> conflitto(Combinazione c) {
        return Scorciatoie::shared().conflitto(c, AzioneScorciatoia::ruota0);
    }

    // Declared before `macchina` so that it is destroyed after it: the reader owned by the machine
    // refers to this fake.
    GsettingsFinto gsettings;
    MacchinaLinux macchina;
};

TEST_F(ConflittoSuLinux, RefusalsSpeakOfTheDesktopAndItsKeys) {
    constexpr std::uint32_t tastoA = 0, tastoT = 17, tastoE = 14, tastoK = 40, tastoP = 35,
                            tastoQ = 12;
    using C_ = Combinazione;
    const struct {
        Combinazione combinazione;
        std::optional<std::string> italiano, inglese;
    } casi[] = {
        {{tastoT, C | A},
         "Già usata dal sistema: Terminale.",
         "Already used by the desktop: Terminal."},
        {{tastoE, W | C},
         "Già usata dal sistema: Dolphin.",
         "Already used by the desktop: Dolphin."},
        {{118, A},
         "Già usata dal sistema: Chiudi la finestra.",
         "Already used by the desktop: Close the window."},
        {{tastoA, 0},
         "Usa almeno un tasto modificatore (Ctrl, Alt, Maiusc, Super).",
         "Use at least one modifier key (Ctrl, Alt, Shift, Super)."},
        {{tastoK, W},
         "Super+K si usa già nelle app o nel desktop: aggiungi Ctrl o Alt.",
         "Super+K is already used in apps or by the desktop: add Ctrl or Alt."},
        {{tastoK, S | W},
         "Maiusc+Super+K si usa già nelle app o nel desktop: aggiungi Ctrl o Alt.",
         "Shift+Super+K is already used in apps or by the desktop: add Ctrl or Alt."},
        // The Mac's own shortcuts are nobody's here.
        {{tastoQ, C | W}, std::nullopt, std::nullopt},
        {{49, W | C}, std::nullopt, std::nullopt},
        {{tastoK, C | A}, std::nullopt, std::nullopt},
        {{tastoP, C_::maschera}, std::nullopt, std::nullopt},
    };
    // The language changes between two checks on the same machine, after the shortcuts have
    // already been read. "Terminale" must still become "Terminal", so a name kept from the first
    // reading would fail here, while "Dolphin" stays as it is.
    for (const auto& caso : casi) {
        Lingua::impostaScelta(Lingua::italiano);
        EXPECT_EQ(conflitto(caso.combinazione), caso.italiano) << caso.combinazione.testo();
        Lingua::impostaScelta(Lingua::english);
        EXPECT_EQ(conflitto(caso.combinazione), caso.inglese) << caso.combinazione.testo();
    }

    // An empty file is enough to bring in this refusal. The message lists both of that program's
    // combinations though only P is asked about. Italian is set again because the loop ends in
    // English.
    scrivi(Schermo::home() / "bin/monitor-hotkeys", "");
    Lingua::impostaScelta(Lingua::italiano);
    EXPECT_EQ(conflitto({tastoP, C | A | W}),
              "Già usata dal programma delle scorciatoie Linux/PC (Ctrl+Alt+Super+P schermo "
              "diviso, Ctrl+Alt+Super+I cambia ingresso).");
}

TEST_F(ConflittoSuLinux, TheEditorShowsCombinationsAndRefusalsInTheDesktopsWords) {
    ScorciatoieView vista(Scorciatoie::shared());
    // Describes the view anew at every call, so it sees the latest key and language. It looks at
    // the blocks and their direct children, no deeper, and gives "(none)" when the key is absent.
    const auto testoDi = [&vista](const std::string& chiave) -> std::string {
        for (const Sezione& g : vista.descrivi().gruppi) {
            for (const Blocco& b : g.contenuto) {
                if (b.chiave == chiave) return b.testo;
                for (const Blocco& f : b.figli) {
                    if (f.chiave == chiave) return f.testo;
                }
            }
        }
        return "(none)";
    };
    // A recording must be started before each key, since it says which action the key is for. This
    // combination is refused, so the action's notice shows it followed by the reason.
    vista.avviaRegistrazione(AzioneScorciatoia::ruota0);
    vista.tasto(17, C | A);
    EXPECT_EQ(testoDi("avviso.ruota0"), "Ctrl+Alt+T: Già usata dal sistema: Terminale.");
    vista.avviaRegistrazione(AzioneScorciatoia::pannello);
    vista.tasto(116, C | A | S);
    EXPECT_EQ(testoDi("casella.pannello"), "Ctrl+Alt+Maiusc+PagSu");
    // Nothing here takes hot keys: the editor says why once, and no row blames anyone.
    const auto assenza = [&vista] {
        const std::optional<Blocco> riga = vista.descrivi().assenza;
        return riga ? riga->testo : "(none)";
    };
    EXPECT_EQ(testoDi("avviso.pannello"), "(none)");
    EXPECT_EQ(assenza(), "Scorciatoie globali non disponibili: nessun server X");
    // Nothing is recorded again: the box filled in Italian must now read "Page Up" for "PagSu", so
    // its text is made from the combination at each description.
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(testoDi("casella.pannello"), "Ctrl+Alt+Shift+Page Up");
    EXPECT_EQ(assenza(), "Global shortcuts are not available: no X server");
}

}  // namespace
}  // namespace velarco
