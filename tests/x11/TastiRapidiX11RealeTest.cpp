/*
 * Drives TastiRapidiX11 against a real Xvfb server while a second X connection types keys through
 * XTest and competes for the same grabs. The server is shared by the suite, and each test opens
 * both connections afresh. A press travels from the XTest client through the server to tasti_,
 * whose callback adds its id to arrivi_. The tests finish by typing a sentinel combination and
 * waiting for its id, so they can also prove that an earlier press was not delivered.
 */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "ServerXReale.h"
#include "base/CodaManuale.h"
#include "base/Contesto.h"
#include "base/ImpostazioniMemoria.h"
#include "base/OrologioVirtuale.h"
#include "platform/x11/TastiRapidiX11.h"

namespace velarco {
namespace {

constexpr std::uint32_t kTastoK = 40;  // Apple's K
constexpr std::uint32_t kTastoJ = 38;  // Apple's J
// The same modifiers that the other client types as left Control and left Alt.
constexpr std::uint32_t kControlloOpzione = 0x1000 | 0x800;

// Another X client on the same server: it holds grabs of its own and types with XTest.
class AltroClient {
  public:
    explicit AltroClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
    ~AltroClient() {
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    bool aperto() const { return display_ != nullptr; }

    // Grabs Control+Alt+`simbolo` on the root window; gives whether the server allowed it.
    bool afferra(KeySym simbolo) {
        // Static because the error handler below must convert to a plain function pointer and so
        // cannot capture; cleared on each call so that an earlier refusal does not count.
        static bool negato;
        negato = false;
        // Flushes out errors from earlier requests while the previous handler is still installed,
        // so they are not mistaken for a refusal of this grab.
        XSync(display_, False);
        XErrorHandler precedente = XSetErrorHandler([](::Display*, XErrorEvent* errore) {
            if (errore->error_code == BadAccess) negato = true;
            return 0;
        });
        XGrabKey(display_, XKeysymToKeycode(display_, simbolo), ControlMask | Mod1Mask,
                 DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync);
        // XGrabKey has no reply: a refusal comes back later as a BadAccess error. This round trip
        // makes it arrive before the handler is put back and negato is read.
        XSync(display_, False);
        XSetErrorHandler(precedente);
        return !negato;
    }
    void rilascia(KeySym simbolo) {
        // Key code and modifiers must match those in afferra, or the grab stays. The sync ensures
        // the server has released it before another connection asks for the combination.
        XUngrabKey(display_, XKeysymToKeycode(display_, simbolo), ControlMask | Mod1Mask,
                   DefaultRootWindow(display_));
        XSync(display_, False);
    }

    // Presses and releases `simbolo` with the given modifier keys held.
    void premi(KeySym simbolo, const std::vector<KeySym>& tenuti) {
        // The modifiers go down before the key and come up after it, so the key's press carries
        // them in its state.
        for (KeySym t : tenuti) batti(t, True);
        batti(simbolo, True);
        batti(simbolo, False);
        for (KeySym t : tenuti) batti(t, False);
        XSync(display_, False);
    }
    void premiControlloOpzione(KeySym simbolo) { premi(simbolo, {XK_Control_L, XK_Alt_L}); }

  private:
    void batti(KeySym simbolo, Bool giu) {
        // The last argument is a delay in milliseconds; CurrentTime is zero, so the event is sent
        // without delay.
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, simbolo), giu, CurrentTime);
    }
    ::Display* display_;
};

// The ids delivered on the main queue, which runs its work in line on the reading thread.
class Arrivi {
  public:
    void aggiungi(std::uint32_t id) {
        const std::lock_guard blocco(mutex_);
        ids_.push_back(id);
        cambiati_.notify_all();
    }
    // Waits, with a generous bound, until `id` has arrived; gives every id arrived so far.
    std::vector<std::uint32_t> attendi(std::uint32_t id) {
        std::unique_lock blocco(mutex_);
        // Returns at once if the id is already there. After a timeout the ids collected so far are
        // still handed over, and the list is emptied either way, so the next call sees only newer
        // arrivals.
        cambiati_.wait_for(blocco, std::chrono::seconds(30),
                           [&] { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); });
        return std::exchange(ids_, {});
    }

  private:
    std::mutex mutex_;
    std::condition_variable cambiati_;
    std::vector<std::uint32_t> ids_;
};

