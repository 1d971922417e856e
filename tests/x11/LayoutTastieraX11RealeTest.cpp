/*
 * Checks the X11 keyboard layout against a live X server instead of a fake. A child process
 * switches the server's layout with setxkbmap, then the tests ask an already open
 * LayoutTastieraX11 what a key types, first directly and then through the key names of
 * Combinazione. Both tests share one server, so a layout set by one case stays in force until the
 * next switch, and each table row sets its own before asking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Figlio.h"
#include "ServerXReale.h"
#include "base/ImpostazioniMemoria.h"
#include "base/OrologioVirtuale.h"
#include "mondo/Mondo.h"
#include "platform/nulla/PiattaformaNulla.h"
#include "platform/x11/LayoutTastieraX11.h"
#include "shortcuts/Combinazione.h"

namespace velarco {
namespace {

// One X server for the program's tests, its layout switched by each case.
class LayoutTastieraX11Reale : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Both programs are needed: one serves the display, the other switches its layout. If
        // either is absent server_ stays null.
        if (std::filesystem::exists("/usr/bin/Xvfb") &&
            std::filesystem::exists("/usr/bin/setxkbmap")) {
            server_ = new ServerXReale({"/usr/bin/Xvfb", "-nolisten", "tcp"});
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        if (server_ == nullptr) GTEST_SKIP() << "no Xvfb or setxkbmap (scripts/setup)";
        ASSERT_FALSE(server_->display().empty());
    }
    // The function returns void because ASSERT_EQ needs it. A failed switch ends only this
    // function; the caller's loop goes on, so its next check runs against the layout that was
    // there before.
    static void disponi(const char* disposizione) {
        const Figlio cambio = Figlio::esegui(
            {"/usr/bin/setxkbmap", "-display", server_->display(), disposizione}, {});
        ASSERT_EQ(cambio.stato, 0) << cambio.errori;
    }

    // Null before the suite starts, after it ends and when the tools are absent; SetUp takes null
    // as the sign to skip.
    static ServerXReale* server_;
};

ServerXReale* LayoutTastieraX11Reale::server_ = nullptr;

TEST_F(LayoutTastieraX11Reale, NamesKeysInTheLayoutSwitchedToMeanwhile) {
    // Opened once, before any switch, so the rows below also prove that an open layout follows
    // later changes.
    auto layout = LayoutTastieraX11::apri(server_->display());
    ASSERT_TRUE(layout);

    struct Caso {
        const char* disposizione;
        std::uint32_t tasto;
        std::optional<std::string> atteso;
    };
    // The number stands for a key position, not a character: 16 types y under "us" but z under
    // "de", where y moves to key 6. An empty atteso means the key types no character.
    const Caso casi[] = {
        {"us", 0, "a"},  {"us", 16, "y"}, {"us", 41, ";"},
        {"us", 36, {}},  {"us", 53, {}},  {"us", 10, {}},  // Return, Escape, no key
        {"de", 16, "z"}, {"de", 6, "y"},  {"de", 41, "ö"},
        {"ru", 0, "ф"},  {"ru", 13, "ц"}, {"ru", 18, "1"},
    };
    for (const Caso& caso : casi) {
        disponi(caso.disposizione);
        EXPECT_EQ(layout->carattere(caso.tasto), caso.atteso)
            << caso.disposizione << " key " << caso.tasto;
    }
}

// Combinations show keys as the layout types them, in upper case on any script.
TEST_F(LayoutTastieraX11Reale, KeyNamesOfGermanAndRussianLayoutsAreCapitals) {
    std::unique_ptr<Piattaforma> piattaforma = creaPiattaformaNulla();
    auto layout = LayoutTastieraX11::apri(server_->display());
    ASSERT_TRUE(layout);
    // Set before the platform is moved into Mondo. nomeTasto receives only a key number, so the
    // layout under test has to reach it through the installed Mondo.
    piattaforma->layoutTastiera = std::move(layout);
    Mondo mondo(std::move(piattaforma), std::make_unique<OrologioVirtuale>(), nullptr,
                std::make_unique<ImpostazioniMemoria>());
    Mondo::installa(&mondo);

    struct Caso {
        const char* disposizione;
        std::uint32_t tasto;
        const char* nome;
    };
    // Characters without a one-letter capital in use stay as they are: ß and the digit 1.
    const Caso casi[] = {
        {"de", 33, "Ü"}, {"de", 41, "Ö"}, {"de", 39, "Ä"}, {"de", 27, "ß"}, {"de", 16, "Z"},
        {"ru", 12, "Й"}, {"ru", 41, "Ж"}, {"ru", 0, "Ф"},  {"ru", 18, "1"},
    };
    for (const Caso& caso : casi) {
        disponi(caso.disposizione);
        EXPECT_EQ(Combinazione::nomeTasto(caso.tasto), caso.nome)
            << caso.disposizione << " key " << caso.tasto;
    }
    // Relies on the "ru" layout left by the last row of the table, where key 12 is Й; reordering
    // the rows would change the expected text.
    EXPECT_EQ((Combinazione{12, Combinazione::control | Combinazione::option}.testo()),
              "Ctrl+Alt+Й");
    // Mondo is a local object, so its pointer is withdrawn before it is destroyed. The checks
    // after the install do not leave the test early, so a failure still gets here.
    Mondo::installa(nullptr);
}

}  // namespace
}  // namespace velarco
