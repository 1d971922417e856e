/*
 * Switches an existing platform to XRandR in place: displays and screens share one connection
 * object, while the new workspace takes over the former one and receives its own, separate set of
 * calls for events.
 */
#include "platform/linux/PiattaformaXRandR.h"

#include "platform/linux/AreaDiLavoroXRandR.h"
#include "platform/linux/DisplayXRandR.h"
#include "platform/linux/SchermiXRandR.h"

namespace velarco {

void usaXRandR(Piattaforma& piattaforma, std::unique_ptr<ChiamateXRandR> chiamate,
               std::unique_ptr<ChiamateXRandR> eventi) {
    auto connessione = std::make_shared<ConnessioneXRandR>();
    connessione->chiamate = std::move(chiamate);
    piattaforma.display = std::make_unique<DisplayXRandR>(connessione);
    piattaforma.schermi = std::make_unique<SchermiXRandR>(connessione);
    piattaforma.areaDiLavoro = std::make_unique<AreaDiLavoroXRandR>(
        std::move(piattaforma.areaDiLavoro), std::move(eventi));
}

}  // namespace velarco
