#include "platform/x11/AreaDiLavoroX11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <vector>

#include "base/Contesto.h"
#include "platform/x11/ErroriX11.h"
#include "platform/x11/ProprietaX11.h"

namespace velarco {

namespace {

// The window manager's source indication for a request on the user's behalf, as a pager or
// a task bar sends it: honoured even when the requesting program is not in front.
constexpr long fonteUtente = 2;

}  // namespace

std::unique_ptr<AreaDiLavoro> AreaDiLavoroX11::avvolgi(std::unique_ptr<AreaDiLavoroLinux> base,
                                                       const std::string& display) {
    // A window that went away between the notice and the read gives BadWindow.
    ignoraErroriX();
    ::Display* connessione = XOpenDisplay(display.c_str());
    if (connessione == nullptr) return base;
    return std::unique_ptr<AreaDiLavoro>(new AreaDiLavoroX11(std::move(base), connessione));
}

AreaDiLavoroX11::AreaDiLavoroX11(std::unique_ptr<AreaDiLavoroLinux> base, ::Display* display)
    : AreaDiLavoroInoltrata(std::move(base)),
      // The base handed over just above is this Linux workspace.
      linux_(static_cast<AreaDiLavoroLinux&>(this->base())),
      display_(display),
      radice_(DefaultRootWindow(display)) {
    atomoAttiva_ = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    atomoClienti_ = XInternAtom(display_, "_NET_CLIENT_LIST", False);
    atomoPila_ = XInternAtom(display_, "_NET_CLIENT_LIST_STACKING", False);
    atomoPid_ = XInternAtom(display_, "_NET_WM_PID", False);
    // Selected before the first reads, so that no change falls between them and the thread.
    XSelectInput(display_, radice_, PropertyChangeMask);
    leggiClienti();
    std::optional<Finestra> iniziale = finestraAttiva();
    if (pipe2(sveglia_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // The desktop entries are first read there, off the caller's thread.
    filo_ = std::thread([this, iniziale = std::move(iniziale)] {
        // Named for whoever looks at the process's threads (ps -L, the idle benchmark).
        pthread_setname_np(pthread_self(), "velarco-davanti");
        std::optional<AppInEsecuzione> app = applicazioneDi(iniziale);
        {
            const std::lock_guard blocco(mutex_);
            davanti_ = app;
            notificata_ = std::move(app);
        }
        ascolta();
    });
}

AreaDiLavoroX11::~AreaDiLavoroX11() {
    {
        const std::lock_guard blocco(mutex_);
        fermati_ = true;
    }
    if (filo_.joinable()) {
        sveglia();
        filo_.join();
    }
    for (int fd : sveglia_) {
        if (fd >= 0) close(fd);
    }
    XCloseDisplay(display_);
}

std::vector<AppInEsecuzione> AreaDiLavoroX11::inEsecuzione() {
    std::vector<AppInEsecuzione> elenco = base().inEsecuzione();
    std::set<Pid> conFinestre;
    {
        const std::lock_guard blocco(mutex_);
        for (const auto& [finestra, pid] : clienti_) conFinestre.insert(pid);
    }
    for (AppInEsecuzione& app : elenco) {
        if (conFinestre.contains(app.pid)) app.politica = PoliticaAttivazione::normale;
    }
    return elenco;
}

std::optional<AppInEsecuzione> AreaDiLavoroX11::inPrimoPiano() {
    const std::lock_guard blocco(mutex_);
    return davanti_;
}

std::optional<MotivoDesktopAssente> AreaDiLavoroX11::motivoPrimoPiano() {
    std::optional<std::vector<unsigned long>> supportati;
    {
        const std::lock_guard blocco(mutex_);
        supportati = supportatiDalWindowManager(display_, radice_);
    }
    // The replies read here may have brought the thread's events along.
    sveglia();
    if (supportati && std::ranges::find(*supportati, atomoAttiva_) != supportati->end())
        return std::nullopt;
    return MotivoDesktopAssente::senzaWindowManager;
}

bool AreaDiLavoroX11::attiva(Pid pid) {
    if (pid <= 0) return false;
    bool inviato = false;
    {
        const std::lock_guard blocco(mutex_);
        // Bottom to top: the last of the process's windows is its topmost.
        const std::vector<unsigned long> pila =
            valori32(display_, radice_, atomoPila_, XA_WINDOW).value_or(std::vector<unsigned long>{});
        for (auto finestra = pila.rbegin(); finestra != pila.rend() && !inviato; ++finestra) {
            const auto nota = clienti_.find(*finestra);
            const Pid suo = nota != clienti_.end() ? nota->second : pidDi(*finestra);
            if (suo != pid) continue;
            XEvent richiesta{};
            richiesta.xclient.type = ClientMessage;
            richiesta.xclient.window = *finestra;
            richiesta.xclient.message_type = atomoAttiva_;
            richiesta.xclient.format = 32;
            richiesta.xclient.data.l[0] = fonteUtente;
            richiesta.xclient.data.l[1] = CurrentTime;
            XSendEvent(display_, radice_, False, SubstructureRedirectMask | SubstructureNotifyMask,
                       &richiesta);
            XFlush(display_);
            inviato = true;
        }
    }
    // The replies read here may have brought the thread's events along.
    sveglia();
    return inviato;
}

Iscrizione AreaDiLavoroX11::suAppAttivata(std::function<void(const AppInEsecuzione&)> azione) {
    const std::lock_guard blocco(mutex_);
    if (!abbonati_) {
        Coda* principale = Contesto::principale();
        if (principale == nullptr) return {};
        abbonati_.emplace(*principale);
    }
    return abbonati_->aggiungi(std::move(azione));
}

std::optional<AreaDiLavoroX11::Finestra> AreaDiLavoroX11::finestraAttiva() {
    const std::optional<unsigned long> attiva = valore32(display_, radice_, atomoAttiva_, XA_WINDOW);
    if (!attiva || *attiva == None) return std::nullopt;
    Finestra finestra;
    finestra.id = *attiva;
    finestra.pid = pidDi(finestra.id);
    XClassHint classe{};
    if (XGetClassHint(display_, finestra.id, &classe) != 0) {
        if (classe.res_name != nullptr) finestra.istanza = classe.res_name;
        if (classe.res_class != nullptr) finestra.classe = classe.res_class;
    }
    if (classe.res_name != nullptr) XFree(classe.res_name);
    if (classe.res_class != nullptr) XFree(classe.res_class);
    return finestra;
}

Pid AreaDiLavoroX11::pidDi(unsigned long finestra) {
    const std::optional<unsigned long> pid = valore32(display_, finestra, atomoPid_, XA_CARDINAL);
    if (!pid || *pid > 0x7fffffffUL) return 0;
    return static_cast<Pid>(*pid);
}

void AreaDiLavoroX11::leggiClienti() {
    std::map<unsigned long, Pid> clienti;
    const std::vector<unsigned long> gestite =
        valori32(display_, radice_, atomoClienti_, XA_WINDOW).value_or(std::vector<unsigned long>{});
    for (const unsigned long finestra : gestite) {
        const auto nota = clienti_.find(finestra);
        clienti.emplace(finestra, nota != clienti_.end() ? nota->second : pidDi(finestra));
    }
    clienti_ = std::move(clienti);
}

std::optional<AppInEsecuzione> AreaDiLavoroX11::applicazioneDi(
    const std::optional<Finestra>& finestra) {
    if (!finestra) return std::nullopt;
    return linux_.applicazioneDellaFinestra(finestra->pid, finestra->istanza, finestra->classe);
}

void AreaDiLavoroX11::sveglia() {
    const char byte = 0;
    while (write(sveglia_[1], &byte, 1) < 0 && errno == EINTR) {
    }
}

bool AreaDiLavoroX11::consumaEventi() {
    std::optional<Finestra> finestra;
    bool attivaCambiata = false;
    {
        const std::lock_guard blocco(mutex_);
        bool clientiCambiati = false;
        while (XPending(display_) > 0) {
            XEvent evento;
            XNextEvent(display_, &evento);
            if (evento.type != PropertyNotify || evento.xproperty.window != radice_) continue;
            attivaCambiata |= evento.xproperty.atom == atomoAttiva_;
            clientiCambiati |= evento.xproperty.atom == atomoClienti_;
        }
        if (clientiCambiati) leggiClienti();
        if (attivaCambiata) finestra = finestraAttiva();
    }
    if (attivaCambiata) {
        // Matched to its application outside the lock: the desktop entries may be read again.
        std::optional<AppInEsecuzione> app = applicazioneDi(finestra);
        Abbonati<AppInEsecuzione>* abbonati = nullptr;
        {
            const std::lock_guard blocco(mutex_);
            davanti_ = app;
            if (app && app != notificata_) {
                notificata_ = app;
                if (abbonati_) abbonati = &*abbonati_;
            }
        }
        // Once made, the subscribers stay: notify outside the lock, which a callback run in
        // line may need to register again.
        if (abbonati != nullptr) abbonati->notifica(*app);
    }
    // The replies read above may have brought new events along, which the socket no longer
    // shows to poll.
    const std::lock_guard blocco(mutex_);
    return XPending(display_) > 0;
}

void AreaDiLavoroX11::ascolta() {
    pollfd attese[2] = {{ConnectionNumber(display_), POLLIN, 0}, {sveglia_[0], POLLIN, 0}};
    for (;;) {
        // Queries on other threads may have read events along with their replies.
        while (consumaEventi()) {
        }
        if (poll(attese, 2, -1) < 0 && errno != EINTR) return;
        if (attese[1].revents != 0) {
            char scarto[64];
            while (read(sveglia_[0], scarto, sizeof scarto) > 0) {
            }
            const std::lock_guard blocco(mutex_);
            if (fermati_) return;
        }
        // The server went away: nothing more will come.
        if ((attese[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return;
    }
}

}  // namespace velarco
