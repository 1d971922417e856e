#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "../MondoSimulato.h"
#include "ScrivaniaX11.h"
#include "macpc/Acquisizione.h"
#include "macpc/PuntoSulPC.h"
#include "platform/linux/AreaDiLavoroLinux.h"
#include "platform/linux/ProcessiLinux.h"
#include "platform/nulla/PiattaformaNulla.h"
#include "platform/x11/AccessibilitaX11.h"
#include "platform/x11/EventiX11.h"

namespace velarco {
namespace {

constexpr auto attesaMassima = std::chrono::seconds(10);

// The test's hands and Deskflow's ears on the server: it holds ⌃⌥⌘W as Deskflow's capture
// configuration does, moves the pointer and clicks through XTest.
class Mani {
  public:
    explicit Mani(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
        if (dpy_ == nullptr) return;
        tastoW_ = XKeysymToKeycode(dpy_, XK_w);
        XGrabKey(dpy_, tastoW_, ControlMask | Mod1Mask | Mod4Mask, DefaultRootWindow(dpy_), False,
                 GrabModeAsync, GrabModeAsync);
        XSync(dpy_, False);
    }
    ~Mani() {
        if (dpy_ != nullptr) XCloseDisplay(dpy_);
    }
    Mani(const Mani&) = delete;
    Mani& operator=(const Mani&) = delete;

    bool aperte() const { return dpy_ != nullptr; }

    void clic(int x, int y) {
        XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(dpy_, Button1, True, CurrentTime);
        XTestFakeButtonEvent(dpy_, Button1, False, CurrentTime);
        XSync(dpy_, False);
    }
    std::pair<int, int> schermo() {
        return {XDisplayWidth(dpy_, DefaultScreen(dpy_)),
                XDisplayHeight(dpy_, DefaultScreen(dpy_))};
    }
    std::pair<int, int> puntatore() {
        Window r, f;
        int x = 0, y = 0, xf, yf;
        unsigned int stato;
        XQueryPointer(dpy_, DefaultRootWindow(dpy_), &r, &f, &x, &y, &xf, &yf, &stato);
        return {x, y};
    }
    // Waits, with a generous bound, for the grabbed ⌃⌥⌘W to be pressed.
    bool attendiTastoW() {
        const auto fine = std::chrono::steady_clock::now() + attesaMassima;
        pollfd attesa{ConnectionNumber(dpy_), POLLIN, 0};
        for (;;) {
            while (XPending(dpy_) > 0) {
                XEvent e;
                XNextEvent(dpy_, &e);
                if (e.type == KeyPress && e.xkey.keycode == tastoW_) return true;
            }
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                fine - std::chrono::steady_clock::now());
            if (resta.count() <= 0 || ::poll(&attesa, 1, static_cast<int>(resta.count())) <= 0)
                return false;
        }
    }

  private:
    ::Display* dpy_;
    KeyCode tastoW_ = 0;
};

TEST(AcquisizioneX11Reale, UnClicNelProiettoreDiOBSPassaAlPCEMuoveIlPuntatore) {
    if (scrivania() == nullptr) GTEST_SKIP() << "no Xvfb or openbox (scripts/setup)";
    ASSERT_TRUE(scrivania()->pronta());
    const std::string& display = scrivania()->display();
    ConnessioneDiProva desktop(display);
    Mani mani(display);
    ASSERT_TRUE(mani.aperte());
    // A program of ours named as OBS's, with a window titled as its projector.
    ClienteDiProva obs(OBS_DI_PROVA, display, desktop, "obs", "Windowed Projector (Preview)");

    MondoSimulato mondo;
    Piattaforma& p = mondo.mondo().piattaforma();
    ProcessiLinux processi;
    const Ambiente ambiente = [](std::string_view) { return std::optional<std::string>(); };
    p.areaDiLavoro = std::make_unique<AreaDiLavoroLinux>(
        std::move(creaPiattaformaNulla()->areaDiLavoro), "/", ambiente, processi);
    p.accessibilita = AccessibilitaX11::apri(display);
    ASSERT_TRUE(p.accessibilita);
    p.eventi = EventiX11::apri(display, *p.accessibilita);
    ASSERT_TRUE(p.eventi);
    mondo.scriviInHome("Library/Deskflow/deskflow-server-custom.conf", "# modalita' acq\n");
    Acquisizione& acquisizione = Acquisizione::shared();
    acquisizione.avvia();
    mondo.orologio().avanza(1500ms);
    mondo.pompa();
    ASSERT_TRUE(acquisizione.attiva());

    // The window manager may list the projector a moment after it manages it.
    std::vector<Rettangolo> proiettori = acquisizione.finestreProiettore();
    for (const auto limite = std::chrono::steady_clock::now() + attesaMassima;
         proiettori.empty() && std::chrono::steady_clock::now() < limite;
         proiettori = acquisizione.finestreProiettore()) {
        std::this_thread::yield();
    }
    ASSERT_EQ(proiettori.size(), 1u);
    const Rettangolo r = proiettori.front();
    const int x = static_cast<int>(r.x + r.larghezza / 2),
              y = static_cast<int>(r.y + r.altezza / 2);
    mani.clic(x, y);
    // The click arrives from the server's thread onto the main queue.
    const auto fine = std::chrono::steady_clock::now() + attesaMassima;
    while (mondo.code().principale().inAttesa() == 0 && std::chrono::steady_clock::now() < fine)
        std::this_thread::yield();
    mondo.code().principale().pompa();
    ASSERT_TRUE(acquisizione.inCorso());

    // Where the click lands in the 1920 × 1080 picture, mapped to the PC; Deskflow says it put
    // the PC's pointer 300 × 150 units off towards the screen's edges, so the moves head back
    // towards its middle and the server never stops them at an edge.
    const Rettangolo immagine = PuntoSulPC::immagineIn(r, {1920, 1080});
    const Punto f =
        PuntoSulPC::frazioni({static_cast<double>(x), static_cast<double>(y)}, immagine);
    const auto [larghezza, altezza] = mani.schermo();
    const Punto d{x < larghezza / 2 ? 300.0 : -300.0, y < altezza / 2 ? 150.0 : -150.0};
    const Punto entrata{std::round(f.x * 1919 - d.x), std::round(f.y * 1079 - d.y)};
    const PuntoSulPC::Passi passi =
        PuntoSulPC::passi({f.x * 1919 - entrata.x, f.y * 1079 - entrata.y});

    // Deskflow, as the test plays it: once it has heard ⌃⌥⌘W it writes the switch to its log.
    bool sentito = false;
    mondo.orologio().programma(mondo.adesso() + 30ms, [&] {
        sentito = mani.attendiTastoW();
        std::ofstream(acquisizione.percorsoLog(), std::ios::app)
            << "[x] INFO: switch from \"Mac\" to \"PC\" at " << entrata.x << "," << entrata.y
            << "\n";
    });
    mondo.pompa();
    EXPECT_TRUE(sentito);
    EXPECT_TRUE(acquisizione.suPC());
    EXPECT_FALSE(acquisizione.inCorso());

    const auto [px, py] = mani.puntatore();
    EXPECT_EQ(px - x, passi.numero * passi.dx);
    EXPECT_EQ(py - y, passi.numero * passi.dy);
}

}  // namespace
}  // namespace velarco
