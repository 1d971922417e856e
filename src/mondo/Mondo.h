#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "base/Coda.h"
#include "base/Impostazioni.h"
#include "base/Orologio.h"

namespace velarco {

struct Piattaforma;

// The world: the platform, the clock, the queues, the user defaults and every subsystem.
// Subsystems that the design calls shared instances (Immagine::shared(), DDC's state, ...)
// are created here on first use and live as long as the world; a test builds a fresh world
// on a fresh simulated platform, so nothing leaks from one test to the next.
class Mondo {
  public:
    Mondo(std::unique_ptr<Piattaforma> piattaforma, std::unique_ptr<Orologio> orologio,
          std::unique_ptr<Code> code, std::unique_ptr<Impostazioni> impostazioni);
    // Closes the queues, destroys the subsystems in reverse order of creation, then the
    // clock, the queues, the defaults and the platform.
    ~Mondo();
    Mondo(const Mondo&) = delete;
    Mondo& operator=(const Mondo&) = delete;

    // The installed world. Exactly one is installed while the program or a test runs.
    static Mondo& corrente();
    static bool installato();
    // Installs `mondo` as the current world (nullptr uninstalls).
    static void installa(Mondo* mondo);

    Piattaforma& piattaforma() { return *piattaforma_; }
    Orologio& orologio() { return *orologio_; }
    Code& code() { return *code_; }
    Impostazioni& impostazioni() { return *impostazioni_; }

    // The world's one instance of T, built as T(Mondo&) on first use, from any thread.
    template <class T>
    T& sottosistema() {
        const std::size_t id = idTipo<T>();
        if (void* presente = istanze_[id].load(std::memory_order_acquire)) {
            return *static_cast<T*>(presente);
        }
        std::lock_guard blocco(creazione_);
        if (void* presente = istanze_[id].load(std::memory_order_acquire)) {
            return *static_cast<T*>(presente);
        }
        auto tenuto = std::make_unique<TenutoDi<T>>(*this);
        T* istanza = &tenuto->valore;
        posseduti_.push_back(std::move(tenuto));
        istanze_[id].store(istanza, std::memory_order_release);
        return *istanza;
    }

  private:
    struct Tenuto {
        virtual ~Tenuto() = default;
    };
    template <class T>
    struct TenutoDi : Tenuto {
        explicit TenutoDi(Mondo& mondo) : valore(mondo) {}
        T valore;
    };

    static constexpr std::size_t massimoSottosistemi = 128;
    static std::size_t nuovoIdTipo();
    template <class T>
    static std::size_t idTipo() {
        static const std::size_t id = nuovoIdTipo();
        return id;
    }

    std::unique_ptr<Piattaforma> piattaforma_;
    std::unique_ptr<Orologio> orologio_;
    std::unique_ptr<Code> code_;
    std::unique_ptr<Impostazioni> impostazioni_;

    // Creating one subsystem may create others, hence a recursive lock.
    std::recursive_mutex creazione_;
    std::vector<std::unique_ptr<Tenuto>> posseduti_;
    std::array<std::atomic<void*>, massimoSottosistemi> istanze_{};
};

}  // namespace velarco
