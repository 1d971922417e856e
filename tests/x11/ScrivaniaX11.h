#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ServerXReale.h"

namespace velarco {

// A program started with `argomenti` (the program first) and DISPLAY set to `display`; its
// standard input is a pipe the object holds, its standard output one it reads.
class ProcessoX {
  public:
    ProcessoX(std::vector<std::string> argomenti, const std::string& display) {
        int ingresso[2], uscita[2];
        if (::pipe2(ingresso, O_CLOEXEC) != 0) return;
        if (::pipe2(uscita, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_adddup2(&azioni, ingresso[0], 0);
        posix_spawn_file_actions_adddup2(&azioni, uscita[1], 1);
        posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> ambiente{"DISPLAY=" + display};
        for (char** v = environ; *v != nullptr; ++v) {
            if (!std::string(*v).starts_with("DISPLAY=")) ambiente.emplace_back(*v);
        }
        std::vector<char*> argv, envp;
        for (auto& a : argomenti) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : ambiente) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], &azioni, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&azioni);
        ::close(ingresso[0]);
        ::close(uscita[1]);
        ingresso_ = ingresso[1];
        uscita_ = uscita[0];
    }
    ~ProcessoX() {
        if (ingresso_ >= 0) ::close(ingresso_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (uscita_ >= 0) ::close(uscita_);
    }
    ProcessoX(const ProcessoX&) = delete;
    ProcessoX& operator=(const ProcessoX&) = delete;

    pid_t pid() const { return pid_; }

    // The next `quante` lines of its output, waiting for them with a generous bound.
    std::vector<std::string> righe(std::size_t quante) {
        std::vector<std::string> lette;
        pollfd attesa{uscita_, POLLIN, 0};
        while (lette.size() < quante) {
            const std::size_t fine = resto_.find('\n');
            if (fine != std::string::npos) {
                lette.push_back(resto_.substr(0, fine));
                resto_.erase(0, fine + 1);
                continue;
            }
            char blocco[256];
            if (::poll(&attesa, 1, 30000) <= 0) break;
            const ssize_t n = ::read(uscita_, blocco, sizeof blocco);
            if (n <= 0) break;
            resto_.append(blocco, static_cast<std::size_t>(n));
        }
        return lette;
    }

  private:
    pid_t pid_ = -1;
    int ingresso_ = -1, uscita_ = -1;
    std::string resto_;
};

// A connection of the test's own to the desktop: it watches the root window's properties,
// asks the window manager to activate windows as a task bar does, and makes windows of this
// process.
class ConnessioneDiProva {
  public:
    explicit ConnessioneDiProva(const std::string& display)
        : display_(XOpenDisplay(display.c_str())) {
        if (display_ == nullptr) return;
        radice_ = DefaultRootWindow(display_);
        XSelectInput(display_, radice_, PropertyChangeMask);
        XSync(display_, False);
    }
    ~ConnessioneDiProva() {
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    ConnessioneDiProva(const ConnessioneDiProva&) = delete;
    ConnessioneDiProva& operator=(const ConnessioneDiProva&) = delete;

    bool aperta() const { return display_ != nullptr; }

    // Waits, reading the root's property changes with a generous bound, until `condizione`.
    bool attendi(const std::function<bool()>& condizione,
                 std::chrono::seconds limiteAttesa = std::chrono::seconds(30)) {
        const auto limite = std::chrono::steady_clock::now() + limiteAttesa;
        pollfd attesa{ConnectionNumber(display_), POLLIN, 0};
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent evento;
                XNextEvent(display_, &evento);
            }
            if (condizione()) return true;
            // The condition's replies may have brought events along, which the socket no
            // longer shows.
            if (XPending(display_) > 0) continue;
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                limite - std::chrono::steady_clock::now());
            if (resta.count() <= 0 || ::poll(&attesa, 1, static_cast<int>(resta.count())) <= 0)
                return condizione();
        }
    }

    std::vector<Window> finestre(const char* proprieta) {
        Atom tipo = None;
        int formato = 0;
        unsigned long quante = 0, avanzo = 0;
        unsigned char* dati = nullptr;
        std::vector<Window> elenco;
        if (XGetWindowProperty(display_, radice_, XInternAtom(display_, proprieta, False), 0, 4096,
                               False, XA_WINDOW, &tipo, &formato, &quante, &avanzo,
                               &dati) == Success &&
            dati != nullptr && formato == 32) {
            const auto* id = reinterpret_cast<const unsigned long*>(dati);
            elenco.assign(id, id + quante);
        }
        if (dati != nullptr) XFree(dati);
        return elenco;
    }
    Window attiva() {
        const std::vector<Window> attiva = finestre("_NET_ACTIVE_WINDOW");
        return attiva.empty() ? None : attiva.front();
    }
    bool gestita(Window finestra) {
        const std::vector<Window> clienti = finestre("_NET_CLIENT_LIST");
        return std::find(clienti.begin(), clienti.end(), finestra) != clienti.end();
    }
    bool gestoreAttivo() { return !finestre("_NET_SUPPORTING_WM_CHECK").empty(); }

    // Asks the window manager to activate `finestra` on the user's behalf.
    void attiva(Window finestra) {
        XEvent richiesta{};
        richiesta.xclient.type = ClientMessage;
        richiesta.xclient.window = finestra;
        richiesta.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        richiesta.xclient.format = 32;
        richiesta.xclient.data.l[0] = 2;
        XSendEvent(display_, radice_, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &richiesta);
        XFlush(display_);
    }
    // Activates `finestra` and waits until the window manager says it is active.
    bool attivaEAttendi(Window finestra) {
        attiva(finestra);
        return attendi([&] { return attiva() == finestra; });
    }

    // A window of this process, with its pid and WM_CLASS, once the window manager manages it.
    Window finestraPropria(const char* classe,
                           std::chrono::seconds limite = std::chrono::seconds(30)) {
        const Window finestra = XCreateSimpleWindow(display_, radice_, 0, 0, 200, 100, 0, 0, 0);
        std::string istanza = classe, nome = classe;
        XClassHint suggerimento{istanza.data(), nome.data()};
        XSetClassHint(display_, finestra, &suggerimento);
        const long mio = static_cast<long>(::getpid());
        XChangeProperty(display_, finestra, XInternAtom(display_, "_NET_WM_PID", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&mio), 1);
        // Not activated when mapped: only the test activates.
        const long mai = 0;
        XChangeProperty(display_, finestra, XInternAtom(display_, "_NET_WM_USER_TIME", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&mai), 1);
        XMapWindow(display_, finestra);
        XFlush(display_);
        attendi([&] { return gestita(finestra); }, limite);
        return finestra;
    }
    void distruggi(Window finestra) {
        XDestroyWindow(display_, finestra);
        XSync(display_, False);
    }

  private:
    ::Display* display_;
    Window radice_ = None;
};

