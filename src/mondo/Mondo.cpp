#include "mondo/Mondo.h"

#include <cstdio>
#include <cstdlib>

#include "base/Contesto.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {
std::atomic<Mondo*> installato_{nullptr};
std::atomic<std::size_t> prossimoId_{0};
}  // namespace

Mondo::Mondo(std::unique_ptr<Piattaforma> piattaforma, std::unique_ptr<Orologio> orologio,
             std::unique_ptr<Code> code, std::unique_ptr<Impostazioni> impostazioni)
    : piattaforma_(std::move(piattaforma)),
      orologio_(std::move(orologio)),
      code_(std::move(code)),
      impostazioni_(std::move(impostazioni)) {}

Mondo::~Mondo() {
    // Threads first: queued work and timers must not run against subsystems being destroyed.
    // The clock goes before the queues, since its timer thread posts to them.
    if (code_) code_->chiudi();
    while (!posseduti_.empty()) posseduti_.pop_back();
    orologio_.reset();
    code_.reset();
    if (installato_.load() == this) installa(nullptr);
}

Mondo& Mondo::corrente() {
    Mondo* mondo = installato_.load(std::memory_order_acquire);
    if (mondo == nullptr) {
        std::fputs("velarco: no world installed\n", stderr);
        std::abort();
    }
    return *mondo;
}

bool Mondo::installato() {
    return installato_.load(std::memory_order_acquire) != nullptr;
}

void Mondo::installa(Mondo* mondo) {
    // A test's world may come without queues or defaults.
    Contesto::installa(mondo ? mondo->impostazioni_.get() : nullptr,
                       mondo && mondo->code_ ? &mondo->code_->principale() : nullptr);
    installato_.store(mondo, std::memory_order_release);
}

std::size_t Mondo::nuovoIdTipo() {
    const std::size_t id = prossimoId_.fetch_add(1);
    if (id >= massimoSottosistemi) {
        std::fputs("velarco: too many subsystem types\n", stderr);
        std::abort();
    }
    return id;
}

}  // namespace velarco
