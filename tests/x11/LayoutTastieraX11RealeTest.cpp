#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Figlio.h"
#include "ServerXReale.h"
#include "platform/x11/LayoutTastieraX11.h"

namespace velarco {
namespace {

TEST(LayoutTastieraX11Reale, NamesKeysInTheLayoutSwitchedToMeanwhile) {
    if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/setxkbmap"))
        GTEST_SKIP() << "no Xvfb or setxkbmap (scripts/setup)";
    ServerXReale server({"/usr/bin/Xvfb", "-nolisten", "tcp"});
    ASSERT_FALSE(server.display().empty());
    auto layout = LayoutTastieraX11::apri(server.display());
    ASSERT_TRUE(layout);

    struct Caso {
        const char* disposizione;
        std::uint32_t tasto;
        std::optional<std::string> atteso;
    };
    const Caso casi[] = {
        {"us", 0, "a"},  {"us", 16, "y"}, {"us", 41, ";"},
        {"us", 36, {}},  {"us", 53, {}},  {"us", 10, {}},  // Return, Escape, no key
        {"de", 16, "z"}, {"de", 6, "y"},  {"de", 41, "ö"},
        {"ru", 0, "ф"},  {"ru", 13, "ц"}, {"ru", 18, "1"},
    };
    for (const Caso& caso : casi) {
        const Figlio cambio = Figlio::esegui(
            {"/usr/bin/setxkbmap", "-display", server.display(), caso.disposizione}, {});
        ASSERT_EQ(cambio.stato, 0) << cambio.errori;
        EXPECT_EQ(layout->carattere(caso.tasto), caso.atteso)
            << caso.disposizione << " key " << caso.tasto;
    }
}

}  // namespace
}  // namespace velarco
