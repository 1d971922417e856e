/*
 * Checks how two sources of system wording, ParoleSimulate for the simulated Mac and ParoleDesktop
 * for Linux, turn an Italian source text into what the user reads. The fixture installs a Mondo
 * with in-memory settings, and the tests choose the language through the global Lingua before they
 * translate, so one source text gives Italian or English. The first test compares a hand-written
 * table, the second walks the forms ParoleDesktop declares, and the third changes a setting and
 * looks at both sources again.
 */
#include "platform/ParoleDiSistema.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "base/ImpostazioniMemoria.h"
#include "base/Lingua.h"
#include "mondo/Mondo.h"
#include "base/OrologioVirtuale.h"
#include "base/TabellaTraduzioni.h"
#include "platform/Piattaforma.h"
#include "platform/nulla/ParoleDesktop.h"
#include "platform/sim/ParoleSimulate.h"

namespace velarco {
namespace {

// What the Linux words must never say: the Mac's system and Dock, or "Mac" as a word of its
// own, which is how the texts name this computer (a MacBook is another thing).
bool nominaIlMac(const std::string& testo) {
    // The word boundaries make "Tutto Mac (USB-C)" match while "MacBook" doesn't, because no
    // boundary lies between "c" and "B". The search is case-sensitive, so "macOS" needs an
    // alternative of its own. The regex is static to be compiled once, as this runs for every form
    // in both languages.
    static const std::regex mac(R"(macOS|\bDock\b|\bMac\b)");
    return std::regex_search(testo, mac);
}

// Owns the installed world and one object of each wording, so a setting changed in a test reaches
// the Linux texts.
class ParoleDiSistemaTest : public ::testing::Test {
  protected:
    // The world gets a virtual clock and settings held in memory, so nothing is read from or
    // written to the user's own. Members are built before this body runs, hence mac_ and linux_
    // are constructed while no world of this fixture is installed yet.
    ParoleDiSistemaTest()
        : mondo_(nullptr, std::make_unique<OrologioVirtuale>(), nullptr,
                 std::make_unique<ImpostazioniMemoria>()) {
        Mondo::installa(&mondo_);
    }
    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while mondo_ still exists and never dangles.
    ~ParoleDiSistemaTest() override { Mondo::installa(nullptr); }

    Impostazioni& impostazioni() { return mondo_.impostazioni(); }

