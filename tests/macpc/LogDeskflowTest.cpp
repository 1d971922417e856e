/*
 * Checks how single Deskflow log lines are classified and how new lines are pulled from a growing
 * log file. The first test feeds literal lines to the parser and needs no disk. The others share a
 * fixture that appends bytes to a log in a temporary folder and carries one read offset from call
 * to call, so each read depends on those before it.
 */
#include "macpc/LogDeskflow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../base/CartellaTemporanea.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;

struct CasoRigaLog {
    const char* riga;
    bool passaggio;
    bool versoPC;
    std::optional<Punto> entrata;
};

TEST(LogDeskflowTest, unaRigaDiPassaggioDiceVersoDoveEInChePunto) {
    // A target counts as the PC only when the whole quoted name matches, so "PC2" does not. The
    // entry point is kept only for moves to the PC and only when both numbers parse; twenty nines
    // overflow, which drops the point but not the passage.
    const CasoRigaLog casi[] = {
        {R"([2025-01-01T10:00:00] INFO: switch from "Mac" to "PC" at 100,200)", true, true,
         Punto{100, 200}},
        {R"(INFO: switch from "Mac" to "PC" at -5,-1 and at 7,8)", true, true, Punto{-5, -1}},
        {R"(INFO: switch from "PC" to "Mac" at 5,6)", true, false, std::nullopt},
        {R"(INFO: switch from "Mac" to "PC2" at 1,2)", true, false, std::nullopt},
        {R"(INFO: switch from "Mac" into "PC" at 1,2)", true, false, std::nullopt},
        {R"(INFO: switch from "Mac" to "PC" at 10,abc)", true, true, std::nullopt},
        {R"(INFO: switch from "Mac" to "PC" at 99999999999999999999,1)", true, true, std::nullopt},
        {R"(INFO: switch from "Mac" to "PC")", true, true, std::nullopt},
        {R"(NOTE: accepted client connection)", false, false, std::nullopt},
        {"", false, false, std::nullopt},
    };
    for (const CasoRigaLog& c : casi) {
        const auto p = LogDeskflow::passaggio(c.riga, "PC");
        ASSERT_EQ(p.has_value(), c.passaggio) << c.riga;
        if (!p) continue;
        EXPECT_EQ(p->versoPC, c.versoPC) << c.riga;
        EXPECT_EQ(p->entrata, c.entrata) << c.riga;
    }
    EXPECT_TRUE(LogDeskflow::ripartito("NOTE: started server, waiting for clients"));
    EXPECT_FALSE(LogDeskflow::connessioneAccettata("NOTE: started server, waiting for clients"));
    EXPECT_TRUE(LogDeskflow::connessioneAccettata("NOTE: accepted client connection"));
}

class RigheNuoveTest : public ::testing::Test {
  protected:
    void aggiungi(const std::string& testo) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the next read.
        std::ofstream(log, std::ios::app | std::ios::binary) << testo;
    }
    CartellaTemporanea cartella;
    fs::path log = cartella / "deskflow.log";
    std::uint64_t offset = 0;
};

TEST_F(RigheNuoveTest, leggeSoloCioCheEArrivatoESaltaLeRigheVuote) {
    aggiungi("uno\n\ndue\n");
    EXPECT_EQ(LogDeskflow::righeNuove(log, offset), (std::vector<std::string>{"uno", "due"}));
    // Blank lines yield nothing but still count: 4 + 1 + 4 bytes.
    EXPECT_EQ(offset, 9u);
    EXPECT_TRUE(LogDeskflow::righeNuove(log, offset).empty());
    aggiungi("tre\n");
    EXPECT_EQ(LogDeskflow::righeNuove(log, offset), (std::vector<std::string>{"tre"}));
}

TEST_F(RigheNuoveTest, unLogTagliatoORimpiazzatoSiRileggeDallInizio) {
    aggiungi("una riga lunga abbastanza\n");
    // Moves the offset to 26, past the end of the 6-byte replacement; that is what gives the new
    // file away.
    LogDeskflow::righeNuove(log, offset);
    fs::remove(log);
    aggiungi("nuovo\n");
    EXPECT_EQ(LogDeskflow::righeNuove(log, offset), (std::vector<std::string>{"nuovo"}));
}

TEST_F(RigheNuoveTest, iByteNonUtf8DiventanoIlCarattereSostitutivo) {
    // The literal is split because "\xffb" would be read as one longer hex escape. 0xFF is never
    // valid UTF-8, and 0xC3 lacks its continuation byte.
    aggiungi(
        "a\xff"
        "b\xc3\n");
    EXPECT_EQ(LogDeskflow::righeNuove(log, offset), (std::vector<std::string>{"a\xef\xbf\xbd"
                                                                              "b\xef\xbf\xbd"}));
}

TEST_F(RigheNuoveTest, alPostoDelLogCartelleAnelliEFileMancantiNonDannoRighe) {
    offset = 5;
    EXPECT_TRUE(LogDeskflow::righeNuove(log, offset).empty());  // missing
    fs::create_directory(log);
    EXPECT_TRUE(LogDeskflow::righeNuove(log, offset).empty());
    fs::remove(log);
    // Two links pointing at each other, so resolving the path fails instead of ending at a file.
    fs::create_symlink(cartella / "anello", log);
    fs::create_symlink(log, cartella / "anello");
    EXPECT_TRUE(LogDeskflow::righeNuove(log, offset).empty());
    EXPECT_EQ(offset, 5u);
    EXPECT_EQ(LogDeskflow::dimensione(log), std::nullopt);
}

TEST_F(RigheNuoveTest, unLogCresciutoDiGigabyteSiLeggeSoloNellaCoda) {
    aggiungi("prima\n");
    LogDeskflow::righeNuove(log, offset);
    // A sparse file: gigabytes of size, no disk used.
    ASSERT_EQ(::truncate(log.c_str(), 4LL << 30), 0);
    // The leading newline ends the run of zero bytes, leaving "ultima" a line of its own.
    aggiungi("\nultima\n");
    const std::vector<std::string> righe = LogDeskflow::righeNuove(log, offset);
    ASSERT_FALSE(righe.empty());
    EXPECT_EQ(righe.back(), "ultima");
    std::size_t letti = 0;
    for (const std::string& r : righe) letti += r.size() + 1;
    EXPECT_LE(letti, LogDeskflow::massimoDaLeggere);
    // The offset lands at the end of the file, so the skipped middle is not picked up by a later
    // read.
    EXPECT_EQ(offset, fs::file_size(log));
}

}  // namespace
}  // namespace velarco
