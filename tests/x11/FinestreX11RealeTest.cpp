#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../MondoSimulato.h"
#include "../base/CartellaTemporanea.h"
#include "ServerXReale.h"
#include "finestre/Disposizione.h"
#include "finestre/Finestre.h"
#include "monitor/MonitorASUS.h"
#include "platform/nulla/PiattaformaNulla.h"
#include "platform/x11/AccessibilitaX11.h"
#include "platform/x11/ChiamateXRandRXlib.h"
#include "platform/x11/SchermiXRandR.h"
#include "platform/x11/ServerX.h"

namespace velarco {
namespace {

// The root window of the test's server; a dock keeps its top 30 rows, so windows may use
// (0, 30) to (4096, 1600).
constexpr int larghezzaRadice = 4096, altezzaRadice = 1600, altezzaDock = 30;
constexpr auto limite = std::chrono::seconds(10);

// A connection of the test's own to the server: the applications' windows and the checks,
// each read straight from the server.
class ClientX {
  public:
    explicit ClientX(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
        if (dpy_ != nullptr) XSelectInput(dpy_, radice(), PropertyChangeMask);
    }
    ~ClientX() {
        if (dpy_ != nullptr) XCloseDisplay(dpy_);
    }
    ClientX(const ClientX&) = delete;
    ClientX& operator=(const ClientX&) = delete;

    bool aperto() const { return dpy_ != nullptr; }
    Window radice() const { return DefaultRootWindow(dpy_); }
    Atom atomo(const char* nome) { return XInternAtom(dpy_, nome, False); }

    // Waits for `condizione`, woken by the server's events, up to the limit; gives whether it
    // came true.
    bool attendi(const std::function<bool()>& condizione) {
        const auto fine = std::chrono::steady_clock::now() + limite;
        while (!condizione()) {
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                fine - std::chrono::steady_clock::now());
            if (resta.count() <= 0) return false;
            XFlush(dpy_);
            if (XPending(dpy_) == 0) {
                pollfd attesa{ConnectionNumber(dpy_), POLLIN, 0};
                ::poll(&attesa, 1, static_cast<int>(resta.count()));
            }
            while (XPending(dpy_) > 0) {
                XEvent e;
                XNextEvent(dpy_, &e);
            }
        }
        return true;
    }

    std::vector<unsigned long> proprieta(Window w, const char* nome, Atom tipo) {
        Atom reale = None;
        int formato = 0;
        unsigned long n = 0, resto = 0;
        unsigned char* dati = nullptr;
        std::vector<unsigned long> valori;
        if (XGetWindowProperty(dpy_, w, atomo(nome), 0, 1024, False, tipo, &reale, &formato, &n,
                               &resto, &dati) == Success &&
            dati != nullptr && formato == 32) {
            const auto* v = reinterpret_cast<const unsigned long*>(dati);
            valori.assign(v, v + n);
        }
        if (dati != nullptr) XFree(dati);
        return valori;
    }
    void imposta(Window w, const char* nome, Atom tipo, const std::vector<long>& valori) {
        XChangeProperty(dpy_, w, atomo(nome), tipo, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(valori.data()),
                        static_cast<int>(valori.size()));
    }

