// The installed applications' desktop entries, from data folders written by each test.
#include "platform/linux/VociDesktop.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "DatiDesktop.h"
#include "base/CodaManuale.h"
#include "base/Contesto.h"
#include "base/ImpostazioniMemoria.h"
#include "base/Lingua.h"
#include "base/OrologioVirtuale.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;

class VociDesktopTest : public ::testing::Test {
  protected:
    // The context receives the addresses of members, which are already built when this body runs.
    // The destructor's body clears it before those members are destroyed, so the context never
    // keeps pointers to dead objects.
    VociDesktopTest() { Contesto::installa(&impostazioni, &coda); }
    ~VociDesktopTest() override { Contesto::installa(nullptr, nullptr); }

    // Keeps the order in which installate() returns the entries, so each comparison in the tests
    // checks the order as well as the content.
    std::vector<std::string> idInstallate(VociDesktop& voci) {
        std::vector<std::string> id;
        for (const VoceDesktop& v : voci.installate()) id.push_back(v.id);
        return id;
    }

    // Must stay declared before coda, which is built from it: members are initialised in
    // declaration order.
    OrologioVirtuale orologio;
    CodaManuale coda{orologio};
    ImpostazioniMemoria impostazioni;
    DatiDesktop dati;
};

// One entry per precedence rule, each under an identifier present in more than one folder or
// hidden in a different way, then a single reading of all the folders together.
TEST_F(VociDesktopTest, TheUsersFolderComesFirstThenTheSystemFoldersInOrder) {
    dati.app("utente", "uno.desktop", "Uno dell'utente");
    dati.app("a", "uno.desktop", "Uno di sistema");
    dati.app("a", "due.desktop", "Due di a");
    dati.app("b", "due.desktop", "Due di b");
    // Hidden in the user's folder: the system's entry is gone too.
    dati.voce("utente", "tre.desktop", "[Desktop Entry]\nHidden=true\n");
    dati.app("a", "tre.desktop", "Tre");
    // Out of the list, still an installed application.
    dati.app("a", "quattro.desktop", "Quattro", "NoDisplay=true\n");
    // Subfolders give the identifier its prefix.
    dati.app("b", "kde/cinque.desktop", "Cinque");
    // A damaged entry in the user's folder hides nothing.
    dati.voce("utente", "due.desktop", "[Desktop Entry]\nType=Application\n");

    VociDesktop voci(dati.ambiente());
    // The list follows the displayed names, not the identifiers: Cinque, Due di a, Uno
    // dell'utente. Sorting by identifier would put due before kde-cinque. The hidden tre and the
    // NoDisplay quattro are both absent here, and perId() below tells them apart.
    EXPECT_EQ(idInstallate(voci), (std::vector<std::string>{"kde-cinque", "due", "uno"}));
    EXPECT_EQ(voci.perId("uno")->nome, "Uno dell'utente");
    EXPECT_EQ(voci.perId("uno")->percorso, dati.cartella("utente") / "applications/uno.desktop");
    EXPECT_EQ(voci.perId("due")->nome, "Due di a");
    EXPECT_EQ(voci.perId("tre"), std::nullopt);
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(voci.perId("quattro"));
    EXPECT_FALSE(voci.perId("quattro")->visibile);
    EXPECT_EQ(voci.perId("kde-cinque")->percorso,
              dati.cartella("b") / "applications/kde/cinque.desktop");
}

