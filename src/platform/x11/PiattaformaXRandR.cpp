/*
 * Swaps three platform services for ones that talk to the X server; displays and screens share one
 * connection object, hence one mutex.
 */
#include "platform/x11/PiattaformaXRandR.h"

#include "platform/x11/AreaDiLavoroXRandR.h"
#include "platform/x11/DisplayXRandR.h"
#include "platform/x11/SchermiXRandR.h"

namespace velarco {

void usaXRandR(Piattaforma& piattaforma, std::unique_ptr<ChiamateXRandR> chiamate,
               std::unique_ptr<ChiamateXRandR> eventi) {
    auto connessione = std::make_shared<ConnessioneXRandR>();
    connessione->chiamate = std::move(chiamate);
    piattaforma.display = std::make_unique<DisplayXRandR>(connessione);
    piattaforma.schermi = std::make_unique<SchermiXRandR>(connessione);
    // The workspace already in place moves into its wrapper, so it has to be set before this call.
    piattaforma.areaDiLavoro = std::make_unique<AreaDiLavoroXRandR>(
        std::move(piattaforma.areaDiLavoro), std::move(eventi));
}

}  // namespace velarco
