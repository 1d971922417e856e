// The cache, its write queue and the transport used from several real threads at once, as in
// the app: the polling thread, the user-interface thread, background re-reads, the write
// queue's own thread. Meant to be run under ThreadSanitizer as much as on its own.
#include <gtest/gtest.h>

#include <future>
#include <random>
#include <thread>

#include "../MondoSimulato.h"
#include "monitor/DDC.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"

namespace velarco {
namespace {

// Waits until everything posted to `coda` so far has run (the queue is serial).
void svuota(Coda& coda) {
    std::promise<void> fatto;
    coda.esegui([&] { fatto.set_value(); });
    fatto.get_future().wait();
}

TEST(Concorrenza, PollingWritesAndReadersFromSeveralThreads) {
    MondoSimulato w(ModelloMonitor::pa27jcv(), std::nullopt, MondoSimulato::TipoCode::reali);
    Immagine& immagine = Immagine::shared();
    // Capabilities from the defaults: no background job outlives the test (the pool cannot
    // be waited on); the transport's capability read runs on a thread of the test instead.
    w.impostazioni().imposta("capacita.PA27JCV", w.monitor->modello().capacita);
    MonitorASUS::shared().aggiorna();
    const std::vector<Ctrl> scritti{Ctrl::luminosita, Ctrl::contrasto, Ctrl::volume, Ctrl::gamma};
    std::map<std::uint8_t, int> ultimi;
    std::atomic<bool> fine{false};

    std::thread poller([&] {
        for (int giro = 0; giro < 300; ++giro) {
            DDC::monitorOrientation();
            immagine.aggiornaUno();
        }
    });
    std::thread interfaccia([&] {
        std::mt19937 caso(3);
        for (int i = 0; i < 1500; ++i) {
            const Ctrl c = scritti[caso() % scritti.size()];
            const int v = c == Ctrl::gamma ? MonitorASUS::tuttiIGamma()[caso() % 5].valore
                                           : static_cast<int>(caso() % 101);
            immagine.imposta(c, v);
            ultimi[c.rawValue()] = v;
            // Shown at once, whatever runs meanwhile; the write worker may already have read
            // gamma back, with the monitor's own low byte.
            EXPECT_TRUE(DDC::corrisponde(c.rawValue(), immagine.valore(c)->cur, v));
            immagine.modo();
            if (i % 50 == 0) std::this_thread::yield();
        }
    });
    std::thread sfondo([&] {
        immagine.aggiornaTutti();
        EXPECT_TRUE(DDC::capabilities());
        immagine.aggiornaTutti();
    });
    std::thread lettore([&] {
        while (!fine.load()) {
            for (Ctrl c : Ctrl::allCases) immagine.valore(c);
            immagine.pendenti();
            MonitorASUS::shared().supporta(0x10);
            MonitorASUS::shared().modiProArt();
        }
    });
    interfaccia.join();
    poller.join();
    sfondo.join();
    svuota(w.mondo().code().seriale("immagine.scritture"));
    fine = true;
    lettore.join();

    EXPECT_TRUE(immagine.pendenti().empty());
    for (const auto& [code, valore] : ultimi) {
        EXPECT_TRUE(DDC::corrisponde(code, *w.monitor->valore(code), valore))
            << int(code) << " asked " << valore;
    }
}

}  // namespace
}  // namespace velarco
