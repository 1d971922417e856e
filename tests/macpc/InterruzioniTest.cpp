// The files a switch writes survive the process being killed at any moment: the connection
// record in the user defaults, the mode file and the inputs file are always whole and valid.
// A real-process test: the driver program runs switches on the simulated desk with its files
// on disk, and is killed with SIGKILL after a random number of requests.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <regex>
#include <string>

#include "../Stampe.h"
#include "../base/CartellaTemporanea.h"
#include "base/File.h"
#include "base/ImpostazioniFile.h"
#include "macpc/Collegamenti.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;

// Reads lines from `fd` until `quante` have come; false on end of file or after a long silence.
bool leggiRighe(int fd, int quante) {
    int viste = 0;
    while (viste < quante) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 60000) != 1) return false;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        for (ssize_t i = 0; i < n; ++i) viste += buffer[i] == '\n';
    }
    return true;
}

// Every file of the home folder the switching writes, checked whole.
void controlla(const fs::path& home, int giro) {
    const fs::path preferenze = home / ".config/velarco/preferenze.json";
    if (fs::exists(preferenze)) {
        const std::optional<std::string> testo = leggiFile(preferenze);
        ASSERT_TRUE(testo) << giro;
        ASSERT_TRUE(nlohmann::json::accept(*testo)) << "run " << giro << ": " << *testo;
        ImpostazioniFile impostazioni(preferenze);
        if (const std::optional<std::string> record = impostazioni.testo("collegamenti")) {
            EXPECT_TRUE(Collegamenti::Stato::decodifica(*record)) << giro << ": " << *record;
        }
        // Nothing was found unreadable and moved aside.
        for (const auto& voce : fs::directory_iterator(preferenze.parent_path())) {
            EXPECT_EQ(voce.path().filename().string().find("corrotto"), std::string::npos) << giro;
        }
    }
    if (const std::optional<std::string> modo = leggiFile(home / ".monitor-mode")) {
        EXPECT_TRUE(*modo == "mac\n" || *modo == "pc\n" || *modo == "pbp\n") << giro << ": " << *modo;
    }
    if (const std::optional<std::string> ingressi = leggiFile(home / ".monitor-ingressi")) {
        static const std::regex forma("(MAC=[0-9]+\n)?(PC=[0-9]+\n)?");
        EXPECT_TRUE(std::regex_match(*ingressi, forma)) << giro << ": " << *ingressi;
    }
}

TEST(Interruzioni, KilledAtAnyMomentTheSharedFilesAndTheRecordStayWhole) {
    std::mt19937 caso(7);
    for (int giro = 0; giro < 200; ++giro) {
        CartellaTemporanea cartella;
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        const std::string seme = std::to_string(giro);
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            ::dup2(tubo[1], STDOUT_FILENO);
            ::close(tubo[0]);
            ::close(tubo[1]);
            ::execl(PILOTA_COMMUTAZIONI, "pilota_commutazioni", cartella.percorso().c_str(),
                    seme.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(tubo[1]);
        // "pronto", then a random number of requests; the kill lands inside the next one.
        const bool letto = leggiRighe(tubo[0], 1 + static_cast<int>(caso() % 6));
        ::kill(figlio, SIGKILL);
        int stato = 0;
        ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
        ::close(tubo[0]);
        ASSERT_TRUE(letto) << "the driver stopped talking in run " << giro;
        ASSERT_TRUE(WIFSIGNALED(stato)) << "the driver ended by itself in run " << giro;
        controlla(cartella.percorso() / "home", giro);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace velarco
