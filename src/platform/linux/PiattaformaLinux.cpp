#include "platform/linux/PiattaformaLinux.h"

#include <system_error>

#include "platform/linux/DisplayDrm.h"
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
    if (std::filesystem::is_directory(ConnettoreDrm::cartellaDrm(radice), errore)) {
        return creaPiattaformaLinux(radice);
    }
    return creaPiattaformaNulla();
}

}  // namespace velarco
