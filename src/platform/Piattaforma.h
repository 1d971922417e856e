#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/AbbreviazioniDiSistema.h"
#include "platform/Accessibilita.h"
#include "platform/AreaDiLavoro.h"
#include "platform/AvvioAlLogin.h"
#include "platform/Cartelle.h"
#include "platform/Dialoghi.h"
#include "platform/Display.h"
#include "platform/Eventi.h"
#include "platform/GestioneColore.h"
#include "platform/Http.h"
#include "platform/LayoutTastiera.h"
#include "platform/LuminositaStudio.h"
#include "platform/ParoleDiSistema.h"
#include "platform/Processi.h"
#include "platform/Registro.h"
#include "platform/SchermiDesktop.h"
#include "platform/ServiziAV.h"
#include "platform/TastiRapidi.h"

namespace velarco {

// Every service the subsystems take from the machine, one interface each. A backend (the
// simulator, Linux) fills every member; none is ever null.
struct Piattaforma {
    std::unique_ptr<ServiziAV> serviziAV;
    std::unique_ptr<Registro> registro;
    std::unique_ptr<Display> display;
    std::unique_ptr<SchermiDesktop> schermi;
    std::unique_ptr<AreaDiLavoro> areaDiLavoro;
    std::unique_ptr<Accessibilita> accessibilita;
    std::unique_ptr<Eventi> eventi;
    std::unique_ptr<TastiRapidi> tastiRapidi;
    std::unique_ptr<LayoutTastiera> layoutTastiera;
    std::unique_ptr<AbbreviazioniDiSistema> abbreviazioni;
    std::unique_ptr<GestioneColore> gestioneColore;
    std::unique_ptr<LuminositaStudio> luminositaStudio;
    std::unique_ptr<AvvioAlLogin> avvioAlLogin;
    std::unique_ptr<Dialoghi> dialoghi;
    std::unique_ptr<Processi> processi;
    std::unique_ptr<Http> http;
    std::unique_ptr<Cartelle> cartelle;
    std::unique_ptr<ParoleDiSistema> parole;
    // Where this machine's display-rotation tool (one argument "id:<UUID> degree:<N>") is
    // usually installed, as the backend knows it; the user may name another. Empty on a
    // machine the backend knows none for.
    std::string strumentoRotazione;
    // Whether ASUS's DisplayWidget Center belongs to this system (the Mac): the ASUS colour
    // profiles then come from its resource folder. Elsewhere the colour management makes them.
    bool haDisplayWidgetCenter = false;
    // Whether the system names the ports displays are plugged into ("DP-1"), so that the user
    // can tell which cable the monitor is on.
    bool nominaConnettori = false;
    // Where OBS Studio keeps its scene collections on this system, in the order they are
    // looked at (a packaged OBS keeps its own); none where no OBS is known.
    std::vector<std::filesystem::path> scenaOBS;
};

}  // namespace velarco
