// The alert sound: the first player found on the PATH, started without waiting.
#include "platform/linux/DialoghiLinux.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ProgrammiFinti.h"
#include "platform/linux/ProcessiLinux.h"
#include "platform/nulla/PiattaformaNulla.h"

namespace velarco {
namespace {

// With both players on the PATH the theme's bell wins and needs no file; paplay is the second
// choice and is handed the path of the bell file.
TEST(DialoghiLinux, TheAlertSoundIsTheThemesBellElseTheBellFile) {
    CartellaTemporanea c;
    const std::filesystem::path campanello = c / "bell.oga";
    std::ofstream(campanello) << "OggS";
    struct Caso {
        std::vector<std::string> presenti;
        bool conFile;
        std::vector<std::string> attesi;  // the player and its arguments
    };
    const std::vector<Caso> casi = {
        {{"canberra-gtk-play", "paplay"}, true, {"canberra-gtk-play", "-i", "bell"}},
        {{"paplay"}, true, {"paplay", campanello.string()}},
    };
    ProcessiLinux processi;
    for (const Caso& caso : casi) {
        // Made anew for each case, so that the player of the first case is not on the PATH of the
        // second.
        ProgrammiFinti programmi;
        for (const std::string& nome : caso.presenti) programmi.aggiungi(nome);
        DialoghiLinux dialoghi(
            std::move(creaPiattaformaNulla()->dialoghi),
            [path = programmi.path()](std::string_view nome) {
                // Only PATH is answered; every other variable reads as unset, so the real
                // desktop's environment cannot affect the choice.
                return nome == "PATH" ? std::optional(path) : std::nullopt;
            },
            processi, caso.conFile ? campanello : c / "assente.oga");
        dialoghi.suonoAvviso();
        std::vector<std::string> attesi = caso.attesi;
        // The table names the player alone, but the recorded call starts with its full path under
        // the fake bin folder.
        attesi.front() = (programmi.bin() / attesi.front()).string();
        // The sound is started without waiting for it, so the test has to wait for the call to be
        // recorded.
        EXPECT_EQ(programmi.attendiChiamata(), attesi);
    }
}

// A player that needs the file is of no use without it: paplay is on the PATH, yet the bell
// character must go to the standard error.
TEST(DialoghiLinux, WithoutAPlayerOrTheBellFileTheTerminalBellRings) {
    ProgrammiFinti programmi;
    programmi.aggiungi("paplay");
    ProcessiLinux processi;
    DialoghiLinux dialoghi(
        std::move(creaPiattaformaNulla()->dialoghi),
        [path = programmi.path()](std::string_view nome) {
            return nome == "PATH" ? std::optional(path) : std::nullopt;
        },
        processi, programmi.bin() / "assente.oga");
    ::testing::internal::CaptureStderr();
    dialoghi.suonoAvviso();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\a");
    // paplay was not started: the next run recorded is another program's.
    programmi.aggiungi("sentinella");
    // Had paplay been started, its call would be the one recorded and the comparison below would
    // fail. This proves the absence without sleeping for some arbitrary time.
    ASSERT_TRUE(processi.avvia((programmi.bin() / "sentinella").string(), {}));
    EXPECT_EQ(programmi.attendiChiamata(),
              (std::vector<std::string>{(programmi.bin() / "sentinella").string()}));
}

}  // namespace
}  // namespace velarco