    // An application's window: its title (UTF-8, and in WM_NAME as Latin-1), its class and
    // the pid the window manager reads; mapped and waited for until it is framed.
    Window finestra(Pid pid, const std::string& titolo, int x, int y, int l, int a) {
        const Window w = XCreateSimpleWindow(dpy_, radice(), x, y, static_cast<unsigned>(l),
                                             static_cast<unsigned>(a), 0, 0, 0);
        XSelectInput(dpy_, w, StructureNotifyMask | PropertyChangeMask);
        XChangeProperty(dpy_, w, atomo("_NET_WM_NAME"), atomo("UTF8_STRING"), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(titolo.data()),
                        static_cast<int>(titolo.size()));
        XClassHint classe{const_cast<char*>("prova"), const_cast<char*>("Prova")};
        XSetClassHint(dpy_, w, &classe);
        XSizeHints dove{};
        dove.flags = USPosition | USSize;
        dove.x = x;
        dove.y = y;
        dove.width = l;
        dove.height = a;
        XSetWMNormalHints(dpy_, w, &dove);
        imposta(w, "_NET_WM_PID", XA_CARDINAL, {pid});
        XMapWindow(dpy_, w);
        EXPECT_TRUE(attendi([&] {
            return proprieta(w, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() == 4;
        })) << titolo
            << " never framed";
        return w;
    }

    // A panel along the top of the root window, as a desktop's panel announces itself, mapped
    // before the window manager starts: a map requested while it is starting may be lost.
    void dock() {
        const Window w =
            XCreateSimpleWindow(dpy_, radice(), 0, 0, larghezzaRadice, altezzaDock, 0, 0, 0);
        imposta(w, "_NET_WM_WINDOW_TYPE", XA_ATOM,
                {static_cast<long>(atomo("_NET_WM_WINDOW_TYPE_DOCK"))});
        imposta(w, "_NET_WM_STRUT_PARTIAL", XA_CARDINAL,
                {0, 0, altezzaDock, 0, 0, 0, 0, 0, 0, larghezzaRadice - 1, 0, 0});
        XMapWindow(dpy_, w);
        XSync(dpy_, False);
    }
    // A panel of the older kind: _NET_WM_STRUT, left, right, top, bottom.
    Window pannello(const std::vector<long>& strut) {
        const Window w =
            XCreateSimpleWindow(dpy_, radice(), 0, altezzaRadice - strut[3], larghezzaRadice,
                                static_cast<unsigned>(strut[3]), 0, 0, 0);
        imposta(w, "_NET_WM_WINDOW_TYPE", XA_ATOM,
                {static_cast<long>(atomo("_NET_WM_WINDOW_TYPE_DOCK"))});
        imposta(w, "_NET_WM_STRUT", XA_CARDINAL, strut);
        XMapWindow(dpy_, w);
        XFlush(dpy_);
        return w;
    }
    // The window manager's work area of the first desktop.
    Rettangolo areaUtile() {
        const std::vector<unsigned long> a = proprieta(radice(), "_NET_WORKAREA", XA_CARDINAL);
        if (a.size() < 4) return {};
        return {static_cast<double>(a[0]), static_cast<double>(a[1]), static_cast<double>(a[2]),
                static_cast<double>(a[3])};
    }
    // The window manager has started once it has taken the dock's strut and lists the dock
    // among its clients (under load the work area can come first).
    bool gestoreAvviato() {
        return attendi([&] {
            return areaUtile().y == altezzaDock &&
                   !proprieta(radice(), "_NET_CLIENT_LIST", XA_WINDOW).empty();
        });
    }

    // The window's outer frame as the server has it: the window manager's frame window, the
    // child of the root holding it, with its border.
    Rettangolo cornice(Window w) {
        Window radiceW = None, genitore = None;
        Window* figli = nullptr;
        unsigned int n = 0;
        for (Window corrente = w;; corrente = genitore) {
            if (XQueryTree(dpy_, corrente, &radiceW, &genitore, &figli, &n) == 0) return {};
            if (figli != nullptr) XFree(figli);
            if (genitore == radiceW) {
                w = corrente;
                break;
            }
        }
        int x = 0, y = 0;
        unsigned int l = 0, a = 0, bordo = 0, profondita = 0;
        XGetGeometry(dpy_, w, &radiceW, &x, &y, &l, &a, &bordo, &profondita);
        return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(l + 2 * bordo),
                static_cast<double>(a + 2 * bordo)};
    }

