#include "platform/x11/DisplayXRandR.h"

#include <algorithm>

#include "platform/x11/ConfigurazioneXRandR.h"
#include "platform/x11/StatoXRandR.h"

namespace velarco {

DisplayXRandR::DisplayXRandR(std::shared_ptr<ConnessioneXRandR> connessione)
    : connessione_(std::move(connessione)) {}

std::vector<InfoDisplay> DisplayXRandR::infos() {
    const std::lock_guard blocco(connessione_->mutex);
    const std::optional<StatoXRandR> stato = StatoXRandR::leggi(*connessione_->chiamate);
    return stato ? stato->infos() : std::vector<InfoDisplay>{};
}

std::vector<IdDisplay> DisplayXRandR::online() {
    std::vector<IdDisplay> ids;
    for (const InfoDisplay& info : infos()) ids.push_back(info.id);
    return ids;
}

std::vector<IdDisplay> DisplayXRandR::attivi() {
    std::vector<IdDisplay> ids;
    for (const InfoDisplay& info : infos()) {
        if (info.attivo) ids.push_back(info.id);
    }
    return ids;
}

std::optional<InfoDisplay> DisplayXRandR::info(IdDisplay display) {
    const std::vector<InfoDisplay> tutte = infos();
    const auto trovata = std::find_if(tutte.begin(), tutte.end(),
                                      [&](const InfoDisplay& i) { return i.id == display; });
    if (trovata == tutte.end()) return std::nullopt;
    return *trovata;
}

std::optional<IdDisplay> DisplayXRandR::principale() {
    const std::vector<InfoDisplay> tutte = infos();
    if (tutte.empty()) return std::nullopt;
    const auto trovata = std::find_if(tutte.begin(), tutte.end(),
                                      [](const InfoDisplay& i) { return i.principale; });
    return trovata == tutte.end() ? tutte.front().id : trovata->id;
}

std::unique_ptr<ConfigurazioneDisplay> DisplayXRandR::configura() {
    return std::make_unique<ConfigurazioneXRandR>(connessione_);
}

}  // namespace velarco