class TastiRapidiX11Reale : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Without Xvfb server_ stays null, and SetUp then skips each test.
        if (std::filesystem::exists("/usr/bin/Xvfb"))
            server_ = new ServerXReale({"/usr/bin/Xvfb", "-nolisten", "tcp"});
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        if (server_ == nullptr) GTEST_SKIP() << "no Xvfb (scripts/setup)";
        ASSERT_FALSE(server_->display().empty());
        coda_.impostaInLinea(true);
        // Installed before tasti_ is opened and removed only after it is destroyed, so the context
        // outlasts the object under test.
        Contesto::installa(&impostazioni_, &coda_);
        tasti_ = TastiRapidiX11::apri(server_->display());
        ASSERT_TRUE(tasti_);
        altro_ = std::make_unique<AltroClient>(server_->display());
        ASSERT_TRUE(altro_->aperto());
        iscrizione_ = tasti_->suPressione([this](std::uint32_t id) { arrivi_.aggiungi(id); });
        // A second hot key, pressed after the one under test: once it has arrived, every
        // earlier press has been read.
        sentinella_ = tasti_->registra(99, kTastoJ, kControlloOpzione).riferimento;
        ASSERT_TRUE(sentinella_);
    }
    void TearDown() override {
        // Ends the subscription first, since its callback captures this fixture. This also runs
        // after a skipped SetUp, when tasti_ is still null.
        iscrizione_ = {};
        tasti_.reset();
        Contesto::installa(nullptr, nullptr);
    }

    // The ids delivered up to the sentinel's press, which is left out.
    std::vector<std::uint32_t> arrivatiFinora() {
        // The sentinel is typed last, so its id closes the list: arrivals of 7 and 99 give back
        // just 7, and 99 alone gives an empty list.
        altro_->premiControlloOpzione(XK_j);
        std::vector<std::uint32_t> ids = arrivi_.attendi(99);
        EXPECT_FALSE(ids.empty()) << "the sentinel never arrived";
        if (!ids.empty()) ids.pop_back();
        return ids;
    }

    static ServerXReale* server_;
    OrologioVirtuale orologio_;
    // Built from orologio_, which must therefore be declared before it.
    CodaManuale coda_{orologio_};
    ImpostazioniMemoria impostazioni_;
    std::unique_ptr<TastiRapidiX11> tasti_;
    std::unique_ptr<AltroClient> altro_;
    Arrivi arrivi_;
    Iscrizione iscrizione_;
    std::optional<RiferimentoTasto> sentinella_;
};

ServerXReale* TastiRapidiX11Reale::server_ = nullptr;

TEST_F(TastiRapidiX11Reale, AGrabbedCombinationIsDeliveredOncePerPressAndOnlyWithItsModifiers) {
    const RegistrazioneTasto registrazione = tasti_->registra(7, kTastoK, kControlloOpzione);
    ASSERT_TRUE(registrazione.riferimento);
    altro_->premiControlloOpzione(XK_k);
    // Control alone must not trigger. The single 7 expected below rules out this press as well as
    // a second delivery when the key is released.
    altro_->premi(XK_k, {XK_Control_L});
    EXPECT_EQ(arrivatiFinora(), (std::vector<std::uint32_t>{7}));
}

TEST_F(TastiRapidiX11Reale, ALitNumLockOrCapsLockStillTriggers) {
    ASSERT_TRUE(tasti_->registra(7, kTastoK, kControlloOpzione).riferimento);
    for (KeySym blocco : {XK_Num_Lock, XK_Caps_Lock}) {
        // Caps Lock and Num Lock count as modifiers in X, and a grab matches its modifiers
        // exactly, so a grab for Control+Alt alone would miss this press. The second tap turns the
        // lock off again before the sentinel and the next round.
        altro_->premi(blocco, {});
        altro_->premiControlloOpzione(XK_k);
        altro_->premi(blocco, {});
        EXPECT_EQ(arrivatiFinora(), (std::vector<std::uint32_t>{7})) << XKeysymToString(blocco);
    }
}

TEST_F(TastiRapidiX11Reale, ACombinationHeldByAnotherClientOrAlreadyRegisteredIsRefused) {
    ASSERT_TRUE(altro_->afferra(XK_k));
    const RegistrazioneTasto presa = tasti_->registra(7, kTastoK, kControlloOpzione);
    EXPECT_FALSE(presa.riferimento);
    EXPECT_TRUE(presa.giaInUso);
    altro_->rilascia(XK_k);

    // SetUp already registered this combination for the sentinel, so the refusal comes from a
    // clash within the same object; the new id 8 makes no difference.
    const RegistrazioneTasto doppia = tasti_->registra(8, kTastoJ, kControlloOpzione);
    EXPECT_FALSE(doppia.riferimento);
    EXPECT_TRUE(doppia.giaInUso);
    // The refusals left nothing grabbed behind: the first combination can be taken now.
    EXPECT_TRUE(tasti_->registra(7, kTastoK, kControlloOpzione).riferimento);
}

TEST_F(TastiRapidiX11Reale, UnregisteringReleasesTheGrabAndItsPresses) {
    const RegistrazioneTasto registrazione = tasti_->registra(7, kTastoK, kControlloOpzione);
    ASSERT_TRUE(registrazione.riferimento);
    // The refusal shows that the server really holds the grab for tasti_, which gives meaning to
    // the successful grab at the end.
    EXPECT_FALSE(altro_->afferra(XK_k));
    tasti_->annulla(*registrazione.riferimento);
    // Cancelling the same reference again must have no effect.
    tasti_->annulla(*registrazione.riferimento);
    altro_->premiControlloOpzione(XK_k);
    EXPECT_TRUE(arrivatiFinora().empty());
    EXPECT_TRUE(altro_->afferra(XK_k));
}

}  // namespace
}  // namespace velarco
