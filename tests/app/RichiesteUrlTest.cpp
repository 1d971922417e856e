#include "app/RichiesteUrl.h"

#include <gtest/gtest.h>

#include "base/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

TEST(RichiesteUrlTest, KeepsVelarcoUrlsInOrderAndIgnoresOtherSchemes) {
    Mondo mondo(nullptr, nullptr, nullptr, nullptr);
    RichiesteUrl& richieste = mondo.sottosistema<RichiesteUrl>();
    richieste.apri({"velarco://modo/pc?ingresso=17", "https://rileva", "velarcox://rileva"});
    richieste.apri({"VELARCO://rileva", "velarco:"});
    EXPECT_EQ(richieste.ricevute(), (std::vector<std::string>{"velarco://modo/pc?ingresso=17",
                                                              "VELARCO://rileva", "velarco:"}));
}

}  // namespace
}  // namespace velarco
