#include "platform/linux/PiattaformaLinux.h"

#include <system_error>

#include "platform/linux/ChiamateXRandRXlib.h"
#include "platform/linux/DisplayDrm.h"
#include "platform/linux/PiattaformaXRandR.h"
#include "platform/linux/RegistroLinux.h"
#include "platform/nulla/PiattaformaNulla.h"

namespace velarco {

std::unique_ptr<Piattaforma> creaPiattaformaLinux(const std::filesystem::path& radice,
                                                  ChiamateI2C& chiamate) {
    std::unique_ptr<Piattaforma> p = creaPiattaformaNulla();
    p->serviziAV = std::make_unique<ServiziAVLinux>(radice, chiamate);
    p->registro = std::make_unique<RegistroLinux>(radice);
    p->display = std::make_unique<DisplayDrm>(radice);
    return p;
}

std::filesystem::path radiceMacchina(const Ambiente& ambiente) {
    const std::optional<std::string> radice = ambiente("VELARCO_RADICE");
    if (radice && std::filesystem::path(*radice).is_absolute()) return *radice;
    return "/";
}

std::unique_ptr<Piattaforma> creaPiattaformaDellaMacchina(const Ambiente& ambiente) {
    const std::filesystem::path radice = radiceMacchina(ambiente);
    std::error_code errore;
    std::unique_ptr<Piattaforma> p =
        std::filesystem::is_directory(ConnettoreDrm::cartellaDrm(radice), errore)
            ? creaPiattaformaLinux(radice)
            : creaPiattaformaNulla();
    // The X server arranges this machine's displays; a root of another machine has none.
    const std::optional<std::string> display = ambiente("DISPLAY");
    if (radice == "/" && display && !display->empty()) {
        if (auto chiamate = ChiamateXRandRXlib::apri(*display)) {
            usaXRandR(*p, std::move(chiamate), ChiamateXRandRXlib::apri(*display));
        }
    }
    return p;
}

}  // namespace velarco
