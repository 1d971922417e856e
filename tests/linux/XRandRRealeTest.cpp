/*
 * Runs the XRandR classes and the rotation tool against a real X server instead of a simulated
 * one. The test starts a private Xvfb, learns its display number through a pipe and opens one
 * connection that the display and screen objects share. It compares what they report with the
 * geometry given on the server's command line, then runs the tool as a separate process pointed at
 * the same server through DISPLAY. The server is stopped when its owner leaves scope, and the test
 * is skipped where Xvfb is not installed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Figlio.h"
#include "platform/linux/ChiamateXRandRXlib.h"
#include "platform/linux/DisplayXRandR.h"
#include "platform/linux/SchermiXRandR.h"

namespace velarco {
namespace {

// An Xvfb server of its own for the test, its display number read from -displayfd.
class XvfbReale {
  public:
    // Failures are not thrown: if the pipe, the start or the reading fails, display_ stays empty,
    // and the test has to check that before connecting.
    XvfbReale() {
        int numero[2];
        if (::pipe2(numero, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        // Both pipe ends are close-on-exec, so the server inherits only this copy, on the
        // descriptor 3 named in its arguments.
        posix_spawn_file_actions_adddup2(&azioni, numero[1], 3);
        posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> argomenti = {"/usr/bin/Xvfb", "-displayfd", "3", "-nolisten",
                                              "tcp", "-screen", "0", "1280x1024x24"};
        std::vector<char*> argv;
        // These pointers lead into the strings of argomenti, which must stay alive and unchanged
        // until posix_spawn returns.
        for (auto& a : argomenti) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], &azioni, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&azioni);
        ::close(numero[1]);
        // The server writes its number once it accepts connections.
        pollfd attesa{numero[0], POLLIN, 0};
        std::string letto;
        // The number may arrive in pieces, so reading goes on until the newline. With the parent's
        // writing end closed, a server that dies gives end of file and breaks the loop. The 30
        // seconds apply to each wait, not to the total.
        while (pid_ > 0 && letto.find('\n') == std::string::npos && ::poll(&attesa, 1, 30000) > 0) {
            char blocco[16];
            const ssize_t n = ::read(numero[0], blocco, sizeof blocco);
            if (n <= 0) break;
            letto.append(blocco, static_cast<std::size_t>(n));
        }
        ::close(numero[0]);
        // Without the newline the number could be cut short and is discarded; "99\n" becomes
        // ":99".
        if (letto.find('\n') != std::string::npos) display_ = ":" + letto.substr(0, letto.find('\n'));
    }
    ~XvfbReale() {
        // The check matters because kill with -1 would signal every process the user may signal.
        // Waiting afterwards leaves no zombie behind.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would stop and wait for the same process twice.
    XvfbReale(const XvfbReale&) = delete;
    XvfbReale& operator=(const XvfbReale&) = delete;

    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(XRandRReale, XvfbListsOneDrivenOutputAndItsScreenAndRefusesATurn) {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb (scripts/setup)";
    XvfbReale server;
    ASSERT_FALSE(server.display().empty());
    auto connessione = std::make_shared<ConnessioneXRandR>();
    connessione->chiamate = ChiamateXRandRXlib::apri(server.display());
    ASSERT_TRUE(connessione->chiamate);

    DisplayXRandR display(connessione);
    const std::vector<IdDisplay> online = display.online();
    ASSERT_EQ(online.size(), 1u);
    const InfoDisplay info = display.info(online[0]).value();
    EXPECT_TRUE(info.attivo);
    EXPECT_TRUE(info.principale);
    EXPECT_EQ(info.limiti, (Rettangolo{0, 0, 1280, 1024}));
    EXPECT_EQ(info.rotazione, 0);
    ASSERT_TRUE(info.uuid);
    EXPECT_EQ(display.principale(), online[0]);

    SchermiXRandR schermi(connessione);
    const std::vector<SchermoDesktop> elenco = schermi.elenco();
    ASSERT_EQ(elenco.size(), 1u);
    EXPECT_EQ(elenco[0].cornice, (Rettangolo{0, 0, 1280, 1024}));
    EXPECT_EQ(elenco[0].numero, online[0]);

    // Where it already is: the grab is taken and released, nothing else asked.
    auto configurazione = display.configura();
    ASSERT_TRUE(configurazione->origine(online[0], 0, 0));
    EXPECT_TRUE(configurazione->completa(DurataConfigurazione::sessione));

    // Xvfb's CRTC turns only to 0 degrees: the tool says so with its code.
    const Figlio ruota = Figlio::esegui({VELARCO_RUOTA, "id:" + *info.uuid + " degree:90"},
                                        {"DISPLAY=" + server.display()});
    EXPECT_EQ(ruota.stato, 4) << ruota.errori;
    // The same command with 0 degrees succeeds, which shows that the code 4 above comes from the
    // angle and not from the identifier or the connection.
    const Figlio dritto = Figlio::esegui({VELARCO_RUOTA, "id:" + *info.uuid + " degree:0"},
                                         {"DISPLAY=" + server.display()});
    EXPECT_EQ(dritto.stato, 0) << dritto.errori;
    EXPECT_EQ(display.info(online[0])->rotazione, 0);
}

}  // namespace
}  // namespace velarco