// Every case goes into one folder beside a good entry and the resulting list is compared whole, so
// a wrongly accepted case shows up as an extra identifier and a scan that stops early as a missing
// one.
TEST_F(VociDesktopTest, WhatIsNotAnApplicationsEntryIsPassedOver) {
    struct Caso {
        const char* file;
        // A std::string and not a const char*, because the binary case contains NUL bytes. It is
        // built with an explicit length, as the constructor taking only a pointer would stop at
        // the first NUL.
        std::string testo;
    };
    // Only righe.desktop is expected to survive. Some cases hold a complete entry and fail for
    // another reason: enorme for the 2 << 20 = 2,097,152 bytes of padding after it, nonvoce.txt
    // for its extension, .desktop for having nothing before the extension.
    const std::vector<Caso> casi = {
        {"vuoto.desktop", ""},
        {"binario.desktop", std::string("\0\xff\xfe[Desktop Entry\0=\n\x80", 20)},
        {"senzagruppo.desktop", "Type=Application\nName=Senza gruppo\n"},
        {"altrogruppo.desktop", "[Desktop Action nuova]\nType=Application\nName=Azione\n"},
        {"collegamento.desktop", "[Desktop Entry]\nType=Link\nName=Sito\nURL=https://x\n"},
        {"senzanome.desktop", "[Desktop Entry]\nType=Application\nName=\n"},
        {"senzatipo.desktop", "[Desktop Entry]\nName=Senza tipo\n"},
        {"righe.desktop",
         "[Desktop Entry]\n=\n==\nType\n[\n]\nName=Righe strane\nType=Application\n"},
        {"enorme.desktop",
         "[Desktop Entry]\nType=Application\nName=Enorme\n" + std::string(2 << 20, '#')},
        {"nonvoce.txt", "[Desktop Entry]\nType=Application\nName=Testo\n"},
        {".desktop", "[Desktop Entry]\nType=Application\nName=Senza nome di file\n"},
    };
    for (const Caso& caso : casi) dati.voce("a", caso.file, caso.testo);
    // A folder can carry the extension too. Creating it also makes sure that applications/ exists
    // for the mkfifo below.
    fs::create_directories(dati.cartella("a") / "applications/cartella.desktop");
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here:
    // code that opened it like a regular file would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dati.cartella("a") / "applications/fifo.desktop").c_str(), 0600), 0);
    dati.app("a", "buona.desktop", "Buona");

    VociDesktop voci(dati.ambiente());
    // The other group's keys are not the entry's; odd lines are skipped, the rest is read.
    EXPECT_EQ(idInstallate(voci), (std::vector<std::string>{"buona", "righe"}));
    EXPECT_EQ(voci.perId("righe")->nome, "Righe strane");
}

// The chosen language decides first, and LANG only adds the region when it is in that same
// language. So Italian with it_CH gives Documenti, while Italian with en_GB falls back to the
// plain Name[it], File.
TEST_F(VociDesktopTest, TheNameIsTheInterfaceLanguagesTranslation) {
    // GenericName[it] is there to be ignored: a reader that matched keys loosely could take
    // Gestore for the Italian name.
    dati.app("a", "file.desktop", "Files",
             "Name[it]=File\nName[it_CH]=Documenti\nName[en_GB]=Files (GB)\nName[de]=Dateien\n"
             "Name[sr@latin]=Datoteke\nGenericName[it]=Gestore\n");
    struct Caso {
        Lingua scelta;
        std::optional<std::string> lang;
        const char* nome;
    };
    // With the automatic choice, de_DE gives the untranslated Files although Name[de] exists: the
    // name follows the language of the interface, not whatever the system asks for.
    const std::vector<Caso> casi = {
        {Lingua::italiano, "it_IT.UTF-8", "File"},
        {Lingua::italiano, "it_CH.UTF-8", "Documenti"},
        {Lingua::italiano, std::nullopt, "File"},
        {Lingua::italiano, "en_GB.UTF-8", "File"},
        {Lingua::english, "en_GB.UTF-8", "Files (GB)"},
        {Lingua::english, "it_IT.UTF-8", "Files"},
        {Lingua::automatica, "de_DE.UTF-8", "Files"},
        {Lingua::automatica, "it_CH.UTF-8", "Documenti"},
    };
    for (const Caso& caso : casi) {
        Lingua::impostaScelta(caso.scelta);
        std::map<std::string, std::string> ambiente;
        if (caso.lang) ambiente["LANG"] = *caso.lang;
        // The environment is handed over at construction, so each case needs an object of its own.
        // With no lang, LANG is left out of the map rather than set to an empty string.
        VociDesktop voci(dati.ambiente(ambiente));
        EXPECT_EQ(voci.perId("file")->nome, caso.nome) << caso.lang.value_or("-");
        EXPECT_EQ(voci.installate().at(0).nome, caso.nome);
    }
}

