/*
 * Assembles a complete platform whose services are simulated, nearly all built around one shared
 * computer, so code written against the platform's interfaces runs on that computer's state. The
 * factory fills the platform slot by slot and hands it to the caller, who becomes its sole owner.
 * AV calls take one extra step, through a small adapter that forwards them to the services the
 * computer itself holds.
 */
#include "platform/sim/PiattaformaSimulata.h"

#include "platform/sim/AbbreviazioniSimulate.h"
#include "platform/sim/AccessibilitaSimulata.h"
#include "platform/sim/AreaDiLavoroSimulata.h"
#include "platform/sim/AvvioAlLoginSimulato.h"
#include "platform/sim/CartelleSimulate.h"
#include "platform/sim/DialoghiSimulati.h"
#include "platform/sim/DisplaySimulati.h"
#include "platform/sim/EventiSimulati.h"
#include "platform/sim/GestioneColoreSimulata.h"
#include "platform/sim/HttpSimulato.h"
#include "platform/sim/LayoutTastieraSimulato.h"
#include "platform/sim/LuminositaStudioSimulata.h"
#include "platform/sim/ParoleSimulate.h"
#include "platform/sim/ProcessiSimulati.h"
#include "platform/sim/RegistroSimulato.h"
#include "platform/sim/SchermiDesktopSimulati.h"
#include "platform/sim/TastiRapidiSimulati.h"

namespace velarco {

namespace {

// The platform owns its services, while the computer keeps its AV services to plug monitors
// in: the platform gets this handle on them.
class ServiziAVDelComputer final : public ServiziAV {
  public:
    explicit ServiziAVDelComputer(std::shared_ptr<ServiziAVSimulati> servizi)
        : servizi_(std::move(servizi)) {}

    std::vector<VoceServizioAV> elenca() override { return servizi_->elenca(); }
    // The entry goes through untouched and the channel comes back as the computer's services gave
    // it, a null one included.
    std::shared_ptr<CanaleI2C> apri(const VoceServizioAV& voce) override {
        return servizi_->apri(voce);
    }

  private:
    // Shared ownership: these services stay alive as long as the platform does, even if the test
    // drops its computer first.
    std::shared_ptr<ServiziAVSimulati> servizi_;
};

}  // namespace

// `computer` must not be null: it is dereferenced here for the AV services and for the home
// folder.
std::unique_ptr<Piattaforma> creaPiattaformaSimulata(
    const std::shared_ptr<ComputerSimulato>& computer) {
    auto p = std::make_unique<Piattaforma>();
    p->serviziAV = std::make_unique<ServiziAVDelComputer>(computer->serviziAV());
    p->registro = std::make_unique<RegistroSimulato>(computer);
    p->display = std::make_unique<DisplaySimulati>(computer);
    p->schermi = std::make_unique<SchermiDesktopSimulati>(computer);
    p->areaDiLavoro = std::make_unique<AreaDiLavoroSimulata>(computer);
    p->accessibilita = std::make_unique<AccessibilitaSimulata>(computer);
    p->eventi = std::make_unique<EventiSimulati>(computer);
    p->tastiRapidi = std::make_unique<TastiRapidiSimulati>(computer);
    p->layoutTastiera = std::make_unique<LayoutTastieraSimulato>(computer);
    p->abbreviazioni = std::make_unique<AbbreviazioniSimulate>(computer);
    p->gestioneColore = std::make_unique<GestioneColoreSimulata>(computer);
    p->luminositaStudio = std::make_unique<LuminositaStudioSimulata>(computer);
    p->avvioAlLogin = std::make_unique<AvvioAlLoginSimulato>(computer);
    p->dialoghi = std::make_unique<DialoghiSimulati>(computer);
    p->processi = std::make_unique<ProcessiSimulati>(computer);
    p->http = std::make_unique<HttpSimulato>(computer);
    p->cartelle = std::make_unique<CartelleSimulate>(computer);
    // The only service without the computer: its answers depend on the arguments alone.
    p->parole = std::make_unique<ParoleSimulate>();
    p->strumentoRotazione = ComputerSimulato::percorsoRotazione;
    p->haDisplayWidgetCenter = true;
    // Computed once, from the computer's home at this moment. The right-hand path must stay
    // relative, since an absolute one would replace the home instead of extending it: a home of
    // /tmp/casa gives /tmp/casa/Library/Application Support/obs-studio/basic/scenes.
    p->scenaOBS = {computer->home() / "Library/Application Support/obs-studio/basic/scenes"};
    return p;
}

}  // namespace velarco