    // Asks the window manager for a state change, as the application itself would.
    void statoFinestra(Window w, bool aggiungi, const std::vector<const char*>& stati) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = atomo("_NET_WM_STATE");
        e.xclient.format = 32;
        e.xclient.data.l[0] = aggiungi ? 1 : 0;
        for (std::size_t i = 0; i < stati.size(); ++i)
            e.xclient.data.l[1 + i] = static_cast<long>(atomo(stati[i]));
        e.xclient.data.l[3] = 1;
        XSendEvent(dpy_, radice(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(dpy_);
    }
    bool massimizzata(Window w) {
        const std::vector<unsigned long> stato = proprieta(w, "_NET_WM_STATE", XA_ATOM);
        return std::ranges::find(stato, atomo("_NET_WM_STATE_MAXIMIZED_VERT")) != stato.end() &&
               std::ranges::find(stato, atomo("_NET_WM_STATE_MAXIMIZED_HORZ")) != stato.end();
    }

    // Asks the window manager to focus the window, as a pager would.
    void attiva(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = atomo("_NET_ACTIVE_WINDOW");
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2;
        XSendEvent(dpy_, radice(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(dpy_);
    }
    Window attiva() {
        const std::vector<unsigned long> a = proprieta(radice(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return a.empty() ? None : a.front();
    }

    void sposta(Window w, int x, int y) {
        XMoveWindow(dpy_, w, x, y);
        XFlush(dpy_);
    }
    void chiudi(Window w) {
        XDestroyWindow(dpy_, w);
        XSync(dpy_, False);
    }
    ::Display* dpy() { return dpy_; }

  private:
    ::Display* dpy_;
};

bool vicini(const Rettangolo& a, const Rettangolo& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 &&
           std::abs(a.larghezza - b.larghezza) <= 1 && std::abs(a.altezza - b.altezza) <= 1;
}

std::string testo(const Rettangolo& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.larghezza) +
           "×" + std::to_string(r.altezza);
}

// Openbox, a real window manager, on the test's server, started without a session manager
// and with an empty configuration folder of its own.
class Openbox {
  public:
    explicit Openbox(const std::string& display) {
        std::vector<std::string> ambiente{
            "DISPLAY=" + display, "HOME=" + cartella_.percorso().string(),
            "XDG_CONFIG_HOME=" + (cartella_.percorso() / "config").string(),
            "XDG_CACHE_HOME=" + (cartella_.percorso() / "cache").string(), "PATH=/usr/bin:/bin"};
        std::vector<char*> env;
        for (auto& v : ambiente) env.push_back(v.data());
        env.push_back(nullptr);
        std::string programma = "/usr/bin/openbox", opzione = "--sm-disable";
        char* argv[] = {programma.data(), opzione.data(), nullptr};
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
        if (::posix_spawn(&pid_, argv[0], &azioni, nullptr, argv, env.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&azioni);
    }
    ~Openbox() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;
    bool avviato() const { return pid_ > 0; }

  private:
    CartellaTemporanea cartella_;
    pid_t pid_ = -1;
};

// The server, the window manager and a dock along the top, started once for the whole
// program by the first test that needs them; none without Xvfb or openbox.
struct DesktopDiProva {
    DesktopDiProva()
        : server({"/usr/bin/Xvfb", "-nolisten", "tcp", "-screen", "0",
                  std::to_string(larghezzaRadice) + "x" + std::to_string(altezzaRadice) + "x24"}) {
        if (server.display().empty()) return;
        client = std::make_unique<ClientX>(server.display());
        if (!client->aperto()) return;
        client->dock();
        openbox = std::make_unique<Openbox>(server.display());
        pronto = openbox->avviato() && client->gestoreAvviato();
    }

    static DesktopDiProva* condiviso() {
        static const std::unique_ptr<DesktopDiProva> desktop =
            std::filesystem::exists("/usr/bin/Xvfb") && std::filesystem::exists("/usr/bin/openbox")
                ? std::make_unique<DesktopDiProva>()
                : nullptr;
        return desktop.get();
    }

    ServerXReale server;
    std::unique_ptr<ClientX> client;
    std::unique_ptr<Openbox> openbox;
    bool pronto = false;
};

class FinestreX11Reale : public ::testing::Test {
  protected:
    void SetUp() override {
        DesktopDiProva* desktop = DesktopDiProva::condiviso();
        if (desktop == nullptr) GTEST_SKIP() << "no Xvfb or openbox (scripts/setup)";
        ASSERT_TRUE(desktop->pronto) << "openbox did not start on " << desktop->server.display();
        display_ = desktop->server.display();
        client_ = desktop->client.get();
        Piattaforma& piattaforma = mondo.mondo().piattaforma();
        piattaforma.accessibilita = AccessibilitaX11::apri(display_);
        ASSERT_TRUE(piattaforma.accessibilita);
    }
    void TearDown() override {
        for (const Window w : aperte_) client_->chiudi(w);
    }

    Window finestra(Pid pid, const std::string& titolo, int x, int y, int l, int a) {
        const Window w = client_->finestra(pid, titolo, x, y, l, a);
        aperte_.push_back(w);
        return w;
    }
    void chiudi(Window w) {
        client_->chiudi(w);
        std::erase(aperte_, w);
    }

    std::string display_;
    ClientX* client_ = nullptr;
    std::vector<Window> aperte_;
    MondoSimulato mondo{ModelloMonitor::pa27jcv()};
};

TEST_F(FinestreX11Reale, TheWindowManagerAllowsAndListsAnApplicationsWindowsFrontToBack) {
    Accessibilita& a = *mondo.mondo().piattaforma().accessibilita;
    EXPECT_TRUE(a.autorizzato(false));
    const Window sotto = finestra(4242, "Caffè", 100, 100, 400, 300);
    const Window sopra = finestra(4242, "Tè", 200, 200, 400, 300);
    const Window altrui = finestra(4343, "Altrui", 300, 300, 400, 300);
    const std::vector<RiferimentoFinestra> attese{{4242, sopra}, {4242, sotto}};
    EXPECT_EQ(a.finestre(4242), attese);
    EXPECT_EQ(a.titolo(attese[1]), "Caffè");
    // A window without the UTF-8 title: its Latin-1 one.
    XChangeProperty(client_->dpy(), sotto, client_->atomo("WM_NAME"), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("Caff\xe8"), 5);
    XDeleteProperty(client_->dpy(), sotto, client_->atomo("_NET_WM_NAME"));
    XSync(client_->dpy(), False);
    EXPECT_EQ(a.titolo(attese[1]), "Caffè");
    EXPECT_EQ(a.ridotta(attese[1]), false);

    const Rettangolo r = client_->cornice(sopra);
    EXPECT_EQ(a.posizione(attese[0]), (Punto{r.x, r.y}));
    EXPECT_EQ(a.dimensione(attese[0]), (Dimensione{r.larghezza, r.altezza}));

    // The focused window, even when another of its windows lies above it (kept above the
    // others); else the front one.
    client_->statoFinestra(sopra, true, {"_NET_WM_STATE_ABOVE"});
    client_->attiva(sotto);
    // The window manager settles the focus in its own time: each check holds once it has.
    EXPECT_TRUE(client_->attendi([&] {
        return a.finestre(4242) == attese && client_->attiva() == sotto &&
               a.finestraAttiva(4242) == attese[1];
    }));
    client_->attiva(altrui);
    EXPECT_TRUE(client_->attendi(
        [&] { return client_->attiva() == altrui && a.finestraAttiva(4242) == attese[0]; }));

    XIconifyWindow(client_->dpy(), sopra, DefaultScreen(client_->dpy()));
    EXPECT_TRUE(client_->attendi([&] { return a.ridotta(attese[0]) == true; }));

    // Gone: every call fails, none ends the process.
    chiudi(sopra);
    EXPECT_FALSE(a.titolo(attese[0]));
    EXPECT_FALSE(a.posizione(attese[0]));
    EXPECT_FALSE(a.ridotta(attese[0]));
    EXPECT_FALSE(a.impostaPosizione(attese[0], {10, 40}));
    EXPECT_FALSE(a.impostaDimensione(attese[0], {500, 400}));
    EXPECT_EQ(a.finestre(4242), (std::vector<RiferimentoFinestra>{{4242, sotto}}));
}

// The X server's services put windows under the user's hand with no permission to ask, so the
// MultiFrame tab has no notice to show.
TEST_F(FinestreX11Reale, OnAnX11SessionWindowsMayBeMovedWithoutAskingTheUser) {
    Piattaforma& piattaforma = mondo.mondo().piattaforma();
    piattaforma.accessibilita = std::move(creaPiattaformaNulla()->accessibilita);
    ASSERT_FALSE(Finestre::autorizzato(false));
    const Ambiente sessioneX = [&](std::string_view nome) -> std::optional<std::string> {
        if (nome == "DISPLAY") return display_;
        return std::nullopt;
    };
    ASSERT_TRUE(usaServerX(piattaforma, sessioneX));
    EXPECT_TRUE(Finestre::autorizzato(false));
    EXPECT_EQ(piattaforma.accessibilita->motivoAssenza(), std::nullopt);
}

// A bare X server has no window manager to move windows: there is nothing to grant, only a
// reason to give in place of the permission notice.
TEST_F(FinestreX11Reale, WithoutAWindowManagerTheServiceSaysWhyInsteadOfAskingPermission) {
    ServerXReale nudo({"/usr/bin/Xvfb", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
    ASSERT_FALSE(nudo.display().empty());
    const std::unique_ptr<AccessibilitaX11> a = AccessibilitaX11::apri(nudo.display());
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->autorizzato(true));
    EXPECT_EQ(a->motivoAssenza(), MotivoDesktopAssente::senzaWindowManager);
}

// The dock's strut, and a panel's of the older kind (no spans: the whole edge).
TEST_F(FinestreX11Reale, TheScreensVisibleFrameLeavesOutThePanelsStruts) {
    auto chiamate = ChiamateXRandRXlib::apri(display_);
    ASSERT_TRUE(chiamate);
    ChiamateXRandR& x = *chiamate;
    auto connessione = std::make_shared<ConnessioneXRandR>();
    connessione->chiamate = std::move(chiamate);
    SchermiXRandR schermi(connessione);
    StrutX dock;
    dock.sopra = altezzaDock;
    dock.sopraA = larghezzaRadice - 1;
    EXPECT_EQ(x.struts(), std::vector<StrutX>{dock});
    ASSERT_EQ(schermi.elenco().size(), 1u);
    EXPECT_EQ(schermi.elenco()[0].cornice, (Rettangolo{0, 0, larghezzaRadice, altezzaRadice}));
    // Screen space from the bottom: the dock takes the top rows.
    EXPECT_EQ(schermi.elenco()[0].visibile,
              (Rettangolo{0, 0, larghezzaRadice, altezzaRadice - altezzaDock}));

    constexpr int altezzaPannello = 40;
    const Window pannello = client_->pannello({0, 0, 0, altezzaPannello});
    aperte_.push_back(pannello);
    ASSERT_TRUE(client_->attendi([&] {
        return client_->areaUtile().altezza == altezzaRadice - altezzaDock - altezzaPannello;
    }));
    StrutX vecchio;
    vecchio.sotto = altezzaPannello;
    vecchio.sinistraA = vecchio.destraA = vecchio.sopraA = vecchio.sottoA =
        std::numeric_limits<int>::max();
    const std::vector<StrutX> struts = x.struts();
    EXPECT_EQ(struts.size(), 2u);
    EXPECT_NE(std::ranges::find(struts, vecchio), struts.end());
    EXPECT_EQ(schermi.elenco()[0].visibile,
              (Rettangolo{0, altezzaPannello, larghezzaRadice,
                          altezzaRadice - altezzaDock - altezzaPannello}));

    // Gone, so are its rows, before the next test looks.
    chiudi(pannello);
    EXPECT_TRUE(client_->attendi(
        [&] { return client_->areaUtile().altezza == altezzaRadice - altezzaDock; }));
}

// The zones through the core's own path: the application in front (the simulated workspace
// stands in for the X11 one here) and the server's real screens.
class ZoneX11Reale : public FinestreX11Reale {
  protected:
    void SetUp() override {
        FinestreX11Reale::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto chiamate = ChiamateXRandRXlib::apri(display_);
        ASSERT_TRUE(chiamate);
        auto connessione = std::make_shared<ConnessioneXRandR>();
        connessione->chiamate = std::move(chiamate);
        mondo.mondo().piattaforma().schermi = std::make_unique<SchermiXRandR>(connessione);
        editor = mondo.computer->avviaApp(
            {{0, "Editor", "org.esempio.editor", "/usr/bin/editor"}, {}, true});
        mondo.computer->attivaApp(editor);
    }

    // Where zone `r` puts the outer frame: the root less the dock.
    static Rettangolo attesa(const Rettangolo& r) {
        constexpr double altezza = altezzaRadice - altezzaDock;
        return {r.x * larghezzaRadice, altezzaDock + r.y * altezza, r.larghezza * larghezzaRadice,
                r.altezza * altezza};
    }

    Pid editor = 0;
};

TEST_F(ZoneX11Reale, TheFrontWindowsOuterFrameFillsEveryZoneOfTwoLayoutsBelowTheDock) {
    const Window w = finestra(editor, "Nota", 500, 400, 700, 500);
    for (const char* id : {"2c", "4q"}) {
        for (const Finestre::Zona& zona : Finestre::layout(id)->zone) {
            SCOPED_TRACE(std::string(id) + " " + zona.nome);
            ASSERT_TRUE(Finestre::sposta(zona.r));
            const Rettangolo voluta = attesa(zona.r);
            EXPECT_TRUE(client_->attendi([&] { return vicini(client_->cornice(w), voluta); }))
                << testo(client_->cornice(w)) << " instead of " << testo(voluta);
        }
    }
}

TEST_F(ZoneX11Reale, AMaximisedWindowIsUnMaximisedFirst) {
    const Window w = finestra(editor, "Nota", 500, 400, 700, 500);
    client_->statoFinestra(w, true,
                           {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
    const Rettangolo tutto = attesa({0, 0, 1, 1});
    ASSERT_TRUE(client_->attendi(
        [&] { return client_->massimizzata(w) && vicini(client_->cornice(w), tutto); }));

    const Finestre::Zona& altoDestra = Finestre::layout("4q")->zone[1];
    ASSERT_TRUE(Finestre::sposta(altoDestra.r));
    const Rettangolo voluta = attesa(altoDestra.r);
    EXPECT_TRUE(client_->attendi([&] {
        return !client_->massimizzata(w) && vicini(client_->cornice(w), voluta);
    })) << testo(client_->cornice(w))
        << " instead of " << testo(voluta) << (client_->massimizzata(w) ? ", still maximised" : "");
}

// The simulated laptop and ASUS monitor give the displays and their mirroring; the windows are
// the server's. The server's root matches the display space: the monitor spans x 1512 to 4072.
TEST_F(FinestreX11Reale, TwoApplicationsWindowsOnTheMonitorComeBackAfterAPcSwitch) {
    MonitorASUS::shared().aggiorna();
    const Pid editor = mondo.computer->avviaApp(
        {{0, "Editor", "org.esempio.editor", "/usr/bin/editor"}, {}, true});
    const Pid browser = mondo.computer->avviaApp(
        {{0, "Browser", "org.esempio.browser", "/usr/bin/browser"}, {}, true});
    const Window nota = finestra(editor, "Nota", 1700, 200, 900, 600);
    const Window notizie = finestra(browser, "Notizie", 2800, 500, 1000, 700);
    finestra(browser, "Sul laptop", 100, 100, 600, 400);
    const Rettangolo primaNota = client_->cornice(nota), primaNotizie = client_->cornice(notizie);
    ASSERT_GT(primaNota.x, 1512) << testo(primaNota);
    ASSERT_GT(primaNotizie.x, 1512) << testo(primaNotizie);

    Disposizione::adatta("pc");
    const std::optional<Disposizione::Salvata> salvata = Disposizione::salvata();
    ASSERT_TRUE(salvata);
    ASSERT_EQ(salvata->finestre.size(), 2u);
    for (const Disposizione::Finestra& f : salvata->finestre) {
        const bool eNota = f.pid == editor;
        EXPECT_EQ(f.titolo, eNota ? "Nota" : "Notizie");
        EXPECT_TRUE(vicini({f.x, f.y, f.w, f.h}, eNota ? primaNota : primaNotizie)) << f.titolo;
    }

    // Mirrored, the desktop gathers the windows on the laptop.
    client_->sposta(nota, 20, 60);
    client_->sposta(notizie, 60, 100);
    ASSERT_TRUE(client_->attendi([&] { return client_->cornice(notizie).x < 1512; }));

    Disposizione::adatta("mac");
    mondo.code().eseguiFino(mondo.orologio(), mondo.adesso() + std::chrono::seconds(2));
    EXPECT_TRUE(client_->attendi([&] {
        return vicini(client_->cornice(nota), primaNota) &&
               vicini(client_->cornice(notizie), primaNotizie);
    })) << testo(client_->cornice(nota))
        << " / " << testo(client_->cornice(notizie));
}

}  // namespace
}  // namespace velarco
