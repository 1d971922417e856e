/*
 * Drives the display and workspace code against a live headless sway, so the checks rest on what
 * sway really did and not on canned replies. The fixture starts one sway for its whole suite and
 * gives each case a fresh DisplaySway on its socket. Changes go in through that object, a second
 * IPC client or the rotation tool, and TearDown puts the outputs back for the next case. The cases
 * that end sway start one of their own. Those that wait for a notice install a CodaInLinea before
 * they build the workspace, so that the notice runs without anyone pumping a queue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <memory>

#include "Figlio.h"
#include "SwayReale.h"
#include "base/CodeManuali.h"
#include "base/Contesto.h"
#include "base/ImpostazioniMemoria.h"
#include "base/OrologioVirtuale.h"
#include "platform/linux/ConnettoriDrm.h"
#include "platform/nulla/PiattaformaNulla.h"
#include "platform/wayland/AreaDiLavoroWayland.h"
#include "platform/wayland/ClienteIpcSway.h"
#include "platform/wayland/CompositoreWayland.h"
#include "platform/wayland/DisplaySway.h"
#include "platform/wayland/UsciteSway.h"

namespace velarco {
namespace {

// One sway for the whole program: the cases leave its outputs as they found them.
class SwayRealeTest : public ::testing::Test {
  protected:
    // Without the sway binary the pointer stays null, which SetUp turns into a skip. A sway that
    // is installed but does not come up is a failure instead.
    static void SetUpTestSuite() {
        if (std::filesystem::exists("/usr/bin/sway")) sway_ = std::make_unique<SwayReale>();
    }
    // Ends the process and removes its folder as the suite finishes, without leaving it to the
    // destruction of statics at exit.
    static void TearDownTestSuite() { sway_.reset(); }

    void SetUp() override {
        if (!sway_) GTEST_SKIP() << "no sway (scripts/setup)";
        ASSERT_TRUE(sway_->pronto()) << "sway did not start";
        display_ = std::make_unique<DisplaySway>(sway_->socket(), connettoriVuoti());
    }
    // GoogleTest calls TearDown even when SetUp skipped or failed, hence the check: display_ is
    // still null then.
    void TearDown() override {
        if (display_) {
            EXPECT_TRUE(display_->esegui(
                "output * scale 1; output * transform normal; output HEADLESS-1 pos 0 0; "
                "output HEADLESS-2 pos 1280 0"));
        }
    }

    static std::shared_ptr<ConnettoriDrm> connettoriVuoti() {
        // A root without DRM: the virtual outputs carry no EDID to match anyway.
        return std::make_shared<ConnettoriDrm>("/nonexistent");
    }

    // The outputs as another client reads them.
    static std::vector<UscitaSway> usciteLette() {
        // Opens a new connection at each call, so the answer owes nothing to what DisplaySway
        // holds. A failed connection, a missing reply and an unreadable one all give an empty
        // list.
        auto cliente = ClienteIpcSway::apri(sway_->socket());
        if (!cliente) return {};
        const auto risposta = cliente->chiedi(ClienteIpcSway::uscite, "");
        return risposta ? UscitaSway::analizza(*risposta).value_or(std::vector<UscitaSway>{})
                        : std::vector<UscitaSway>{};
    }

    IdDisplay idDi(const std::string& nome) {
        for (const IdDisplay id : display_->online())
            if (display_->info(id)->connettore == nome) return id;
        // 0 stands for "no such output"; callers pass the result straight on to info() or to a
        // configuration.
        return 0;
    }

    static inline std::unique_ptr<SwayReale> sway_;
    std::unique_ptr<DisplaySway> display_;
};

// With no DRM connector to match, the vendor stays 0, yet each output still gets a uuid, which the
// rotation cases use to address it.
TEST_F(SwayRealeTest, ListsTheVirtualOutputsAsDisplaysWithoutAnAsusIdentity) {
    const std::vector<IdDisplay> online = display_->online();
    ASSERT_EQ(online.size(), 2u);
    EXPECT_EQ(display_->attivi(), online);
    for (const IdDisplay id : online) {
        const std::optional<InfoDisplay> info = display_->info(id);
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->connettore.starts_with("HEADLESS-")) << info->connettore;
        EXPECT_EQ(info->produttore, 0u);
        EXPECT_TRUE(info->uuid);
    }
    EXPECT_EQ(display_->principale(), idDi("HEADLESS-1"));
    EXPECT_EQ(display_->info(idDi("HEADLESS-1"))->limiti.x, 0);
}

// HEADLESS-1 stays at 0,0 throughout, so the layout keeps an output at its origin and the bounds
// can be compared with the requested numbers unshifted.
TEST_F(SwayRealeTest, AnArrangementMovesTheOutputsAndSwayReadsItBack) {
    const IdDisplay secondo = idDi("HEADLESS-2");
    const double larghezza = display_->info(idDi("HEADLESS-1"))->limiti.larghezza;
    struct Caso {
        int x, y;
    };
    // Beside the first output, then below it, then away from it with an uneven offset. The width
    // is read from sway, so the first case fits whatever size the virtual outputs have.
    for (const Caso caso : {Caso{static_cast<int>(larghezza), 0}, Caso{0, 900}, Caso{2000, 37}}) {
        auto configurazione = display_->configura();
        ASSERT_TRUE(configurazione);
        ASSERT_TRUE(configurazione->origine(secondo, caso.x, caso.y));
        // The position is looked at only after completa() has succeeded, first through the same
        // DisplaySway and then through a separate client.
        ASSERT_TRUE(configurazione->completa(DurataConfigurazione::sessione));
        const std::optional<InfoDisplay> info = display_->info(secondo);
        EXPECT_EQ(info->limiti.x, caso.x);
        EXPECT_EQ(info->limiti.y, caso.y);
        for (const UscitaSway& u : usciteLette()) {
            if (u.nome == "HEADLESS-2") {
                EXPECT_EQ(u.rettangolo.x, caso.x);
            }
        }
    }
    auto sconosciuto = display_->configura();
    EXPECT_FALSE(sconosciuto->origine(12345, 0, 0));
}

// Ending a mirror that does not exist succeeds and leaves the configuration usable, so completa()
// must succeed too, even after the refused request before it.
TEST_F(SwayRealeTest, MirroringIsRefusedAndEndingItHasNothingToEnd) {
    auto configurazione = display_->configura();
    ASSERT_TRUE(configurazione);
    EXPECT_FALSE(configurazione->duplica(idDi("HEADLESS-2"), idDi("HEADLESS-1")));
    EXPECT_TRUE(configurazione->duplica(idDi("HEADLESS-2"), std::nullopt));
    EXPECT_TRUE(configurazione->completa(DurataConfigurazione::permanente));
}

TEST_F(SwayRealeTest, ARefusedCommandIsAFailedConfiguration) {
    EXPECT_FALSE(display_->esegui("output HEADLESS-9 transform sideways"));
    EXPECT_FALSE(display_->esegui(""));
}

TEST_F(SwayRealeTest, TheSessionIsSwaysWhenItsSocketAnswersWhateverTheDesktopIsCalled) {
    using Variabili = std::map<std::string, std::string, std::less<>>;
    // The expected family is empty when the session is not a Wayland one at all, which differs
    // from altra, a Wayland session that is not sway's.
    struct Caso {
        Variabili variabili;
        std::optional<FamigliaWayland> famiglia;
    };
    // A live SWAYSOCK alone does not make a Wayland session, and the desktop's name alone does not
    // make it sway's. The last path has the right form but nothing listens there, so the variable
    // being set is not enough either.
    const Caso casi[] = {
        {{{"DISPLAY", ":0"}, {"SWAYSOCK", sway_->socket()}}, std::nullopt},
        {{{"WAYLAND_DISPLAY", ""}, {"SWAYSOCK", sway_->socket()}}, std::nullopt},
        {{{"WAYLAND_DISPLAY", "wayland-1"}, {"SWAYSOCK", sway_->socket()}}, FamigliaWayland::sway},
        {{{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_CURRENT_DESKTOP", "sway"}},
         FamigliaWayland::altra},
        {{{"WAYLAND_DISPLAY", "wayland-1"}, {"SWAYSOCK", sway_->socket() + ".vecchio"}},
         FamigliaWayland::altra},
    };
    for (const Caso& caso : casi) {
        // The map's std::less<> lets find() take the string_view directly, without building a
        // string for each lookup.
        const Ambiente ambiente = [&](std::string_view nome) -> std::optional<std::string> {
            const auto it = caso.variabili.find(nome);
            if (it == caso.variabili.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(famigliaWayland(ambiente), caso.famiglia) << caso.variabili.begin()->first;
    }
}

// The uuid is read once before the first turn and must keep naming the same output through all of
// them.
TEST_F(SwayRealeTest, TurnsADisplayToEachAngleAsSwayReadsItBack) {
    const std::string uuid = *display_->info(idDi("HEADLESS-2"))->uuid;
    for (const int gradi : {90, 180, 270, 0}) {
        EXPECT_EQ(display_->ruota({uuid, gradi}), EsitoRotazione::fatto) << gradi;
        for (const UscitaSway& u : usciteLette()) {
            // The other output must stay at 0, which shows that the command reached only the one
            // asked for.
            EXPECT_EQ(u.rotazione, u.nome == "HEADLESS-2" ? gradi : 0) << u.nome << " " << gradi;
        }
        const std::optional<InfoDisplay> info = display_->info(idDi("HEADLESS-2"));
        // Bounds follow the rotation: 90 and 270 leave a remainder of 90 and must be taller than
        // wide, while 180 and 0 leave none and must not be.
        EXPECT_EQ(info->limiti.altezza > info->limiti.larghezza, gradi % 180 != 0) << gradi;
    }
    EXPECT_EQ(display_->ruota({"00000000-0000-0000-0000-000000000000", 90}),
              EsitoRotazione::displaySconosciuto);
    // The uuid is a known one here, so the angle alone is what gets refused.
    EXPECT_EQ(display_->ruota({uuid, 45}), EsitoRotazione::argomentoErrato);
}

#ifdef VELARCO_RUOTA
TEST_F(SwayRealeTest, TheRotationToolTurnsThroughSwayInItsSession) {
    const std::string uuid = *display_->info(idDi("HEADLESS-1"))->uuid;
    // DISPLAY names an X server that is not there: the session is sway's.
    const Figlio ruota = Figlio::esegui({VELARCO_RUOTA, "id:" + uuid + " degree:270"},
                                        {"WAYLAND_DISPLAY=" + sway_->waylandDisplay(),
                                         "SWAYSOCK=" + sway_->socket(), "DISPLAY=:99"});
    EXPECT_EQ(ruota.stato, 0) << ruota.errori;
    // The tool ran as another process, so this DisplaySway can only learn the angle from sway.
    EXPECT_EQ(display_->info(idDi("HEADLESS-1"))->rotazione, 270);
}
#endif

// The world's main queue, running what is posted at once on the posting thread, so that a
// test can wait for a notice read on the backend's own thread.
class CodaInLinea {
  public:
    // The clock is declared before the queues because they are built on it. Inline mode is set
    // before the context is installed, so nothing can be posted through it to a queue that would
    // wait for a pump.
    CodaInLinea() : code_(orologio_) {
        code_.impostaInLinea(true);
        Contesto::installa(&impostazioni_, &code_.principale());
    }
    // Runs before the members are destroyed, so the context never points at a dead queue or
    // settings object.
    ~CodaInLinea() { Contesto::installa(nullptr, nullptr); }

  private:
    OrologioVirtuale orologio_;
    CodeManuali code_;
    ImpostazioniMemoria impostazioni_;
};

// Whether `azione` makes the workspace say the screens changed.
bool avvisa(AreaDiLavoro& area, const std::function<void()>& azione) {
    // A change may be announced more than once, and a second set_value() would throw; the flag
    // lets only the first call through. Subscribing comes before the action so that a quick notice
    // is not missed, and the promise is declared before the subscription so that it is destroyed
    // after it.
    std::promise<void> arrivato;
    Iscrizione iscrizione = area.suSchermiCambiati([&, chiamato = false]() mutable {
        if (!std::exchange(chiamato, true)) arrivato.set_value();
    });
    azione();
    // The 30 seconds only bound a failure: a notice ends the wait at once, and its absence gives
    // false.
    return arrivato.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
}

TEST_F(SwayRealeTest, AnotherClientsChangesAreSeenWithoutPolling) {
    CodaInLinea coda;
    AreaDiLavoroWayland area(std::move(creaPiattaformaNulla()->areaDiLavoro),
                             sway_->waylandDisplay());
    auto altro = ClienteIpcSway::apri(sway_->socket());
    ASSERT_TRUE(altro);
    // Each command changes something different from the one before, so each must bring a notice of
    // its own. The reply is not looked at.
    for (const char* comando : {"output HEADLESS-2 transform 90", "output HEADLESS-2 pos 0 900",
                                "output HEADLESS-1 scale 2"}) {
        EXPECT_TRUE(avvisa(area, [&] { altro->chiedi(ClienteIpcSway::comando, comando); }))
            << comando;
    }
    EXPECT_EQ(display_->info(idDi("HEADLESS-2"))->rotazione, 90);
}

// Uses its own sway, since ending the shared one would break the other cases. The same DisplaySway
// lives through the stop and the restart, and must find the new process at the unchanged socket
// path.
TEST(SwayRealeCaduto, DisplaysAreGoneWhileSwayIsAndBackWhenANewOneStarts) {
    if (!std::filesystem::exists("/usr/bin/sway")) GTEST_SKIP() << "no sway (scripts/setup)";
    SwayReale sway;
    ASSERT_TRUE(sway.pronto());
    DisplaySway display(sway.socket(), std::make_shared<ConnettoriDrm>("/nonexistent"));
    EXPECT_EQ(display.online().size(), 2u);
    sway.termina();
    EXPECT_TRUE(display.online().empty());
    EXPECT_FALSE(display.principale());
    EXPECT_FALSE(display.configura());
    sway.avvia();
    ASSERT_TRUE(sway.pronto());
    EXPECT_EQ(display.online().size(), 2u);
}

TEST(SwayRealeCaduto, TheWorkspaceSaysTheScreensChangedWhenSwayGoesAway) {
    if (!std::filesystem::exists("/usr/bin/sway")) GTEST_SKIP() << "no sway (scripts/setup)";
    SwayReale sway;
    ASSERT_TRUE(sway.pronto());
    // Declared before the workspace so that it is destroyed after it, and the main queue is there
    // for as long as the workspace may post to it.
    CodaInLinea coda;
    AreaDiLavoroWayland area(std::move(creaPiattaformaNulla()->areaDiLavoro),
                             sway.waylandDisplay());
    EXPECT_TRUE(avvisa(area, [&] { sway.termina(); }));
    // Ending the workspace after its compositor is still clean.
}

}  // namespace
}  // namespace velarco
