// Real processes launched at the same moment, against one runtime folder each round: the
// program of the single-instance code alone (which shows what it was handed) and the app.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace velarco {
namespace {

using namespace std::chrono_literals;

// What a launch that found the instance silent writes, in English as the launches are asked.
std::string nonRisponde(std::string_view programma) {
    std::string riga(programma);
    riga += ": Velarco is already running but does not answer: quit it and try again\n";
    return riga;
}

// One launch, with what it writes read as it comes.
struct Processo {
    pid_t pid = -1;
    int ingresso = -1;         // its standard input, ours to close
    int uscite[2] = {-1, -1};  // its standard output and error, read here
    std::string testi[2];      // what came out of each
    std::optional<int> stato;  // its exit status once it ended; 128 + the signal if killed

    const std::string& out() const { return testi[0]; }
    const std::string& err() const { return testi[1]; }
};

// Launches that start at the same moment: each child waits on one pipe before its exec, and
// closing that pipe lets them all go at once.
class Lanci {
  public:
    // `ambiente`: "NOME=valore" entries that replace those of this process.
    Lanci(const std::string& programma, const std::vector<std::vector<std::string>>& argomenti,
          const std::vector<std::string>& ambiente) {
        // Everything the children use is made before the fork: they may not allocate.
        std::vector<std::string> variabili = ambiente;
        for (char** voce = environ; *voce != nullptr; ++voce) {
            const std::string testo = *voce;
            const std::string nome = testo.substr(0, testo.find('=') + 1);
            if (std::none_of(ambiente.begin(), ambiente.end(),
                             [&](const std::string& a) { return a.starts_with(nome); })) {
                variabili.push_back(testo);
            }
        }
        std::vector<char*> envp;
        for (std::string& v : variabili) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::vector<std::vector<std::string>> righe;
        for (const auto& a : argomenti) {
            righe.push_back({programma});
            righe.back().insert(righe.back().end(), a.begin(), a.end());
        }
        std::vector<std::vector<char*>> argv(righe.size());
        for (std::size_t i = 0; i < righe.size(); ++i) {
            for (std::string& r : righe[i]) argv[i].push_back(r.data());
            argv[i].push_back(nullptr);
        }

        int via[2];
        if (::pipe2(via, O_CLOEXEC) != 0) return;
        processi.resize(righe.size());
        for (std::size_t i = 0; i < righe.size(); ++i) {
            int ingresso[2], out[2], err[2];
            if (::pipe2(ingresso, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
                ::pipe2(err, O_CLOEXEC) != 0) {
                break;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(via[1]);
                ::dup2(ingresso[0], STDIN_FILENO);
                ::dup2(out[1], STDOUT_FILENO);
                ::dup2(err[1], STDERR_FILENO);
                char niente;
                while (::read(via[0], &niente, 1) < 0 && errno == EINTR) {
                }
                ::execve(argv[i][0], argv[i].data(), envp.data());
                ::_exit(127);
            }
            ::close(ingresso[0]);
            ::close(out[1]);
            ::close(err[1]);
            processi[i] = Processo{pid, ingresso[1], {out[0], err[0]}, {}, std::nullopt};
        }
        ::close(via[0]);
        ::close(via[1]);
    }

    ~Lanci() {
        for (Processo& p : processi) {
            if (p.pid > 0 && !p.stato) {
                ::kill(p.pid, SIGKILL);
                ::waitpid(p.pid, nullptr, 0);
            }
            for (const int fd : {p.ingresso, p.uscite[0], p.uscite[1]}) {
                if (fd >= 0) ::close(fd);
            }
        }
    }

    // Reads what they write, and reaps those that end, until `fatto` holds; false if that
    // takes longer than `entro`.
    bool leggiFinche(const std::function<bool()>& fatto, std::chrono::milliseconds entro) {
        const auto scadenza = std::chrono::steady_clock::now() + entro;
        while (!fatto()) {
            std::vector<pollfd> attese;
            std::vector<std::pair<Processo*, int>> di;
            for (Processo& p : processi) {
                for (int i = 0; i < 2; ++i) {
                    if (p.uscite[i] < 0) continue;
                    attese.push_back({p.uscite[i], POLLIN, 0});
                    di.emplace_back(&p, i);
                }
            }
            const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(
                scadenza - std::chrono::steady_clock::now());
            if (attese.empty() || resto <= 0ms) return fatto();
            if (::poll(attese.data(), attese.size(), static_cast<int>(resto.count())) < 0 &&
                errno != EINTR) {
                return false;
            }
            for (std::size_t k = 0; k < attese.size(); ++k) {
                if (attese[k].revents == 0) continue;
                auto [p, i] = di[k];
                char blocco[4096];
                const ssize_t letti = ::read(p->uscite[i], blocco, sizeof blocco);
                if (letti > 0) {
                    p->testi[i].append(blocco, static_cast<std::size_t>(letti));
                } else if (letti == 0 || errno != EINTR) {
                    ::close(p->uscite[i]);
                    p->uscite[i] = -1;
                }
            }
            // Both its outputs closed: it is ending, if not gone already.
            for (Processo& p : processi) {
                if (p.stato || p.uscite[0] >= 0 || p.uscite[1] >= 0) continue;
                int stato = 0;
                if (::waitpid(p.pid, &stato, 0) != p.pid) return false;
                p.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
            }
        }
        return true;
    }

    std::size_t finiti() const {
        return static_cast<std::size_t>(
            std::count_if(processi.begin(), processi.end(),
                          [](const Processo& p) { return p.stato.has_value(); }));
    }

    bool attendiFine(std::size_t quanti, std::chrono::milliseconds entro) {
        return leggiFinche([&] { return finiti() >= quanti; }, entro);
    }

    // The one still running when all the others have ended; none if not exactly one.
    Processo* rimasto() {
        Processo* trovato = nullptr;
        for (Processo& p : processi) {
            if (p.stato) continue;
            if (trovato != nullptr) return nullptr;
            trovato = &p;
        }
        return trovato;
    }

    void chiudiIngresso(Processo& p) {
        ::close(p.ingresso);
        p.ingresso = -1;
    }

    std::vector<Processo> processi;
};

std::vector<std::string> righe(const std::string& testo) {
    std::vector<std::string> trovate;
    std::size_t inizio = 0;
    for (std::size_t fine; (fine = testo.find('\n', inizio)) != std::string::npos;) {
        trovate.push_back(testo.substr(inizio, fine - inizio));
        inizio = fine + 1;
    }
    return trovate;
}

std::string cartellaDi(const QTemporaryDir& temporanea, const char* nome) {
    return temporanea.path().toStdString() + "/" + nome;
}

TEST(IstanzaUnicaProcessi, LaunchesAtTheSameMomentLeaveOneInstanceWithEveryonesArguments) {
    for (const std::size_t quanti : {2u, 8u}) {
        for (int giro = 0; giro < 50; ++giro) {
            SCOPED_TRACE(std::to_string(quanti) + " launches, round " + std::to_string(giro));
            QTemporaryDir temporanea;
            std::vector<std::vector<std::string>> argomenti;
            for (std::size_t i = 0; i < quanti; ++i) {
                const std::string n = std::to_string(giro) + "/" + std::to_string(i);
                argomenti.push_back({"--simula", "velarco://prova/" + n, "città " + n});
            }
            Lanci lanci(ISTANZA_DI_PROVA, argomenti,
                        {"XDG_RUNTIME_DIR=" + cartellaDi(temporanea, "run"), "LANGUAGE=en"});
            ASSERT_EQ(lanci.processi.size(), quanti);
            ASSERT_TRUE(lanci.attendiFine(quanti - 1, 30s));
            Processo* istanza = lanci.rimasto();
            ASSERT_NE(istanza, nullptr) << "exactly one still runs";

            std::vector<std::string> consegnate;
            for (std::size_t i = 0; i < quanti; ++i) {
                const Processo& p = lanci.processi[i];
                if (&p == istanza) continue;
                if (p.stato == 0) {
                    consegnate.push_back(argomenti[i][0] + "\t" + argomenti[i][1] + "\t" +
                                         argomenti[i][2]);
                } else {
                    EXPECT_EQ(p.stato, 1) << p.err();
                    EXPECT_EQ(p.err(), nonRisponde("istanza-di-prova"));
                }
            }
            lanci.chiudiIngresso(*istanza);
            ASSERT_TRUE(lanci.attendiFine(quanti, 30s));
            EXPECT_EQ(istanza->stato, 0) << istanza->err();
            std::vector<std::string> ricevute = righe(istanza->out());
            ASSERT_FALSE(ricevute.empty());
            EXPECT_EQ(ricevute.front(), "istanza");
            ricevute.erase(ricevute.begin());
            std::sort(ricevute.begin(), ricevute.end());
            std::sort(consegnate.begin(), consegnate.end());
            EXPECT_EQ(ricevute, consegnate);
        }
    }
}

TEST(IstanzaUnicaProcessi, AKilledInstanceIsReplacedByTheNextLaunchAtOnce) {
    QTemporaryDir temporanea;
    const std::vector<std::string> ambiente{"XDG_RUNTIME_DIR=" + cartellaDi(temporanea, "run")};
    const auto istanza = [](Lanci& l) {
        return l.leggiFinche([&] { return l.processi[0].out().starts_with("istanza\n"); }, 30s);
    };

    Lanci primo(ISTANZA_DI_PROVA, {{"uno"}}, ambiente);
    ASSERT_TRUE(istanza(primo));
    ::kill(primo.processi[0].pid, SIGKILL);
    ASSERT_TRUE(primo.attendiFine(1, 30s));

    // Its lock went with it; its socket file is still there, and is replaced.
    Lanci secondo(ISTANZA_DI_PROVA, {{"due"}}, ambiente);
    ASSERT_TRUE(istanza(secondo)) << secondo.processi[0].err();
    Lanci terzo(ISTANZA_DI_PROVA, {{"tre"}}, ambiente);
    ASSERT_TRUE(terzo.attendiFine(1, 30s));
    EXPECT_EQ(terzo.processi[0].stato, 0) << terzo.processi[0].err();
    ASSERT_TRUE(
        secondo.leggiFinche([&] { return secondo.processi[0].out() == "istanza\ntre\n"; }, 30s))
        << secondo.processi[0].out();
}

TEST(IstanzaUnicaProcessi, TheAppLaunchedManyTimesAtOnceRunsOnce) {
    for (const std::size_t quanti : {2u, 8u}) {
        for (int giro = 0; giro < 50; ++giro) {
            SCOPED_TRACE(std::to_string(quanti) + " launches, round " + std::to_string(giro));
            QTemporaryDir temporanea;
            std::vector<std::vector<std::string>> argomenti;
            for (std::size_t i = 0; i < quanti; ++i) {
                // Links the instance understands: each launch is told it was handed over.
                argomenti.push_back({"--simula", "velarco://rileva?prova=" + std::to_string(i)});
            }
            Lanci lanci(VELARCO, argomenti,
                        {"XDG_RUNTIME_DIR=" + cartellaDi(temporanea, "run"),
                         "HOME=" + cartellaDi(temporanea, "casa"),
                         "XDG_CONFIG_HOME=" + cartellaDi(temporanea, "casa/.config"),
                         "QT_QPA_PLATFORM=offscreen", "LANGUAGE=en"});
            ASSERT_EQ(lanci.processi.size(), quanti);
            ASSERT_TRUE(lanci.attendiFine(quanti - 1, 30s));
            Processo* istanza = lanci.rimasto();
            ASSERT_NE(istanza, nullptr) << "exactly one still runs";
            for (const Processo& p : lanci.processi) {
                if (&p == istanza || p.stato == 0) continue;
                EXPECT_EQ(p.stato, 1) << p.err();
                EXPECT_NE(p.err().find(nonRisponde("velarco")), std::string::npos) << p.err();
            }
            ::kill(istanza->pid, SIGTERM);
            ASSERT_TRUE(lanci.attendiFine(quanti, 30s));
            EXPECT_EQ(istanza->stato, 0) << istanza->err();
        }
    }
}

// The app's own exit, the one "Esci" takes (SIGTERM leaves the event loop the same way),
// leaves no socket file behind; only a killed instance does.
TEST(IstanzaUnicaProcessi, AnOrderlyExitTakesTheSocketAwayAndLaterLaunchesAreToldWhatHappened) {
    QTemporaryDir temporanea;
    const std::string run = cartellaDi(temporanea, "run");
    const std::vector<std::string> ambiente{
        "XDG_RUNTIME_DIR=" + run, "HOME=" + cartellaDi(temporanea, "casa"),
        "XDG_CONFIG_HOME=" + cartellaDi(temporanea, "casa/.config"), "QT_QPA_PLATFORM=offscreen",
        "LANGUAGE=en"};
    Lanci lanci(VELARCO, {{"--simula"}, {"--simula"}}, ambiente);
    ASSERT_TRUE(lanci.attendiFine(1, 30s));
    Processo* istanza = lanci.rimasto();
    ASSERT_NE(istanza, nullptr);
    // The other launch was taken: the instance listens on its socket.
    for (const Processo& p : lanci.processi) {
        if (&p != istanza) {
            ASSERT_EQ(p.stato, 0) << p.err();
            EXPECT_EQ(p.out(), "Velarco was already running: panel brought forward\n");
        }
    }
    const std::filesystem::path socket = std::filesystem::path(run) / "velarco.sock";
    ASSERT_TRUE(std::filesystem::exists(socket));
    // A URL is handed over; a launch for the real computer is refused by the simulated one.
    Lanci url(VELARCO, {{"--simula", "velarco://rileva"}}, ambiente);
    ASSERT_TRUE(url.attendiFine(1, 30s));
    EXPECT_EQ(url.processi[0].stato, 0) << url.processi[0].err();
    EXPECT_EQ(url.processi[0].out(), "Velarco was already running: URL handed over\n");
    // A link that means nothing is refused with the reason.
    Lanci senzaSenso(VELARCO, {{"--simula", "velarco://bogus/xyz"}}, ambiente);
    ASSERT_TRUE(senzaSenso.attendiFine(1, 30s));
    EXPECT_EQ(senzaSenso.processi[0].stato, 1);
    EXPECT_EQ(senzaSenso.processi[0].err(),
              "velarco: The running Velarco did not understand the link: nothing changed\n");
    Lanci reale(VELARCO, std::vector<std::vector<std::string>>(1), ambiente);
    ASSERT_TRUE(reale.attendiFine(1, 30s));
    EXPECT_EQ(reale.processi[0].stato, 1);
    EXPECT_EQ(reale.processi[0].err(),
              "velarco: Velarco is already running on the other computer (simulated or real): "
              "quit it first\n");

    ::kill(istanza->pid, SIGTERM);
    ASSERT_TRUE(lanci.attendiFine(2, 30s));
    EXPECT_EQ(istanza->stato, 0) << istanza->err();
    EXPECT_FALSE(std::filesystem::exists(socket));
}

}  // namespace
}  // namespace velarco