// A desktop of the test's own: Xvfb with openbox managing its windows, ready once openbox
// has announced itself on the root window. Start it once per test program.
class ScrivaniaReale {
  public:
    ScrivaniaReale() : server_({"/usr/bin/Xvfb", "-nolisten", "tcp"}) {
        if (server_.display().empty()) return;
        openbox_ = std::make_unique<ProcessoX>(
            std::vector<std::string>{"/usr/bin/openbox", "--sm-disable"}, server_.display());
        ConnessioneDiProva connessione(server_.display());
        if (!connessione.aperta() ||
            !connessione.attendi([&] { return connessione.gestoreAttivo(); }))
            return;
        // openbox announces itself before it manages new windows: a window mapped in between
        // stays unmanaged, so ready is when a probe window is managed.
        for (int prova = 0; prova < 10 && !pronta_; ++prova) {
            const Window sonda = connessione.finestraPropria("sonda", std::chrono::seconds(2));
            pronta_ = connessione.gestita(sonda);
            connessione.distruggi(sonda);
        }
    }
    static bool installata() {
        return ::access("/usr/bin/Xvfb", X_OK) == 0 && ::access("/usr/bin/openbox", X_OK) == 0;
    }
    bool pronta() const { return pronta_; }
    const std::string& display() const { return server_.display(); }

  private:
    ServerXReale server_;
    std::unique_ptr<ProcessoX> openbox_;
    bool pronta_ = false;
};

// The program's one desktop, started on first use and stopped at exit (its server and window
// manager with it); none where Xvfb or openbox is missing.
inline ScrivaniaReale* scrivania() {
    static const std::unique_ptr<ScrivaniaReale> condivisa =
        ScrivaniaReale::installata() ? std::make_unique<ScrivaniaReale>() : nullptr;
    return condivisa.get();
}

// A client of the test program `programma` (tests/x11/FinestraDiProva.cpp): its windows with
// WM_CLASS `istanza`, `classe`, managed by the window manager once this returns.
class ClienteDiProva {
  public:
    ClienteDiProva(const std::string& programma, const std::string& display,
                   ConnessioneDiProva& desktop, const std::string& istanza,
                   const std::string& classe, int quante = 1)
        : processo_({programma, display, istanza, classe, std::to_string(quante)}, display) {
        for (const std::string& riga : processo_.righe(static_cast<std::size_t>(quante)))
            finestre_.push_back(std::strtoul(riga.c_str(), nullptr, 10));
        for (Window finestra : finestre_)
            desktop.attendi([&] { return desktop.gestita(finestra); });
    }
    pid_t pid() const { return processo_.pid(); }
    Window finestra(std::size_t i = 0) const { return finestre_.at(i); }
    std::size_t quante() const { return finestre_.size(); }

  private:
    ProcessoX processo_;
    std::vector<Window> finestre_;
};

}  // namespace velarco