    Mondo mondo_;
    ParoleSimulate mac_;
    ParoleDesktop linux_;
};

// The simulated Mac says what the program says; Linux says it its own way, in both languages.
TEST_F(ParoleDiSistemaTest, EachBackendWordsTheSystemsThingsItsOwnWay) {
    // One text with its arguments and the four expected results. The rows are aggregates, so the
    // order of the fields is the order of the strings in the table: Mac before Linux, and Italian
    // before English within each.
    struct Caso {
        std::string italiano;
        std::vector<std::string> argomenti;
        std::string macIt, macEn, linuxIt, linuxEn;
    };
    // The first string is what traduci receives, in Italian even when English is wanted. In each
    // row macIt is that same string with its %@ filled in, so a changed source text must be
    // changed in both places.
    const std::vector<Caso> casi = {
        {"Impostazioni Monitor di macOS…",
         {},
         "Impostazioni Monitor di macOS…",
         "macOS Displays settings…",
         "Impostazioni schermo…",
         "Display Settings…"},
        {"Impostazioni Monitor di macOS non si aprono",
         {},
         "Impostazioni Monitor di macOS non si aprono",
         "macOS Displays settings do not open",
         "Nessun programma delle impostazioni dello schermo: installa quello del tuo desktop o "
         "arandr",
         "No display settings program: install your desktop's or arandr"},
        {"Profilo colore di macOS",
         {},
         "Profilo colore di macOS",
         "macOS color profile",
         "Profilo colore",
         "Color profile"},
        {"macOS non l'ha accettata: probabilmente un'altra app la usa già.",
         {},
         "macOS non l'ha accettata: probabilmente un'altra app la usa già.",
         "macOS didn't accept it: another app probably uses it already.",
         "Il sistema non l'ha accettata: probabilmente un'altra app la usa già.",
         "The desktop didn't accept it: another app probably uses it already."},
        {"Già usata da macOS: %@.",
         {"Spotlight"},
         "Già usata da macOS: Spotlight.",
         "Already used by macOS: Spotlight.",
         "Già usata dal sistema: Spotlight.",
         "Already used by the desktop: Spotlight."},
        {"principale (barra dei menu e Dock)",
         {},
         "principale (barra dei menu e Dock)",
         "main (menu bar and Dock)",
         "principale",
         "primary"},
        {"Automatica (lingua del Mac)",
         {},
         "Automatica (lingua del Mac)",
         "Automatic (Mac language)",
         "Automatica (lingua del sistema)",
         "Automatic (system language)"},
        {"Per spostare le finestre Velarco ha bisogno del permesso Accessibilità (Impostazioni di "
         "Sistema → Privacy e sicurezza). Al primo clic su una zona macOS lo chiede.",
         {},
         "Per spostare le finestre Velarco ha bisogno del permesso Accessibilità (Impostazioni di "
         "Sistema → Privacy e sicurezza). Al primo clic su una zona macOS lo chiede.",
         "To move windows Velarco needs the Accessibility permission (System Settings → Privacy & "
         "Security). macOS asks for it the first time you click a zone.",
         "Per spostare le finestre Velarco ha bisogno del permesso del desktop, che finora non "
         "l'ha concesso.",
         "To move windows Velarco needs the desktop's permission, which it hasn't given so far."},
        // This computer's name where the grammar takes it, after the text's own arguments.
        {"Tutto Mac (%@)",
         {"USB-C"},
         "Tutto Mac (USB-C)",
         "Mac full screen (USB-C)",
         "Tutto Linux (USB-C)",
         "Linux full screen (USB-C)"},
        {"Mac su %@ · altro computer su %@",
         {"USB-C", "HDMI"},
         "Mac su USB-C · altro computer su HDMI",
         "Mac on USB-C · other computer on HDMI",
         "Linux su USB-C · altro computer su HDMI",
         "Linux on USB-C · other computer on HDMI"},
        {"Riporta il mouse sul Mac",
         {},
         "Riporta il mouse sul Mac",
         "Bring the mouse back to the Mac",
         "Riporta il mouse su Linux",
         "Bring the mouse back to Linux"},
        {"questo Mac", {}, "questo Mac", "this Mac", "questo computer", "this computer"},
        // A text that names nothing of the system's is the same everywhere.
        {"Nessun segnale su %@: il computer è spento o scollegato.",
         {"HDMI"},
         "Nessun segnale su HDMI: il computer è spento o scollegato.",
         "No signal on HDMI: the computer is off or disconnected.",
         "Nessun segnale su HDMI: il computer è spento o scollegato.",
         "No signal on HDMI: the computer is off or disconnected."},
    };
    for (const Caso& caso : casi) {
        // ArgomentoTesto is a variant, so the range constructor turns each plain string into its
        // string alternative.
        std::vector<ArgomentoTesto> argomenti(caso.argomenti.begin(), caso.argomenti.end());
        // The language is global state, read at the time of the call. It must be set again on
        // every turn, because the previous row left it on English.
        Lingua::impostaScelta(Lingua::italiano);
        EXPECT_EQ(mac_.traduci(caso.italiano, argomenti), caso.macIt);
        EXPECT_EQ(linux_.traduci(caso.italiano, argomenti), caso.linuxIt);
        Lingua::impostaScelta(Lingua::english);
        EXPECT_EQ(mac_.traduci(caso.italiano, argomenti), caso.macEn);
        EXPECT_EQ(linux_.traduci(caso.italiano, argomenti), caso.linuxEn);
    }
}

// Every text Linux words its own way: both texts are in the translation table, and the Linux
// one, in either language, keeps every argument of the Mac's and never names the Mac.
TEST_F(ParoleDiSistemaTest, EveryLinuxTextKeepsTheArgumentsInBothLanguagesWithoutTheMac) {
    const TabellaTraduzioni& tabella = TabellaTraduzioni::delProgramma();
    // Markers that no real text would contain, each different, so finding one in a result tells
    // exactly which argument was placed there. A form with more than three arguments would need
    // more markers.
    const std::vector<ArgomentoTesto> segni = {std::string("«1»"), std::string("«2»"),
                                               std::string("«3»")};
    for (const ParoleDesktop::Forma& forma : ParoleDesktop::forme()) {
        // The lookup yields something false when the table has no English for the text, and the
        // form's own text is printed to show which entry is absent.
        EXPECT_TRUE(tabella.inglese(forma.delMac)) << forma.delMac;
        EXPECT_TRUE(tabella.inglese(forma.delDesktop)) << forma.delDesktop;
        // As many arguments as the Mac's text shows.
        std::vector<ArgomentoTesto> suoi;
        // Filling the Mac's text with all three markers shows which it uses. "Mac su %@ · altro
        // computer su %@" shows «1» and «2» but not «3», so suoi ends up with two arguments, as
        // many as the program would pass.
        const std::string delMac = formatta(forma.delMac, segni);
        for (const ArgomentoTesto& segno : segni) {
            if (delMac.find(std::get<std::string>(segno)) != std::string::npos) {
                suoi.push_back(segno);
            }
        }
        for (const Lingua lingua : {Lingua::italiano, Lingua::english}) {
            Lingua::impostaScelta(lingua);
            // The Linux wording is asked for by the Mac's text, the way the program asks for it,
            // and not by forma.delDesktop.
            const std::string detto = linux_.traduci(forma.delMac, suoi);
            EXPECT_FALSE(nominaIlMac(detto)) << detto;
            // A percent sign left over would be a placeholder with no argument, that is, a Linux
            // text wanting more than the Mac's supplies. It follows that none of these texts can
            // show a literal percent sign without failing here.
            EXPECT_EQ(detto.find('%'), std::string::npos) << detto;
            // The opposite direction: a Linux text that drops an argument fails. Presence is
            // checked and position is not, since a translation may reorder its arguments.
            for (const ArgomentoTesto& suo : suoi) {
                EXPECT_NE(detto.find(std::get<std::string>(suo)), std::string::npos)
                    << std::get<std::string>(suo) << " in " << detto;
            }
        }
    }
    // The check itself: another thing's name is not this computer's.
    EXPECT_TRUE(nominaIlMac("Tutto Mac"));
    // "Docking" escapes the Dock pattern as "MacBook" escapes the Mac one: in both a letter
    // follows where the pattern wants a word boundary.
    EXPECT_FALSE(nominaIlMac("MacBook Pro · Docking station"));
}

// The user may name this computer in the Linux texts; a name no menu can show is ignored. The
// simulated Mac is always "Mac".
TEST_F(ParoleDiSistemaTest, TheLinuxComputersNameIsTheUsersWhenItCanBeShown) {
    // An empty optional stands for a setting that was never stored, which differs from one stored
    // with an unusable value.
    struct Caso {
        std::optional<Valore> scelto;
        std::string atteso;
    };
    // The accepted names are trimmed at both ends, and the percent signs of "%@ %d" come out
    // untouched because the name is not formatted again. The refused ones fall back to "Linux":
    // blanks alone, a line break, broken UTF-8 (0xC3 opens a two-byte sequence that 0x28 cannot
    // continue) and a value that is a number instead of a string.
    const std::vector<Caso> casi = {
        {std::nullopt, "Tutto Linux"},
        {std::string("ThinkPad"), "Tutto ThinkPad"},
        {std::string("  Studio di Anna\t"), "Tutto Studio di Anna"},
        {std::string("%@ %d"), "Tutto %@ %d"},  // a name, never a format
        {std::string(""), "Tutto Linux"},
        {std::string("   "), "Tutto Linux"},
        {std::string("Riga\nsotto"), "Tutto Linux"},
        {std::string("\xC3\x28"), "Tutto Linux"},  // not UTF-8
        {std::int64_t{7}, "Tutto Linux"},
    };
    Lingua::impostaScelta(Lingua::italiano);
    // Taken from ParoleDesktop, so the test writes to the very key the class declares.
    const std::string chiave(ParoleDesktop::chiaveComputerLocale);
    for (const Caso& caso : casi) {
        if (caso.scelto) {
            impostazioni().imposta(chiave, *caso.scelto);
        } else {
            // Removing the key, and not storing some neutral value, restores the unset state
            // wherever such a row stands in the table.
            impostazioni().rimuovi(chiave);
        }
        // The same linux_ object serves every row, so a name remembered from an earlier call would
        // make the next row fail.
        EXPECT_EQ(linux_.testo("Tutto Mac"), caso.atteso);
        // The setting concerns Linux alone, so the Mac's text must stay the same through all the
        // rows.
        EXPECT_EQ(mac_.testo("Tutto Mac"), "Tutto Mac");
    }
}

}  // namespace
}  // namespace velarco
