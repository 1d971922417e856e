// Sleep and wake on Linux: logind's PrepareForSleep on a private system bus with a fake login
// manager, and the displays' DPMS state in a fake root, turned into the platform's
// notifications on the world's main queue.
#include "platform/linux/VegliaRiposo.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "BusDiSistemaFinto.h"
#include "EdidDiProva.h"
#include "RadiceFinta.h"
#include "base/CodeReali.h"
#include "base/ImpostazioniMemoria.h"
#include "base/OrologioVirtuale.h"
#include "mondo/Mondo.h"
#include "platform/linux/AreaDiLavoroLinux.h"
#include "platform/linux/PiattaformaLinux.h"

namespace velarco {
namespace {

using namespace std::chrono_literals;
constexpr auto attesa = 30s;

// A main queue the test waits on: posted work is kept until the test runs it on its own thread.
class CodaInAttesa final : public Coda {
  public:
    using Coda::Coda;
    void esegui(std::function<void()> lavoro) override {
        {
            std::lock_guard blocco(mutex_);
            lavori_.push_back(std::move(lavoro));
        }
        arrivato_.notify_all();
    }
    // Runs the next `quanti` items as they arrive; false when they did not all come in time.
    bool attendiEdEsegui(std::size_t quanti) {
        for (std::size_t i = 0; i < quanti; ++i) {
            std::function<void()> lavoro;
            {
                std::unique_lock blocco(mutex_);
                if (!arrivato_.wait_for(blocco, attesa, [this] { return !lavori_.empty(); })) {
                    return false;
                }
                lavoro = std::move(lavori_.front());
                lavori_.pop_front();
            }
            lavoro();
        }
        return true;
    }
    std::size_t inAttesa() {
        std::lock_guard blocco(mutex_);
        return lavori_.size();
    }

  private:
    std::mutex mutex_;
    std::condition_variable arrivato_;
    std::deque<std::function<void()>> lavori_;
};

Ambiente ambiente(std::map<std::string, std::string> variabili) {
    return [variabili = std::move(variabili)](std::string_view nome) -> std::optional<std::string> {
        const auto it = variabili.find(std::string(nome));
        return it == variabili.end() ? std::nullopt : std::optional(it->second);
    };
}

// The machine's platform in a world whose main queue the test runs, with the events its
// sleep and wake subscription saw and the thread each ran on.
struct MondoInAttesa {
    explicit MondoInAttesa(const Ambiente& variabili) {
        auto tenuto = std::make_unique<OrologioVirtuale>();
        orologio = tenuto.get();
        auto principale = std::make_unique<CodaInAttesa>(*tenuto);
        coda = principale.get();
        auto code = std::make_unique<CodeReali>(*tenuto, std::move(principale), 1);
        mondo = std::make_unique<Mondo>(creaPiattaformaDesktopLinux(variabili), std::move(tenuto),
                                        std::move(code), std::make_unique<ImpostazioniMemoria>());
        Mondo::installa(mondo.get());
        area = dynamic_cast<AreaDiLavoroLinux*>(mondo->piattaforma().areaDiLavoro.get());
        iscrizione = mondo->piattaforma().areaDiLavoro->suRiposo([this](EventoRiposo e) {
            eventi.push_back(e);
            fili.push_back(std::this_thread::get_id());
        });
    }
    ~MondoInAttesa() {
        iscrizione.annulla();
        Mondo::installa(nullptr);
    }

    std::unique_ptr<Mondo> mondo;
    OrologioVirtuale* orologio = nullptr;
    CodaInAttesa* coda = nullptr;
    AreaDiLavoroLinux* area = nullptr;
    Iscrizione iscrizione;
    std::vector<EventoRiposo> eventi;
    std::vector<std::thread::id> fili;
};

class VegliaRiposoTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(bus.indirizzo().empty()) << "dbus-daemon did not start"; }
    BusDiSistemaFinto bus;
    CartellaTemporanea senzaDrm;
};