TEST_F(VociDesktopTest, ExecsProgramIsFoundPastQuotesFieldCodesAndEnv) {
    // Expected paths are canonical because programmaDi() returns the program with its links
    // resolved: the collegato case below must give prog's own path, not the link's.
    const fs::path programma = fs::canonical(dati.programma("prog"));
    const fs::path conSpazio = fs::canonical(dati.programma("prog", dati.bin() / "con spazio"));
    fs::create_symlink(programma, dati.bin() / "collegato");
    dati.scrivi(dati.bin() / "nonEseguibile", "#!/bin/sh\n");
    // The search path holds only the test's own folder, so a bare name such as prog cannot match a
    // program installed on the machine.
    const std::optional<std::string> path = dati.bin().string();
    struct Caso {
        std::string exec;
        std::optional<fs::path> programma;
    };
    // Taking env FOO=1 BAR="a b" prog %u: env is passed over, then both assignments, the quotes
    // keeping a b in one word, and prog is left. In the next case -u also consumes VAR. A relative
    // path with a slash, bin/prog, is not looked up in the search path, and a quote left open
    // still yields its word.
    const std::vector<Caso> casi = {
        {"prog", programma},
        {"prog %U", programma},
        {"  prog\t--nuova-finestra %f", programma},
        {"\"prog\" -x", programma},
        {"pr\"og\"", programma},
        {"%Uprog", programma},
        {"env FOO=1 BAR=\"a b\" prog %u", programma},
        {"/usr/bin/env -u VAR LANG=C prog", programma},
        {programma.string() + " --flag", programma},
        {"collegato", programma},
        {"\"" + conSpazio.string() + "\" %F", conSpazio},
        {"\"" + (dati.bin() / "con \\\"spazio").string() + "\"", std::nullopt},
        {"mancante", std::nullopt},
        {"", std::nullopt},
        {"%f %u", std::nullopt},
        {"env", std::nullopt},
        {"env A=1 B=2", std::nullopt},
        {"nonEseguibile", std::nullopt},
        {"bin/prog", std::nullopt},
        {"\"prog", programma},
        {dati.bin().string(), std::nullopt},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(VociDesktop::programmaDi(caso.exec, path), caso.programma) << caso.exec;
    }
    // Without a search path a bare name finds nothing; no default folders are tried.
    EXPECT_EQ(VociDesktop::programmaDi("prog", std::nullopt), std::nullopt);
}

