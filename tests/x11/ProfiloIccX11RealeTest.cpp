/*
 * Checks that assigning a colour profile to the main display also updates the _ICC_PROFILE
 * property on the root window of a live X server. ProfiloIccX11 wraps an inner colour management,
 * here a stub whose answer each case picks, and a separate connection plays the program that reads
 * the property. Each case first writes a known old value, then assigns, then compares what the
 * reader sees. Without a server no wrapper is made and the inner object comes back.
 */
#include "platform/x11/ProfiloIccX11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <fstream>

#include "../base/CartellaTemporanea.h"
#include "ServerXReale.h"

namespace velarco {
namespace {

// A colour management that takes, or refuses, every assignment.
struct GestioneDiProva final : GestioneColore {
    bool accetta = true;
    bool assegnaProfilo(const std::string&, const std::optional<std::filesystem::path>&) override {
        return accetta;
    }
};

// The root window's _ICC_PROFILE as a program reading it sees it; none when absent.
std::optional<std::string> profiloRadice(::Display* x) {
    // Xlib fills these in. A missing property still returns Success, with tipo left at None, so
    // both have to be tested.
    Atom tipo = None;
    int formato = 0;
    unsigned long quanti = 0, resto = 0;
    unsigned char* dati = nullptr;
    // The length counts 32-bit units, so 1 << 20 allows 4 MiB. AnyPropertyType lets a property of
    // the wrong type be read too, to be reported by the check on tipo below.
    if (XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "_ICC_PROFILE", False), 0,
                           1 << 20, False, AnyPropertyType, &tipo, &formato, &quanti, &resto,
                           &dati) != Success ||
        tipo == None) {
        if (dati != nullptr) XFree(dati);
        return std::nullopt;
    }
    // EXPECT rather than ASSERT, since a function that returns a value cannot use the fatal form.
    EXPECT_EQ(tipo, XA_CARDINAL);
    EXPECT_EQ(formato, 8);
    // With format 8 quanti is a number of bytes. The explicit length matters because a profile may
    // contain zeros, where a C string would stop.
    std::string byte(reinterpret_cast<const char*>(dati), quanti);
    XFree(dati);
    return byte;
}

TEST(ProfiloIccX11Reale, IlProfiloDelDisplayPrincipaleVaSullaFinestraRadice) {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb (scripts/setup)";
    ServerXReale server({"/usr/bin/Xvfb", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    ASSERT_FALSE(server.display().empty());
    ::Display* lettore = XOpenDisplay(server.display().c_str());
    ASSERT_NE(lettore, nullptr);
    CartellaTemporanea cartella;
    const std::filesystem::path file = cartella / "PA27JCV-sRGB.icc";
    // Bytes of every value, a zero among them, as an ICC profile has.
    const std::string profilo("acsp\0\x01\xFFprofilo", 14);
    // The temporary stream closes at the end of this statement, so all 14 bytes (4 + 3 + 7) are
    // written before the first case reads them; binary mode keeps them unchanged.
    std::ofstream(file, std::ios::binary) << profilo;
    const std::string precedente = "prima";

    struct Caso {
        const char* nome;
        bool principale;
        bool accetta;
        std::optional<std::filesystem::path> profilo;
        bool esito;
        std::optional<std::string> atteso;
    };
    // Three outcomes are told apart: the new bytes, no property at all after a return to the
    // factory profile, and the old value untouched. An unreadable file leaves the property alone
    // but still reports success, because the inner management accepted it.
    const Caso casi[] = {
        {"the main display's profile", true, true, file, true, profilo},
        {"its factory profile", true, true, std::nullopt, true, std::nullopt},
        {"another display's profile", false, true, file, true, precedente},
        {"a refused profile", true, false, file, false, precedente},
        {"a file that cannot be read", true, true, cartella / "manca.icc", true, precedente},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Resets what the previous case left, a deleted property included, so that "unchanged" can
        // be recognised as "prima".
        XChangeProperty(lettore, DefaultRootWindow(lettore),
                        XInternAtom(lettore, "_ICC_PROFILE", False), XA_CARDINAL, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(precedente.data()),
                        static_cast<int>(precedente.size()));
        // The server keeps order within one connection, not between two. Without this round trip
        // the buffered write could arrive after the assignment and cover its result.
        XSync(lettore, False);
        auto interna = std::make_unique<GestioneDiProva>();
        // Set before the call to sopra, which takes ownership of the stub.
        interna->accetta = caso.accetta;
        std::unique_ptr<GestioneColore> gestione = ProfiloIccX11::sopra(
            server.display(), std::move(interna),
            [&](const std::string& uuid) { return uuid == "PRINCIPALE" && caso.principale; });
        ASSERT_TRUE(dynamic_cast<ProfiloIccX11*>(gestione.get()));
        EXPECT_EQ(gestione->assegnaProfilo("PRINCIPALE", caso.profilo), caso.esito);
        EXPECT_EQ(profiloRadice(lettore), caso.atteso);
    }
    // Closed while the server is still running; server is destroyed when the test returns.
    XCloseDisplay(lettore);
}

// Without a server the colour management stays as it was.
TEST(ProfiloIccX11Reale, SenzaServerRestaLaGestioneDiPrima) {
    auto interna = std::make_unique<GestioneDiProva>();
    // The address is noted before ownership moves. Equality then proves that the very same object
    // came back, not a wrapper around it.
    GestioneColore* prima = interna.get();
    EXPECT_EQ(
        ProfiloIccX11::sopra(":9999", std::move(interna), [](const std::string&) { return true; })
            .get(),
        prima);
}

}  // namespace
}  // namespace velarco