TEST_F(VegliaRiposoTest, LogindsSleepAndWakeReachTheMainQueueInOrderFromTheLoginManagerOnly) {
    MondoInAttesa m(ambiente({{"DBUS_SYSTEM_BUS_ADDRESS", bus.indirizzo()},
                              {"VELARCO_RADICE", senzaDrm.percorso().string()}}));
    ASSERT_NE(m.area, nullptr);
    ASSERT_TRUE(m.area->vegliaRiposo().attendiAscolto(attesa));

    ConnessioneFinta login(bus.indirizzo()), impostore(bus.indirizzo());
    ASSERT_TRUE(login.prendiNome("org.freedesktop.login1"));
    ASSERT_TRUE(impostore.connessa());
    // Another program's copy of the signal and a malformed one are not the system's sleep.
    ASSERT_TRUE(impostore.prepareForSleep(true));
    ASSERT_TRUE(login.prepareForSleepStorto());
    ASSERT_TRUE(login.prepareForSleep(true));
    ASSERT_TRUE(login.prepareForSleep(false));

    ASSERT_TRUE(m.coda->attendiEdEsegui(2));
    EXPECT_EQ(m.eventi, (std::vector{EventoRiposo::sistemaDorme, EventoRiposo::sistemaSveglio}));
    EXPECT_EQ(m.fili, std::vector<std::thread::id>(2, std::this_thread::get_id()));

    // A registration that ended gets nothing more, not even what was already posted.
    ASSERT_TRUE(login.prepareForSleep(true));
    ASSERT_TRUE(login.prepareForSleep(false));
    m.iscrizione.annulla();
    m.coda->attendiEdEsegui(m.coda->inAttesa());
    EXPECT_EQ(m.eventi.size(), 2u);
}

TEST_F(VegliaRiposoTest, ABusThatVanishesOrNeverWasEndsTheWatcherQuietly) {
    std::vector<EventoRiposo> visti;
    {
        VegliaRiposo veglia(bus.indirizzo(), [&visti](EventoRiposo e) { visti.push_back(e); });
        ASSERT_TRUE(veglia.attendiAscolto(attesa));
        bus.ferma();
        EXPECT_TRUE(veglia.attendiFine(attesa));
    }
    for (const std::string& indirizzo :
         {(senzaDrm / "nessun-bus").string(), "unix:path=" + (senzaDrm / "nessun-bus").string(),
          std::string("sconosciuto:x=1"), std::string()}) {
        VegliaRiposo veglia(indirizzo, [&visti](EventoRiposo e) { visti.push_back(e); });
        EXPECT_FALSE(veglia.attendiAscolto(attesa)) << indirizzo;
        EXPECT_TRUE(veglia.attendiFine(attesa)) << indirizzo;
    }
    EXPECT_TRUE(visti.empty());
}

TEST_F(VegliaRiposoTest, TheSystemBusIsTheVariablesAddressOrTheUsualSocket) {
    EXPECT_EQ(VegliaRiposo::indirizzoDiSistema("unix:path=/tmp/b"), "unix:path=/tmp/b");
    EXPECT_EQ(VegliaRiposo::indirizzoDiSistema(""), "unix:path=/run/dbus/system_bus_socket");
    EXPECT_EQ(VegliaRiposo::indirizzoDiSistema(std::nullopt),
              "unix:path=/run/dbus/system_bus_socket");
}

// Only when every connected display is off do the displays sleep; one on wakes them. The
// state is read once a second of the world's clock, on its main queue: nothing before.
TEST_F(VegliaRiposoTest, TheConnectorsDpmsStateGivesTheDisplaysSleepAndWake) {
    RadiceFinta radice;
    radice.aggiungi(
        {.nome = "card0-DP-1", .edid = EdidDiProva{"AUS", 0x27A1, 1, "ASUS PA27JCV"}.byte()});
    radice.aggiungi(
        {.nome = "card0-HDMI-A-1", .edid = EdidDiProva{"DEL", 0xA0C4, 2, "DELL"}.byte()});
    radice.aggiungi({.nome = "card0-HDMI-A-2", .stato = "disconnected", .dpms = "Off"});
    // Without the system bus the displays are still watched.
    MondoInAttesa m(ambiente({{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nessun/bus"},
                              {"VELARCO_RADICE", radice.percorso().string()}}));
    ASSERT_NE(m.area, nullptr);
    EXPECT_FALSE(m.area->vegliaRiposo().attendiAscolto(attesa));

    // Each second's reading, then the change it found, each an item of the main queue.
    const auto unSecondo = [&m](Durata prima) {
        m.orologio->avanza(prima);
        EXPECT_EQ(m.coda->inAttesa(), 0u) << "read before the second was over";
        m.orologio->avanza(1s - prima);
        m.coda->attendiEdEsegui(m.coda->inAttesa());
        m.coda->attendiEdEsegui(m.coda->inAttesa());
    };
    radice.scrivi("card0-DP-1", "dpms", "Off\n");
    unSecondo(0s);
    EXPECT_TRUE(m.eventi.empty()) << "one display is still on";
    radice.scrivi("card0-HDMI-A-1", "dpms", "Standby\n");
    unSecondo(999ms);
    radice.scrivi("card0-HDMI-A-1", "dpms", "On\n");
    unSecondo(500ms);
    unSecondo(0s);
    EXPECT_EQ(m.eventi, (std::vector{EventoRiposo::schermiDormono, EventoRiposo::schermiSvegli}));
    EXPECT_EQ(m.fili, std::vector<std::thread::id>(2, std::this_thread::get_id()));
}

}  // namespace
}  // namespace velarco
