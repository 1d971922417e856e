#include "platform/linux/UscitaDisplay.h"

#include <gtest/gtest.h>

#include "EdidDiProva.h"
#include "RadiceFinta.h"
#include "platform/linux/DisplayDrm.h"

namespace velarco {
namespace {

// The UUID is made from the output's name as the display services in use know it: DRM's
// connector name, or the X server's output name.
TEST(UscitaDisplay, TrovaLUscitaDalNomeDaCuiÈFattoLUuid) {
    RadiceFinta radice;
    const EdidDiProva uno{"AUS", 0x27A1, 1, "ASUS PA27JCV"};
    const EdidDiProva due{"AUS", 0x27A1, 2, "ASUS PA27JCV"};
    radice.aggiungi({.nome = "card0-DP-1", .edid = uno.byte()});
    radice.aggiungi({.nome = "card0-HDMI-A-1", .edid = due.byte()});
    radice.aggiungi({.nome = "card0-DP-2", .stato = "disconnected", .edid = uno.byte()});
    struct Caso {
        std::string uuid;
        std::optional<std::string> nome;
    };
    const Caso casi[] = {
        {DisplayDrm::uuidDi("card0-DP-1", uno.byte()), "card0-DP-1"},
        {DisplayDrm::uuidDi("DP-1", uno.byte()), "DP-1"},
        {DisplayDrm::uuidDi("HDMI-1", due.byte()), "HDMI-1"},
        {DisplayDrm::uuidDi("card0-HDMI-A-1", due.byte()), "card0-HDMI-A-1"},
        // The EDID of another output, and an output that is not connected.
        {DisplayDrm::uuidDi("DP-1", due.byte()), std::nullopt},
        {DisplayDrm::uuidDi("DP-2", uno.byte()), std::nullopt},
    };
    for (const Caso& caso : casi) {
        const std::optional<UscitaDisplay> uscita =
            UscitaDisplay::perUuid(radice.percorso(), caso.uuid);
        EXPECT_EQ(uscita ? std::optional(uscita->nome) : std::nullopt, caso.nome) << caso.uuid;
        if (uscita) {
            EXPECT_EQ(uscita->nomi.size(), 2u);
            EXPECT_EQ(uscita->nomi.front(), uscita->nome);
        }
    }
}

}  // namespace
}  // namespace velarco
