#include "platform/linux/ConnettoriDrm.h"

namespace velarco {

ConnettoriDrm::ConnettoriDrm(std::filesystem::path radice, Validita validita)
    : radice_(std::move(radice)), validita_(validita) {
    // The kernel's notices are of the machine's devices, not of files under another root.
    if (validita_ > Validita::zero() && radice_ == "/") avvisi_ = std::make_unique<AvvisiDrm>();
}

ConnettoriDrm::~ConnettoriDrm() = default;

ConnettoriDrm::Lettura ConnettoriDrm::elenco() {
    std::lock_guard blocco(mutex_);
    const auto adesso = std::chrono::steady_clock::now();
    const bool cambiati = avvisi_ && avvisi_->arrivati();
    if (cambiati || !lettura_ || adesso - *letti_ >= validita_) {
        lettura_ =
            std::make_shared<const std::vector<ConnettoreDrm>>(ConnettoreDrm::elenca(radice_));
        letti_ = adesso;
    }
    return lettura_;
}

}  // namespace velarco