// The files all hold the same placeholder text, so the choice can rest only on where they are,
// their size folder and their extension.
TEST_F(VociDesktopTest, TheIconIsTheBestFileOfTheHicolorThemeOrAPixmap) {
    const auto icona = [&](const std::string& dove, const std::string& relativo) {
        return dati.scrivi(dati.cartella(dove) / relativo, "immagine");
    };
    const fs::path hicolor = "icons/hicolor";
    // Four sizes of one icon: 256x256 wins over the larger 512x512, and does so from folder b
    // although a comes first, so size counts before the order of the folders.
    icona("a", hicolor / "16x16/apps/grande.png");
    icona("a", hicolor / "48x48/apps/grande.png");
    const fs::path grande = icona("b", hicolor / "256x256/apps/grande.png");
    icona("a", hicolor / "512x512/apps/grande.png");
    // The scalable file is preferred to a 1024x1024 image. For enorme, where only 1024 and 512
    // exist, the 512 one is taken even though it lies in the later folder.
    const fs::path vettoriale = icona("a", hicolor / "scalable/apps/vettoriale.svg");
    icona("a", hicolor / "1024x1024/apps/vettoriale.png");
    icona("a", hicolor / "1024x1024/apps/enorme.png");
    const fs::path enorme = icona("b", hicolor / "512x512/apps/enorme.png");
    const fs::path pixmap = icona("b", "pixmaps/pixmap.xpm");
    // Even a 16x16 icon of the theme comes before a pixmap of the same name.
    const fs::path tema = icona("a", hicolor / "16x16/apps/tema.png");
    icona("a", "pixmaps/tema.png");
    // At equal size the order of the folders decides, and the user's comes first; the two formato
    // files below differ only in format, and there PNG goes before SVG.
    const fs::path utente = icona("utente", hicolor / "48x48/apps/utente.png");
    icona("a", hicolor / "48x48/apps/utente.png");
    const fs::path png = icona("a", hicolor / "48x48/apps/formato.png");
    icona("a", hicolor / "48x48/apps/formato.svg");
    // Folders whose name is not a plain square size are not considered: 48x48@2 has a scale,
    // grande is no size and 48x32 is not square. Both scala and strana therefore have no icon.
    icona("a", hicolor / "48x48@2/apps/scala.png");
    icona("a", hicolor / "grande/apps/strana.png");
    icona("a", hicolor / "48x32/apps/strana.png");
    const fs::path assoluta = icona("b", "altrove/mia.png");
    struct Caso {
        std::string icon;
        std::optional<fs::path> file;
    };
    const std::vector<Caso> casi = {
        {"grande", grande},
        {"vettoriale", vettoriale},
        {"enorme", enorme},
        {"pixmap", pixmap},
        {"tema", tema},
        {"utente", utente},
        {"formato", png},
        {"grande.png", grande},
        {assoluta.string(), assoluta},
        {(dati.cartella("b") / "altrove/manca.png").string(), std::nullopt},
        {"scala", std::nullopt},
        {"strana", std::nullopt},
        {"assente", std::nullopt},
        {"", std::nullopt},
    };
    for (std::size_t i = 0; i < casi.size(); ++i) {
        // Each case becomes an entry whose number is its index in the table, app0 to app13, so the
        // loop below can pair every icon with its expected file.
        dati.app("a", "app" + std::to_string(i) + ".desktop", "App", "Icon=" + casi[i].icon + "\n");
    }
    VociDesktop voci(dati.ambiente());
    for (std::size_t i = 0; i < casi.size(); ++i) {
        EXPECT_EQ(voci.perId("app" + std::to_string(i))->icona, casi[i].file) << casi[i].icon;
    }
}

// Each lookup has its own key and its own idea of ambiguity. The entries are arranged so that a
// lookup borrowing another one's rule would return something where nothing is expected.
TEST_F(VociDesktopTest, AnEntryIsFoundByItsWindowClassItsProgramItsIdOrItsFile) {
    const fs::path editor = dati.programma("editor");
    const fs::path suite = dati.programma("suite");
    const fs::path sandbox = dati.programma("sandbox");
    // The entry's Exec names this link, not editor itself, so looking up either path has to arrive
    // at the same program.
    fs::create_symlink(editor, dati.bin() / "ed");
    const fs::path file = dati.app("a", "org.example.Editor.desktop", "Editor",
                                   "Exec=ed %F\nStartupWMClass=EditorWin\n");
    // Three entries run the same program. Only the one whose identifier equals the program's name
    // can be picked, and it is picked despite its NoDisplay.
    dati.app("a", "suite-testi.desktop", "Testi", "Exec=suite --testi\n");
    dati.app("a", "suite-fogli.desktop", "Fogli", "Exec=suite --fogli\n");
    dati.app("a", "suite.desktop", "Suite", "Exec=suite\nNoDisplay=true\n");
    // Two entries share sandbox and neither is named after it, so the lookup by program gives
    // nothing rather than an arbitrary one of them.
    dati.app("a", "org.one.Uno.desktop", "Uno", "Exec=sandbox run org.one.Uno\n");
    dati.app("a", "org.two.Due.desktop", "Due", "Exec=sandbox run org.two.Due\n");
    VociDesktop voci(dati.ambiente());

    EXPECT_EQ(voci.perClasseAvvio("editorwin")->id, "org.example.Editor");
    // Editor is the entry's name and the end of its identifier, but this lookup considers only
    // StartupWMClass, ignoring case.
    EXPECT_EQ(voci.perClasseAvvio("Editor"), std::nullopt);
    EXPECT_EQ(voci.perClasseAvvio(""), std::nullopt);

    EXPECT_EQ(voci.perEseguibile(editor)->id, "org.example.Editor");
    EXPECT_EQ(voci.perEseguibile(dati.bin() / "ed")->id, "org.example.Editor");
    EXPECT_EQ(voci.perEseguibile(suite)->id, "suite") << "the one named after the program";
    EXPECT_EQ(voci.perEseguibile(sandbox), std::nullopt) << "which one is unknown";
    EXPECT_EQ(voci.perEseguibile(dati.bin() / "manca"), std::nullopt);

    // Matches the whole identifier or its last dotted part, ignoring case: EDITOR finds
    // org.example.Editor, while example, a middle part, does not.
    EXPECT_EQ(voci.perNomeClasse("org.example.editor")->id, "org.example.Editor");
    EXPECT_EQ(voci.perNomeClasse("EDITOR")->id, "org.example.Editor");
    EXPECT_EQ(voci.perNomeClasse("suite-testi")->id, "suite-testi");
    EXPECT_EQ(voci.perNomeClasse("example"), std::nullopt);
    EXPECT_EQ(voci.perNomeClasse(""), std::nullopt);

    EXPECT_EQ(voci.perFile(file)->id, "org.example.Editor");
    EXPECT_EQ(voci.perFile(dati.cartella("a") / "applications/../applications/suite.desktop")->id,
              "suite");
    // A file elsewhere is read as it is, named after its file.
    const fs::path altrove = dati.scrivi(dati.cartella("x") / "scaricata.desktop",
                                         "[Desktop Entry]\nType=Application\nName=Scaricata\n");
    EXPECT_EQ(voci.perFile(altrove)->id, "scaricata");
    EXPECT_EQ(voci.perFile(altrove)->nome, "Scaricata");
    // Hidden counts for a file outside the data folders as well, so this one gives no entry
    // although it is otherwise complete.
    const fs::path nascosta =
        dati.scrivi(dati.cartella("x") / "nascosta.desktop",
                    "[Desktop Entry]\nType=Application\nName=N\nHidden=true\n");
    EXPECT_EQ(voci.perFile(nascosta), std::nullopt);
    EXPECT_EQ(voci.perFile(dati.cartella("x") / "manca.desktop"), std::nullopt);
    EXPECT_EQ(voci.perFile(editor), std::nullopt);
}

// A single object is kept for the whole test, so each change on disk has to be noticed by the next
// call without anything being rebuilt by hand.
TEST_F(VociDesktopTest, AChangedFolderIsReadAgain) {
    dati.app("a", "uno.desktop", "Uno");
    VociDesktop voci(dati.ambiente());
    ASSERT_EQ(idInstallate(voci), (std::vector<std::string>{"uno"}));

    // The user's folder appears, a subfolder is added, a system entry goes.
    dati.app("utente", "due.desktop", "Due");
    EXPECT_EQ(idInstallate(voci), (std::vector<std::string>{"due", "uno"}));
    dati.app("a", "sotto/tre.desktop", "Tre");
    EXPECT_EQ(idInstallate(voci), (std::vector<std::string>{"due", "sotto-tre", "uno"}));
    // Adding a file to an existing subfolder changes that subfolder's modification time but not
    // that of applications/, so watching the top folder alone would miss it. Here perId() is also
    // the first call after the change.
    dati.app("a", "sotto/quattro.desktop", "Quattro");
    EXPECT_EQ(voci.perId("sotto-quattro")->nome, "Quattro");
    fs::remove(dati.cartella("a") / "applications/uno.desktop");
    EXPECT_EQ(voci.perId("uno"), std::nullopt);
    // The user hides a system entry.
    dati.voce("utente", "sotto-tre.desktop", "[Desktop Entry]\nHidden=true\n");
    // The user's file sits directly in applications/ yet hides sotto/tre.desktop, because both
    // come to the identifier sotto-tre. Hiding works on identifiers, not on relative paths.
    EXPECT_EQ(idInstallate(voci), (std::vector<std::string>{"due", "sotto-quattro"}));
}

}  // namespace
}  // namespace velarco
